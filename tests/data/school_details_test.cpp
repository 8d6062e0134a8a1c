// The school's particulars "shkola.txt" byte for byte: the lines read whole, their defaults, the
// lines kept, what is refused and why, and the file through the school folder with its copy.
#include "data/school_details.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "data/class_files.h"
#include "data/history.h"
#include "data/school_changes.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// The Windows-1251 bytes of a text written here in UTF-8.
std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

struct FileCase {
    const char* name;
    std::string input;  // UTF-8 text of the file as it stands
    data::SchoolDetails read;
    std::string written;  // UTF-8 text of the file the program writes back
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SchoolDetailsCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(SchoolDetailsCases, ReadAndWrittenBack) {
    const FileCase& c = GetParam();
    const data::SchoolDetails details = data::ParseSchoolDetails(Cp1251(c.input));
    EXPECT_EQ(details, c.read);
    const std::string bytes = data::SchoolDetailsBytes(details);
    EXPECT_EQ(bytes, Cp1251(c.written));
    EXPECT_EQ(data::ParseSchoolDetails(bytes), details);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SchoolDetailsCases,
    ::testing::Values(
        FileCase{"EveryLine",
                 "МБОУ «Школа № 5», г. Энск\r\nДиректор\r\nИ. П. Иванова\r\n"
                 "Приказ № 45 от 30.08.2026\r\n40\r\n30\r\n",
                 {"МБОУ «Школа № 5», г. Энск",
                  "Директор",
                  "И. П. Иванова",
                  "Приказ № 45 от 30.08.2026",
                  40,
                  30,
                  {}},
                 "МБОУ «Школа № 5», г. Энск\r\nДиректор\r\nИ. П. Иванова\r\n"
                 "Приказ № 45 от 30.08.2026\r\n40\r\n30\r\n"},
        // Commas, quotes and blanks around belong to the line, as they stand.
        FileCase{"LinesReadWhole",
                 "\"Лицей\", корпус 2 \r\n  и. о. директора\r\n",
                 {"\"Лицей\", корпус 2 ", "  и. о. директора", "", "", 45, std::nullopt, {}},
                 "\"Лицей\", корпус 2 \r\n  и. о. директора\r\n\r\n\r\n45\r\n\r\n"},
        // Empty and missing lines take their defaults; a last line without its end is read.
        FileCase{"NameOnlyWithoutLineEnd",
                 "Школа № 1",
                 {"Школа № 1", "", "", "", 45, std::nullopt, {}},
                 "Школа № 1\r\n\r\n\r\n\r\n45\r\n\r\n"},
        FileCase{"EmptyFile", "", {}, "\r\n\r\n\r\n\r\n45\r\n\r\n"},
        // Numbers with spaces around are numbers; LF and CR alone end lines too.
        FileCase{"SpacesAroundNumbersAndOtherLineEnds",
                 "Школа\n\r\r\n\r 35 \n 12\n",
                 {"Школа", "", "", "", 35, 12, {}},
                 "Школа\r\n\r\n\r\n\r\n35\r\n12\r\n"},
        // Lines after the particulars are kept as they stand.
        FileCase{"LaterLinesKept",
                 "Школа\r\n\r\n\r\n\r\n\r\n\r\nзаметка, \"как есть\"\r\n\r\nещё\r\n",
                 {"Школа", "", "", "", 45, std::nullopt, {"заметка, \"как есть\"", "", "ещё"}},
                 "Школа\r\n\r\n\r\n\r\n45\r\n\r\nзаметка, \"как есть\"\r\n\r\nещё\r\n"}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    const char* name;
    std::string input;   // UTF-8
    std::string detail;  // what the message says is wrong
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSchoolFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSchoolFiles, RefusedNamingTheLine) {
    const BadCase& c = GetParam();
    try {
        static_cast<void>(data::ParseSchoolDetails(Cp1251(c.input)));
        FAIL() << "read";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "shkola.txt");
        EXPECT_EQ(e.failure(), data::FileFailure::BadContent);
        EXPECT_EQ(data::FailureReason(e), c.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSchoolFiles,
    ::testing::Values(
        BadCase{"LengthNoNumber", "Школа\r\n\r\n\r\n\r\n45 минут\r\n",
                "в строке 5 длительность урока «45 минут» — не целое число минут"},
        BadCase{"LengthNegative", "\r\n\r\n\r\n\r\n-40\r\n",
                "в строке 5 длительность урока «-40» — не целое число минут"},
        BadCase{"LengthFraction", "\r\n\r\n\r\n\r\n40.5\r\n",
                "в строке 5 длительность урока «40.5» — не целое число минут"},
        BadCase{"LengthZero", "\r\n\r\n\r\n\r\n0\r\n",
                "в строке 5 длительность урока — 0, а может быть от 10 до 120 минут"},
        BadCase{"LengthThreeHundred", "\r\n\r\n\r\n\r\n300\r\n",
                "в строке 5 длительность урока — 300, а может быть от 10 до 120 минут"},
        BadCase{"LengthManyDigits", "\r\n\r\n\r\n\r\n99999999999999999999\r\n",
                "в строке 5 длительность урока «99999999999999999999» — не целое число минут"},
        BadCase{"LimitZero", "\r\n\r\n\r\n\r\n\r\n0\r\n",
                "в строке 6 недельная нагрузка учителя — 0, а может быть от 1 до 96 уроков"},
        BadCase{"LimitWord", "\r\n\r\n\r\n\r\n\r\nнет\r\n",
                "в строке 6 недельная нагрузка учителя «нет» — не целое число уроков"},
        BadCase{"TabInName", "Школа\t№ 5\r\n", "в строке 1 в тексте управляющий символ (код 9)"},
        BadCase{"BellInDirector", "Школа\r\nДиректор\r\nИ. П.\x07Иванова\r\n",
                "в строке 3 в тексте управляющий символ (код 7)"},
        BadCase{"NulInLaterLine", std::string("\r\n\r\n\r\n\r\n\r\n\r\nа\0б\r\n", 17),
                "в строке 7 управляющий символ (код 0)"},
        BadCase{"LongWrongTextCut", "\r\n\r\n\r\n\r\n" + std::string(100, 'x') + "\r\n",
                "в строке 5 длительность урока «" + std::string(40, 'x') +
                    "…» — не целое число минут"}),
    [](const auto& info) { return info.param.name; });

TEST(SchoolDetailsTest, UnassignedByteIsAControlCharacter) {
    // Byte 0x98 has no letter in the code page: it reads as the control character U+0098.
    EXPECT_THROW(static_cast<void>(data::ParseSchoolDetails("\x98")), data::FileError);
}

TEST(SchoolDetailsTest, ProblemsOfTypedTexts) {
    EXPECT_EQ(data::SchoolDetailProblem(5, ""), "");
    EXPECT_EQ(data::SchoolDetailProblem(5, "10"), "");
    EXPECT_EQ(data::SchoolDetailProblem(5, "120"), "");
    EXPECT_EQ(data::SchoolDetailProblem(5, "9"),
              "длительность урока — 9, а может быть от 10 до 120 минут");
    EXPECT_EQ(data::SchoolDetailProblem(5, "121"),
              "длительность урока — 121, а может быть от 10 до 120 минут");
    EXPECT_EQ(data::SchoolDetailProblem(6, "96"), "");
    EXPECT_EQ(data::SchoolDetailProblem(6, "97"),
              "недельная нагрузка учителя — 97, а может быть от 1 до 96 уроков");
    // A number is only a number in its own line.
    EXPECT_EQ(data::SchoolDetailProblem(1, "abc"), "");
    EXPECT_EQ(data::SchoolDetailProblem(4, "Приказ\x1f"), "в тексте управляющий символ (код 31)");
}

TEST(SchoolDetailsTest, WriterRefusesWhatCannotBeReadBack) {
    data::SchoolDetails details;
    details.schoolName = "Школа\r\n№ 5";
    EXPECT_THROW(static_cast<void>(data::SchoolDetailsBytes(details)), data::UnstorableValue);
    details.schoolName = "Школа ✓";
    EXPECT_THROW(static_cast<void>(data::SchoolDetailsBytes(details)), data::UnstorableValue);
    details.schoolName = "Школа\t5";
    EXPECT_THROW(static_cast<void>(data::SchoolDetailsBytes(details)), data::FileError);
    details.schoolName = "Школа";
    details.lessonMinutes = 0;
    EXPECT_THROW(static_cast<void>(data::SchoolDetailsBytes(details)), data::FileError);
}

TEST(SchoolDetailsTest, ApprovalBlockWhenTheDirectorOrApprovalIsGiven) {
    data::SchoolDetails details;
    details.schoolName = "Школа";
    EXPECT_FALSE(details.HasApproval());
    for (std::string data::SchoolDetails::*field :
         {&data::SchoolDetails::directorPosition, &data::SchoolDetails::directorName,
          &data::SchoolDetails::approval}) {
        data::SchoolDetails with = details;
        with.*field = "x";
        EXPECT_TRUE(with.HasApproval());
    }
}

class SchoolDetailsFolderTest : public ::testing::Test {
  protected:
    TempFolder folder_;
};

TEST_F(SchoolDetailsFolderTest, NoFileIsNoParticularsAndTheUsualLesson) {
    EXPECT_EQ(data::ReadSchoolDetails(folder_.school()), std::nullopt);
    EXPECT_EQ(data::ReadSchoolDetailTexts(folder_.school()), std::nullopt);
    EXPECT_EQ(data::LessonMinutes(std::nullopt), 45);
    data::SchoolDetails forty;
    forty.lessonMinutes = 40;
    EXPECT_EQ(data::LessonMinutes(forty), 40);
}

TEST_F(SchoolDetailsFolderTest, SavedAsAChangeThatIsUndoneByteForByte) {
    const std::string before = Cp1251("Школа № 1\r\nДиректор");
    folder_.Write("shkola.txt", before);
    data::SchoolDetails details = *data::ReadSchoolDetails(folder_.school());
    details.lessonMinutes = 40;
    EXPECT_TRUE(data::SaveSchoolDetails(folder_.school(), details).Recorded());
    EXPECT_EQ(folder_.Read("shkola.txt"), Cp1251("Школа № 1\r\nДиректор\r\n\r\n\r\n40\r\n\r\n"));
    const std::vector<data::HistoryEntry> history = data::ReadHistory(folder_.school());
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].what, "Изменены сведения о школе");
    ASSERT_EQ(history[0].files.size(), 1u);
    EXPECT_EQ(history[0].files[0].fileName, "shkola.txt");
    static_cast<void>(data::UndoChange(folder_.school(), history[0]));
    EXPECT_EQ(folder_.Read("shkola.txt"), before);
}

TEST_F(SchoolDetailsFolderTest, FirstSaveIsUndoneByTakingTheFileAway) {
    data::SchoolDetails details;
    details.schoolName = "Школа";
    static_cast<void>(data::SaveSchoolDetails(folder_.school(), details));
    EXPECT_EQ(folder_.Read("shkola.txt"), Cp1251("Школа\r\n\r\n\r\n\r\n45\r\n\r\n"));
    static_cast<void>(data::UndoChange(folder_.school(), data::ReadHistory(folder_.school())[0]));
    EXPECT_FALSE(folder_.Has("shkola.txt"));
    // A particular the file cannot hold writes nothing.
    details.lessonMinutes = 300;
    EXPECT_THROW(static_cast<void>(data::SaveSchoolDetails(folder_.school(), details)),
                 data::FileError);
    EXPECT_FALSE(folder_.Has("shkola.txt"));
}

TEST_F(SchoolDetailsFolderTest, HugeFileRefusedUnreadAndKept) {
    const std::string huge(50u << 20, 'a');
    folder_.Write("shkola.txt", huge);
    for (auto read : {+[](const data::SchoolFolder& f) { (void)data::ReadSchoolDetails(f); },
                      +[](const data::SchoolFolder& f) { (void)data::ReadSchoolDetailTexts(f); }}) {
        try {
            read(folder_.school());
            FAIL() << "read";
        } catch (const data::FileError& e) {
            EXPECT_EQ(e.failure(), data::FileFailure::BadContent);
            EXPECT_EQ(data::FailureReason(e),
                      "файл больше 64 КБ, а сведения о школе — несколько коротких строк");
        }
    }
    EXPECT_EQ(folder_.Read("shkola.txt").size(), huge.size());
}

TEST_F(SchoolDetailsFolderTest, FolderInPlaceOfTheFileIsAnError) {
    std::filesystem::create_directory(folder_.PathOf("shkola.txt"));
    EXPECT_THROW(static_cast<void>(data::ReadSchoolDetails(folder_.school())), data::FileError);
}

TEST(SchoolDetailsTest, NoClassCanTakeTheFilesName) {
    for (const char* name : {"shkola", "Shkola", "SHKOLA"}) {
        EXPECT_EQ(data::CheckClassName(name), data::ClassNameProblem::ProgramFile) << name;
    }
    EXPECT_EQ(data::CheckClassName("shkola2"), data::ClassNameProblem::None);
}

}  // namespace
