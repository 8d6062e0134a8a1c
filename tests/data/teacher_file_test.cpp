// The teachers file byte for byte: reading lines, the lines kept, the order it is written in, and
// the file through the school folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/class_files.h"
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

// The Windows-1251 bytes of a text written here in UTF-8.
std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// Names of these cases have no «ё», so the order of their UTF-8 bytes is the alphabet's.
bool ByBytes(const std::string& a, const std::string& b) { return a < b; }

struct FileCase {
    const char* name;
    std::string input;  // UTF-8 text of the file as it stands
    Strings registry;
    Strings lessonList;
    std::string written;  // UTF-8 text of the file the program writes back
    size_t lessons;       // lessons read
    size_t kept;          // lines kept as they stood
};

class TeacherFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(TeacherFileCases, ReadAndWrittenBack) {
    const FileCase& c = GetParam();
    const data::TeacherFile file = data::ParseTeacherFile(Cp1251(c.input));
    EXPECT_EQ(file.lessons.size(), c.lessons);
    EXPECT_EQ(file.keptLines.size(), c.kept);
    const data::TeacherFileOrder order{c.registry, c.lessonList, ByBytes};
    const std::string bytes = data::TeacherFileBytes(file, order);
    EXPECT_EQ(bytes, Cp1251(c.written));
    // What the program wrote it reads as the same, and writes the same bytes again.
    EXPECT_EQ(data::TeacherFileBytes(data::ParseTeacherFile(bytes), order), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TeacherFileCases,
    ::testing::Values(
        FileCase{
            "TwoTeachersForAClassInGroups",
            "5А,Английский язык,Петрова А. А.,Смирнов Б. В.\r\n5А,Математика,Иванова И. П.\r\n",
            {"5А"},
            {"Математика", "Английский язык"},
            "5А,Математика,Иванова И. П.\r\n5А,Английский язык,Петрова А. А.,Смирнов Б. В.\r\n",
            2,
            0},
        FileCase{"CommasAndQuotesInNames",
                 "5А,\"Кружок, шахматы\",\"Петров, П. И.\"\r\n"
                 "5А,Кружок \"Юный физик\",\" Сидоров \",Орлова \"младшая\"\r\n",
                 {"5А"},
                 {},
                 "5А,Кружок \"Юный физик\",\" Сидоров \",Орлова \"младшая\"\r\n"
                 "5А,\"Кружок, шахматы\",\"Петров, П. И.\"\r\n",
                 2,
                 0},
        FileCase{"LinesThatCannotBeReadAreKeptAtTheEnd",
                 "5А,Математика\r\n,Физика,Иванова\r\n6Б,,Иванова\r\n"
                 "6Б,Физика,Иванова,Петров,Сидоров\r\n\r\n6Б,Химия,Орлова\r\n"
                 "5А,Математика,Иванова\r\n6Б,Химия,Зайцева\r\n  какая-то, строка  \r\n",
                 {"5А", "6Б"},
                 {},
                 "5А,Математика,Иванова\r\n6Б,Химия,Орлова\r\n"
                 "5А,Математика\r\n,Физика,Иванова\r\n6Б,,Иванова\r\n"
                 "6Б,Физика,Иванова,Петров,Сидоров\r\n\r\n6Б,Химия,Зайцева\r\n"
                 "  какая-то, строка  \r\n",
                 2,
                 7},
        FileCase{
            "RegistryOrderThenLessonListThenTheAlphabet",
            "1А,Чтение,Орлова\r\n5А,Математика,Иванова\r\n5А,Химия,Зайцева\r\n"
            "5А,Биология,Орлова\r\n6Б,Физика,Петров\r\n9В,Химия,Зайцева\r\n"
            "5А,Физика,Петров\r\n1А,Письмо,Орлова\r\n",
            {"6Б", "5А", "", "6Б"},
            {"Физика", "Математика"},
            "6Б,Физика,Петров\r\n5А,Физика,Петров\r\n5А,Математика,Иванова\r\n"
            "5А,Биология,Орлова\r\n5А,Химия,Зайцева\r\n1А,Письмо,Орлова\r\n1А,Чтение,Орлова\r\n"
            "9В,Химия,Зайцева\r\n",
            8,
            0},
        FileCase{"EmptyTeacherValuesAreNoTeacher",
                 "5А,Математика,\r\n5А,Физика,,Петров\r\n5А,Химия, , \r\n",
                 {"5А"},
                 {"Математика", "Физика", "Химия"},
                 "5А,Физика,Петров\r\n",
                 3,
                 0},
        FileCase{"LineEndsOtherThanCrLfAndNoneAtTheEnd",
                 "5А,Математика,Иванова\n6Б,Физика,Петров\r7В,Химия,Зайцева",
                 {"5А", "6Б", "7В"},
                 {},
                 "5А,Математика,Иванова\r\n6Б,Физика,Петров\r\n7В,Химия,Зайцева\r\n",
                 3,
                 0},
        FileCase{"EmptyFile", "", {"5А"}, {"Математика"}, "", 0, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(TeacherFileTest, ValuesAreTheNamesWithoutQuotes) {
    const data::TeacherFile file =
        data::ParseTeacherFile(Cp1251("5А,\"Кружок, шахматы\",\"Петров, П. И.\", Орлова \r\n"));
    ASSERT_EQ(file.lessons.size(), 1u);
    EXPECT_EQ(file.lessons[0],
              (data::LessonTeachers{"5А", "Кружок, шахматы", {"Петров, П. И.", "Орлова"}}));
}

TEST(TeacherFileTest, BytesAreWindows1251WithCrLf) {
    const data::TeacherFile file{{{"5А", "Труд", {"Ёлкина"}}}, {}};
    EXPECT_EQ(data::TeacherFileBytes(file, {{"5А"}, {}, ByBytes}),
              "5\xC0,\xD2\xF0\xF3\xE4,\xA8\xEB\xEA\xE8\xED\xE0\r\n");
}

TEST(TeacherFileTest, NameThatCannotBeReadBackIsRefused) {
    // Quoted for its comma, it would hold its own quote.
    const data::TeacherFile file{{{"5А", "Математика", {"\"Иванова\", И. П."}}}, {}};
    try {
        (void)data::TeacherFileBytes(file, {{"5А"}, {}, ByBytes});
        FAIL() << "no error";
    } catch (const data::UnstorableValue& e) {
        EXPECT_EQ(e.problem(), data::StoreProblem::QuoteInQuoted);
    }
}

TEST(TeacherFileTest, FileOfMoreLinesThanAListHoldsIsRefused) {
    std::string bytes;
    for (size_t i = 0; i <= data::kMaxListValues; ++i) bytes += "\r\n";
    try {
        (void)data::ParseTeacherFile(bytes);
        FAIL() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), data::kTeacherFile);
        // Two megabytes of line ends: the message names the line limit, not the size limit.
        EXPECT_EQ(e.failure(), data::FileFailure::TooManyLines);
        EXPECT_EQ(data::DescribeFileError(e),
                  "Не удалось открыть файл «uchitelya.txt»: в файле больше 1 000 000 строк.");
    }
}

TEST(TeacherFileTest, TeachersFileIsOneOfTheProgramsOwn) {
    for (const char* name : {"uchitelya", "Uchitelya", "UCHITELYA"}) {
        EXPECT_EQ(data::CheckClassName(name), data::ClassNameProblem::ProgramFile) << name;
    }
    EXPECT_EQ(data::CheckClassName("uchitelya2"), data::ClassNameProblem::None);
}

class TeacherFileOnDiskTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    const data::SchoolFolder school_ = folder_.school();
    const data::TeacherFileOrder order_{{"5А"}, {}, ByBytes};
};

TEST_F(TeacherFileOnDiskTest, MissingFileIsASchoolWithoutTeachers) {
    EXPECT_FALSE(data::ReadTeacherFile(school_).has_value());
    EXPECT_EQ(folder_.List(), "");
}

TEST_F(TeacherFileOnDiskTest, FolderStandingThereIsAnError) {
    std::filesystem::create_directory(folder_.PathOf("uchitelya.txt"));
    try {
        (void)data::ReadTeacherFile(school_);
        FAIL() << "no error";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "uchitelya.txt");
        EXPECT_EQ(e.failure(), data::FileFailure::IsDirectory);
    }
    const data::TeacherFile file{{{"5А", "Математика", {"Иванова"}}}, {}};
    EXPECT_THROW(data::WriteTeacherFile(school_, file, order_), data::FileError);
    EXPECT_EQ(folder_.List(), "uchitelya.txt");
}

TEST_F(TeacherFileOnDiskTest, WrittenWithACopyOfThePreviousFile) {
    const data::TeacherFile first{{{"5А", "Математика", {"Иванова"}}}, {}};
    data::WriteTeacherFile(school_, first, order_);
    // The first write has nothing to copy.
    EXPECT_FALSE(folder_.Has("backup"));
    const std::string firstBytes = folder_.Read("uchitelya.txt");
    EXPECT_EQ(firstBytes, Cp1251("5А,Математика,Иванова\r\n"));
    EXPECT_EQ(data::ReadTeacherFile(school_), first);

    const data::TeacherFile second{{{"5А", "Математика", {"Петрова"}}}, {"строка"}};
    data::WriteTeacherFile(school_, second, order_);
    EXPECT_EQ(folder_.Read("uchitelya.txt"), Cp1251("5А,Математика,Петрова\r\nстрока\r\n"));
    const std::vector<data::Backup> copies = data::ListBackups(school_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].fileName, "uchitelya.txt");
    EXPECT_EQ(copies[0].className, "");  // the program's own file, not a class
    EXPECT_EQ(data::ReadBackup(school_, copies[0]), firstBytes);
}

TEST_F(TeacherFileOnDiskTest, UnstorableNameWritesNothing) {
    folder_.Write("uchitelya.txt", "old\r\n");
    const data::TeacherFile file{{{"5А", "Математика", {"\"Иванова\", И. П."}}}, {}};
    EXPECT_THROW(data::WriteTeacherFile(school_, file, order_), data::UnstorableValue);
    EXPECT_EQ(folder_.Read("uchitelya.txt"), "old\r\n");
    EXPECT_EQ(folder_.List(), "uchitelya.txt");
}

}  // namespace
