// Files damaged, edited by hand or not the program's at all: binary garbage, NUL bytes, a line
// of ten megabytes, ten thousand lines, odd counts, files of gigabytes. Each reader gives its
// documented result, from the bytes and from the file alike, never reads or writes past its
// arrays and reads no further into a file than its format needs; a missing file, a file too
// large, or a folder, a device, a named pipe or a socket in its place is an error that names the
// file and changes nothing.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"
#include "week/week_layout.h"

namespace {

using namespace std::string_literals;
using data::SchoolFolder;
using testing_support::TempFolder;
using Strings = std::vector<std::string>;

// The first bytes of a PNG picture: CR LF, a lone LF, a lone CR, NUL and control bytes.
const std::string kPicture = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
const size_t kTenMegabytes = 10 * 1024 * 1024;

std::string Cp1251(const std::string& text) { return *data::EncodeCp1251(text); }

std::string Lines(const Strings& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Cp1251(line) + "\r\n";
    return bytes;
}

// Ten thousand lines of day records of eight lessons each: "8:30", " 8", "Урок 2" .. "Урок 9",
// "8:30", ...; line i holds "Урок i" where it is a lesson.
std::string TenThousandLines() {
    Strings lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(i % 10 == 0 ? "8:30" : i % 10 == 1 ? " 8" : "Урок " + std::to_string(i));
    }
    return Lines(lines);
}

Strings Lessons(int first, int count) {
    Strings names;
    for (int i = first; i < first + count; ++i) names.push_back("Урок " + std::to_string(i));
    return names;
}

// A case of a table, built only when its test runs: some hold ten megabytes, and every test
// process lists every case.
template <class Case>
struct Lazy {
    const char* name;
    std::function<Case()> make;
};

template <class Case>
void PrintTo(const Lazy<Case>& c, std::ostream* os) {
    *os << c.name;
}

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

struct ClassCase {
    std::string bytes;
    std::array<std::string, data::kDays> starts;  // Monday to Saturday
    std::array<Strings, data::kDays> lessons;     // the lines shown, top down
};

// Monday with the count and that many names, then Tuesday's record.
Lazy<ClassCase> Count(const char* name, const char* count, int names,
                      std::array<Strings, data::kDays> lessons,
                      std::array<std::string, data::kDays> starts) {
    return {name, [=] {
                Strings lines = {"8:30", count};
                for (const std::string& lesson : Lessons(0, names)) lines.push_back(lesson);
                for (const char* line : {"9:25", " 1", "Труд"}) lines.push_back(line);
                return ClassCase{Lines(lines), starts, lessons};
            }};
}

std::vector<Lazy<ClassCase>> ClassCases() {
    const std::array<std::string, data::kDays> allAtHalfPastEight = {"8:30", "8:30", "8:30",
                                                                     "8:30", "8:30", "8:30"};
    return {
        {"Picture",
         [] {
             return ClassCase{kPicture, {"‰PNG", "\0\0\0"s}, {}};
         }},
        {"NulBytes",
         [] {
             return ClassCase{"8:30\r\n 2\r\n\0\0\r\n\xC0\0\xC1\r\n9:25\r\n\0 1\r\n"s,
                              {"8:30", "9:25"},
                              {Strings{"\0\0"s, "А\0Б"s}}};
         }},
        {"TenMegabyteLine",
         [] {
             const std::string line(kTenMegabytes, 'x');
             return ClassCase{line, {line}, {}};
         }},
        {"TenMegabytesOfValuesOnOneLine",
         [=] {
             std::string line;
             while (line.size() < kTenMegabytes) line += Cp1251("8:30, 1,Урок,");
             std::array<Strings, data::kDays> lessons;
             lessons.fill(Strings{"Урок"});
             return ClassCase{line, allAtHalfPastEight, lessons};
         }},
        // The first 61 values are six whole days; the rest of the file is never laid out.
        {"TenThousandLines",
         [=] {
             std::array<Strings, data::kDays> lessons;
             for (int day = 0; day < data::kDays; ++day) lessons[day] = Lessons(day * 10 + 2, 8);
             return ClassCase{TenThousandLines(), allAtHalfPastEight, lessons};
         }},
        // Taken toward zero.
        Count("CountThreePointSeven", " 3.7", 3, {Lessons(0, 3), Strings{"Труд"}},
              {"8:30", "9:25"}),
        Count("CountMinusFive", " -5", 0, {Strings{}, Strings{"Труд"}}, {"8:30", "9:25"}),
        // Eight shown; the names of the count are skipped up to the last value read, so the
        // later days stay empty.
        Count("CountNinetyNine", " 99", 10, {Lessons(0, 8)}, {"8:30"}),
    };
}

class ClassFileInputTest : public ::testing::TestWithParam<Lazy<ClassCase>> {
  protected:
    TempFolder folder_;
};

TEST_P(ClassFileInputTest, ShowsTheDocumentedWeek) {
    const ClassCase c = GetParam().make();
    folder_.Write("7Б.txt", c.bytes);
    week::WeekLayout week;
    week.classFile = "7Б.txt";
    week.Fill(folder_.school());
    for (int day = 1; day <= data::kDays; ++day) {
        const size_t d = static_cast<size_t>(day - 1);
        EXPECT_EQ(week.StartTime(day), c.starts[d]) << "day " << day;
        for (size_t row = 0; row < week::kLinesPerDay; ++row) {
            const std::string expected = row < c.lessons[d].size() ? c.lessons[d][row] : "";
            EXPECT_EQ(week.LessonLine(d * week::kLinesPerDay + row), expected)
                << "day " << day << " row " << row;
        }
    }
    EXPECT_EQ(week.plan, data::ParseClassFile(c.bytes)) << "the file and its bytes differ";
    EXPECT_EQ(folder_.Read("7Б.txt"), c.bytes) << "reading changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassFileInputTest, ::testing::ValuesIn(ClassCases()), kCaseName);

TEST(RegistryInputTest, KeepsEveryEntryWhateverItHolds) {
    TempFolder folder;
    const SchoolFolder school = folder.school();
    // The entries of the bytes, which reading them from the file must give too.
    auto read = [&](const std::string& bytes) {
        folder.Write(data::kRegistryFile, bytes);
        Strings entries = data::ReadRegistry(school);
        EXPECT_EQ(entries, data::ParseRegistry(bytes)) << "the file and its bytes differ";
        return entries;
    };
    EXPECT_EQ(read(kPicture), (Strings{"‰PNG", "\x1A", "\0\0\0"s, "IHDR"}));

    Strings entries = read(std::string(kTenMegabytes, 'x'));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size(), kTenMegabytes);

    Strings classes;
    for (int i = 0; i < 10000; ++i) classes.push_back(std::to_string(i % 11 + 1) + "А");
    EXPECT_EQ(read(Lines(classes)), classes);
}

struct BellCase {
    std::string bytes;
    Strings first;   // shift 1, positions 1..8
    Strings second;  // shift 2; "old" where the file gave no line
};

Strings Times(const char* prefix, int count) {
    Strings times;
    for (int i = 1; i <= count; ++i) times.push_back(prefix + std::to_string(i));
    return times;
}

std::vector<Lazy<BellCase>> BellCases() {
    const Strings old(8, "old");
    return {
        {"SixteenLinesNoSeparator",
         [=] {
             return BellCase{Lines(Times("a", 16)), Times("a", 8), old};
         }},
        {"TwentyLinesNoSeparator",
         [=] {
             return BellCase{Lines(Times("a", 20)), Times("a", 8), old};
         }},
        // A second separator starts the second shift again from its first position.
        {"TwoSeparators",
         [] {
             return BellCase{Lines({"a1", "a2", "a3", "*", "b1", "b2", "*", "c1", "c2"}),
                             {"a1", "a2", "a3", "old", "old", "old", "old", "old"},
                             {"c1", "c2", "old", "old", "old", "old", "old", "old"}};
         }},
        {"Picture",
         [=] {
             return BellCase{
                 kPicture, {"‰PNG", "\x1A", "\0\0\0"s, "IHDR", "old", "old", "old", "old"}, old};
         }},
        {"TenMegabyteLine",
         [=] {
             const std::string line(kTenMegabytes, '8');
             return BellCase{line, {line, "old", "old", "old", "old", "old", "old", "old"}, old};
         }},
    };
}

class BellFileInputTest : public ::testing::TestWithParam<Lazy<BellCase>> {
  protected:
    TempFolder folder_;
    data::BellTimes bells_;
};

TEST_P(BellFileInputTest, KeepsTheFirstEightOfEachShift) {
    const BellCase c = GetParam().make();
    for (auto& shift : bells_.shifts) shift.fill("old");
    data::BellTimes fromBytes = bells_;
    folder_.Write(data::kBellFile, c.bytes);
    data::ReadBellFile(folder_.school(), bells_);
    for (int p = 1; p <= data::kBellsPerShift; ++p) {
        EXPECT_EQ(bells_.At(1, p), c.first[static_cast<size_t>(p - 1)]) << "shift 1, " << p;
        EXPECT_EQ(bells_.At(2, p), c.second[static_cast<size_t>(p - 1)]) << "shift 2, " << p;
    }
    data::ParseBellFile(c.bytes, fromBytes);
    EXPECT_EQ(fromBytes, bells_) << "the file and its bytes differ";
}

INSTANTIATE_TEST_SUITE_P(Cases, BellFileInputTest, ::testing::ValuesIn(BellCases()), kCaseName);

class LessonFileInputTest : public ::testing::Test {
  protected:
    // Puts the bytes in the lesson file and loads it into the list, as the bytes load too.
    void Load(const std::string& bytes) {
        folder_.Write(data::kLessonFile, bytes);
        data::LessonList fromBytes = lessons_;
        data::LoadLessons(folder_.school(), lessons_);
        data::LoadLessons(bytes, fromBytes);
        EXPECT_EQ(fromBytes, lessons_) << "the file and its bytes differ";
    }

    TempFolder folder_;
    data::LessonList lessons_;
};

TEST_F(LessonFileInputTest, TenThousandNamesKeepTheFirst101AndListThemAll) {
    Strings names = Lessons(0, 10000);
    lessons_.names.fill("old");
    Load(Lines(names));
    EXPECT_EQ(lessons_.count, 101);
    EXPECT_EQ(lessons_.names.front(), "Урок 0");
    EXPECT_EQ(lessons_.names.back(), "Урок 100");
    EXPECT_EQ(data::ReadLessonFile(folder_.school()), names);
    EXPECT_EQ(data::ParseLessonFile(Lines(names)), names);
}

TEST_F(LessonFileInputTest, GarbageNulsAndALongLineAreNames) {
    lessons_.names.fill("old");
    Load(kPicture);
    EXPECT_EQ(lessons_.count, 4);
    EXPECT_EQ(lessons_.names[2], "\0\0\0"s);
    EXPECT_EQ(lessons_.names[4], "old");

    Load(std::string(kTenMegabytes, 'x') + "\r\n\0\r\n"s);
    EXPECT_EQ(lessons_.count, 2);
    EXPECT_EQ(lessons_.names[0].size(), kTenMegabytes);
    EXPECT_EQ(lessons_.names[1], "\0"s);
}

struct ColorCase {
    std::string bytes;
    std::int32_t back;      // ReadColorPair
    std::string fore;       // ReadColorPair
    std::string rewritten;  // the file after RewriteBackColor(255, "0")
};

std::vector<Lazy<ColorCase>> ColorCases() {
    const std::string fore = std::to_string(data::kButtonText);
    return {
        {"OneLine",
         [=] {
             return ColorCase{" 16777215 \r\n", 16777215, fore, " 255 \r\n0\r\n"};
         }},
        {"OneLineWithoutLineEnd",
         [=] {
             return ColorCase{"5", 5, fore, " 255 \r\n0\r\n"};
         }},
        {"Words",
         [] {
             return ColorCase{Cp1251("синий\r\n  красный \r\n"), data::kButtonFace, "красный",
                              Cp1251(" 255 \r\n  красный \r\n")};
         }},
        {"NulBytes",
         [] {
             return ColorCase{"\0\r\n\0 5\r\n"s, data::kButtonFace, "\0 5"s, " 255 \r\n\0 5\r\n"s};
         }},
        {"Picture",
         [] {
             return ColorCase{kPicture, data::kButtonFace, "\x1A", " 255 \r\n\x1A\r\n"};
         }},
        {"TenMegabyteFirstLine",
         [] {
             return ColorCase{std::string(kTenMegabytes, '7') + "\r\n 0 \r\n", data::kButtonFace,
                              "0", " 255 \r\n 0 \r\n"};
         }},
        {"TenMegabyteSecondLine",
         [] {
             const std::string line(kTenMegabytes, '7');
             return ColorCase{" 0 \r\n" + line, 0, line, " 255 \r\n" + line + "\r\n"};
         }},
        {"Empty",
         [=] {
             return ColorCase{"", data::kButtonFace, fore, " 255 \r\n0\r\n"};
         }},
    };
}

class ColorFileInputTest : public ::testing::TestWithParam<Lazy<ColorCase>> {
  protected:
    TempFolder folder_;
    const SchoolFolder school_ = folder_.school();
};

TEST_P(ColorFileInputTest, ReadsTheDesignColoursWhereMissingAndRewritesTheSecondLine) {
    const ColorCase c = GetParam().make();
    folder_.Write(data::kColorFile, c.bytes);
    const data::ColorPair pair = data::ReadColorPair(school_);
    EXPECT_EQ(pair.back, c.back);
    EXPECT_EQ(pair.fore, c.fore);
    EXPECT_EQ(data::ParseColorPair(c.bytes), pair) << "the file and its bytes differ";
    data::RewriteBackColor(school_, 255, "0");
    EXPECT_EQ(folder_.Read(data::kColorFile), c.rewritten);
    EXPECT_EQ(data::ColorFileBytes(255, data::SecondLine(c.bytes, "0")), c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorFileInputTest, ::testing::ValuesIn(ColorCases()), kCaseName);

// What the readers read into: the bell times, the lesson list and the colour pair.
struct Read {
    data::BellTimes bells;
    data::LessonList lessons;
    data::ColorPair colors;
};

// One reader of the program, the file it reads, and whether it takes the file whole.
struct Reader {
    const char* name;
    const char* file;
    std::function<void(const SchoolFolder&, Read&)> read;
    bool whole = false;
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

std::vector<Reader> Readers() {
    return {
        {"ReadRegistry", data::kRegistryFile,
         [](const SchoolFolder& f, Read&) { (void)data::ReadRegistry(f); }, true},
        {"ReadClassFile", "7Б.txt",
         [](const SchoolFolder& f, Read&) { (void)data::ReadClassFile(f, "7Б.txt"); }},
        {"ReadBellFile", data::kBellFile,
         [](const SchoolFolder& f, Read& r) { data::ReadBellFile(f, r.bells); }},
        {"LoadLessons", data::kLessonFile,
         [](const SchoolFolder& f, Read& r) { data::LoadLessons(f, r.lessons); }, true},
        {"ReadLessonFile", data::kLessonFile,
         [](const SchoolFolder& f, Read&) { (void)data::ReadLessonFile(f); }, true},
        {"ReadColorPair", data::kColorFile,
         [](const SchoolFolder& f, Read& r) { r.colors = data::ReadColorPair(f); }},
        {"RewriteBackColor", data::kColorFile,
         [](const SchoolFolder& f, Read&) { data::RewriteBackColor(f, 255, "0"); }},
    };
}

class UnreadableFileTest : public ::testing::TestWithParam<Reader> {
  protected:
    void SetUp() override {
        read_.bells.At(1, 1) = "8:30";
        read_.lessons.names[0] = "Алгебра";
        read_.lessons.count = 1;
        read_.colors.back = 255;
        read_.colors.fore = "0";
    }
    // Fails with the error that names the file, the operation and the reason (and, when given,
    // what stands there), and touches no state.
    void ExpectFailure(data::FileFailure failure,
                       data::FileOperation operation = data::FileOperation::Open,
                       const std::string& told = "") {
        try {
            GetParam().read(folder_.school(), read_);
            FAIL() << "reading reported success";
        } catch (const data::FileError& e) {
            EXPECT_EQ(e.fileName(), GetParam().file);
            EXPECT_EQ(e.operation(), operation);
            EXPECT_EQ(e.failure(), failure);
            EXPECT_NE(std::string(e.what()).find(GetParam().file), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(told), std::string::npos) << e.what();
        }
        EXPECT_EQ(read_.bells.At(1, 1), "8:30");
        EXPECT_EQ(read_.bells.At(1, 2), "");
        EXPECT_EQ(read_.lessons.names[0], "Алгебра");
        EXPECT_EQ(read_.lessons.count, 1);
        EXPECT_EQ(read_.colors.back, 255);
        EXPECT_EQ(read_.colors.fore, "0");
    }

    TempFolder folder_;
    Read read_;
};

TEST_P(UnreadableFileTest, MissingFileIsNotFoundAndNothingIsCreated) {
    ExpectFailure(data::FileFailure::NotFound);
    EXPECT_EQ(folder_.List(), "");
}

TEST_P(UnreadableFileTest, FolderInPlaceOfTheFileIsReported) {
    std::filesystem::create_directory(folder_.PathOf(GetParam().file));
    ExpectFailure(data::FileFailure::IsDirectory);
    EXPECT_EQ(folder_.List(), GetParam().file);
    EXPECT_EQ(folder_.List(GetParam().file), "");
}

TEST_P(UnreadableFileTest, NamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(folder_.PathOf(GetParam().file).c_str(), 0644), 0) << std::strerror(errno);
    // Opening the pipe to read it would wait for a writer that never comes: the alarm ends the
    // test process instead of letting it hang.
    ::alarm(10);
    ExpectFailure(data::FileFailure::IsPipe, data::FileOperation::Open, "named pipe");
    ::alarm(0);
    EXPECT_EQ(folder_.List(), GetParam().file);
}

TEST_P(UnreadableFileTest, DeviceBehindALinkIsRefused) {
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
    // An endless source of bytes: read as a file, it would never end.
    std::filesystem::create_symlink("/dev/zero", folder_.PathOf(GetParam().file));
    ExpectFailure(data::FileFailure::IsDevice, data::FileOperation::Open, "device");
    EXPECT_EQ(folder_.List(), GetParam().file);
}

TEST_P(UnreadableFileTest, SocketInPlaceOfTheFileIsRefused) {
    const std::string path = folder_.PathOf(GetParam().file);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ExpectFailure(data::FileFailure::IsSocket, data::FileOperation::Open, "socket");
    ::close(sock);
    EXPECT_EQ(folder_.List(), GetParam().file);
}

// A file that begins with a line and then holds nothing but NUL bytes (kept sparse, so that no
// disk space is taken) up to `size` bytes: its second value, its second line, is all the rest.
void PutEndlessFile(const TempFolder& folder, const std::string& file, std::uint64_t size) {
    folder.Write(file, "5\xC0\r\n");
    std::filesystem::resize_file(folder.PathOf(file), size);
}

TEST_P(UnreadableFileTest, FileOfTheSizeLimitIsRead) {
    PutEndlessFile(folder_, GetParam().file, data::kMaxFileBytes);
    EXPECT_NO_THROW(GetParam().read(folder_.school(), read_));
}

// The registry and the lesson file are refused before anything is read; the other readers find
// no end of their second value within the limit.
TEST_P(UnreadableFileTest, FileOneByteOverTheSizeLimitIsTooLarge) {
    PutEndlessFile(folder_, GetParam().file, data::kMaxFileBytes + 1);
    ExpectFailure(data::FileFailure::TooLarge,
                  GetParam().whole ? data::FileOperation::Open : data::FileOperation::Read,
                  "larger");
    EXPECT_EQ(folder_.List(), GetParam().file);
    EXPECT_EQ(std::filesystem::file_size(folder_.PathOf(GetParam().file)), data::kMaxFileBytes + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryReader, UnreadableFileTest, ::testing::ValuesIn(Readers()),
                         kCaseName);

// Sound files followed by a gigabyte of NUL bytes, far past the size limit: the class file, the
// bell file and the colour file are read only as far as their formats need, so they give what
// their first bytes give.
class HugeTailTest : public ::testing::Test {
  protected:
    // The bytes followed by the tail.
    void Put(const std::string& file, const std::string& bytes) {
        folder_.Write(file, bytes);
        std::filesystem::resize_file(folder_.PathOf(file), kGigabyte);
    }

    static constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
    TempFolder folder_;
    const SchoolFolder school_ = folder_.school();
};

TEST_F(HugeTailTest, ClassFileGivesItsFirstSixtyOneValues) {
    Strings values;
    for (int i = 0; i < data::kClassFileValues; ++i) {
        values.push_back(i % 10 == 0 ? "8:30" : i % 10 == 1 ? " 8" : "Урок " + std::to_string(i));
    }
    const std::string bytes = Lines(values);
    Put("7Б.txt", bytes);
    EXPECT_EQ(data::ReadClassFile(school_, "7Б.txt"), data::ParseClassFile(bytes));
    week::WeekLayout week;
    week.classFile = "7Б.txt";
    week.Fill(school_);
    EXPECT_EQ(week.LessonLine(week::kLessonLines - 1), "Урок 59");
}

TEST_F(HugeTailTest, BellFileStopsAtTheSecondShiftsEighthTime) {
    Strings lines = Times("a", 8);
    lines.push_back("*");
    for (const std::string& time : Times("b", 8)) lines.push_back(time);
    const std::string bytes = Lines(lines);
    Put(data::kBellFile, bytes);
    data::BellTimes read;
    data::ReadBellFile(school_, read);
    EXPECT_EQ(read.At(1, 1), "a1");
    EXPECT_EQ(read.At(2, 8), "b8");
    data::BellTimes fromBytes;
    data::ParseBellFile(bytes, fromBytes);
    EXPECT_EQ(read, fromBytes);
}

TEST_F(HugeTailTest, ColourFileGivesItsFirstTwoLines) {
    Put(data::kColorFile, " 255 \r\n 65280 \r\n");
    EXPECT_EQ(data::ReadColorPair(school_), (data::ColorPair{255, "65280"}));
    EXPECT_EQ(data::RewriteBackColor(school_, 0, "x"), " 65280 ");
    EXPECT_EQ(folder_.Read(data::kColorFile), " 0 \r\n 65280 \r\n");
}

// Reading stops short of the rest: what the bell file holds past the second shift's eighth time
// is not looked at, a second separator there included.
TEST(BellFileBoundTest, NothingPastTheSecondShiftsEighthTimeIsRead) {
    Strings lines = {"a1", "*"};
    for (const std::string& time : Times("b", 8)) lines.push_back(time);
    for (const char* line : {"b9", "*", "c1"}) lines.push_back(line);
    data::BellTimes times;
    data::ParseBellFile(Lines(lines), times);
    EXPECT_EQ(times.At(2, 1), "b1");
    EXPECT_EQ(times.At(2, 8), "b8");
}

}  // namespace
