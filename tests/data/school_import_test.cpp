// The import as one change of the school: every class file, the registry, the lesson list and
// the teachers written, one entry in the history, and one undo that takes all of it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_operations.h"
#include "data/school_changes.h"
#include "data/text_codec.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

TEST(SchoolImportTest, OneChangeAndOneUndo) {
    testing_support::TempFolder temp;
    const data::SchoolFolder school(temp.path());
    temp.Write(data::kRegistryFile, Cp1251("5А\r\n"));
    temp.Write("5А.txt", Cp1251("8:30\r\n 1\r\nЧтение\r\n"));
    temp.Write(data::kLessonFile, Cp1251("Чтение\r\n"));

    data::SchoolImport import;
    import.fileName = "школа.csv";
    data::WeekPlan a5, b6;
    a5.Day(1) = {"9:25", " 1", {"Алгебра"}};
    b6.Day(2) = {"8:30", " 2", {"Физика", " "}};
    import.classes = {{"5А", a5}, { "6Б", b6 }};
    import.lessons = std::vector<std::string>{"Алгебра", "Физика", "Чтение"};
    import.teachers = data::TeacherFile{{{ "6Б", "Физика", { "Петров П. П." } }}, {}};
    import.russianLess = [](const std::string& a, const std::string& b) { return a < b;
};
static_cast<void>(data::ImportSchool(school, import));

EXPECT_EQ(data::ReadFileBytes(school, "5А.txt"), Cp1251("9:25\r\n 1\r\nАлгебра\r\n"));
EXPECT_EQ(data::ReadFileBytes(school, "6Б.txt"),
          Cp1251("\r\n 0\r\n8:30\r\n 2\r\nФизика\r\n\" \"\r\n"));
EXPECT_EQ(data::ReadRegistry(school), (std::vector<std::string>{"5А", "", "6Б"}));
EXPECT_EQ(data::ReadFileBytes(school, data::kTeacherFile), Cp1251("6Б,Физика,Петров П. П.\r\n"));
const std::vector<data::HistoryEntry> history = data::ReadHistory(school);
ASSERT_EQ(history.size(), 1u);
EXPECT_EQ(history[0].what, "Импорт из «школа.csv»: классов 2");
EXPECT_EQ(history[0].files.size(), 5u);

static_cast<void>(data::UndoChange(school, history[0]));
EXPECT_EQ(data::ReadFileBytes(school, "5А.txt"), Cp1251("8:30\r\n 1\r\nЧтение\r\n"));
EXPECT_EQ(data::ReadFileBytes(school, data::kRegistryFile), Cp1251("5А\r\n"));
EXPECT_EQ(data::ReadFileBytes(school, data::kLessonFile), Cp1251("Чтение\r\n"));
EXPECT_FALSE(data::ReadTeacherFile(school).has_value());
EXPECT_THROW(data::ReadFileBytes(school, "6Б.txt"), data::FileError);
}  // namespace

}  // namespace
