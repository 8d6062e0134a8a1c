// The rooms file byte for byte: reading its four kinds of line, the lines kept, the order it is
// written in, a teacher renamed, and the file through the school folder with copies and history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/backups.h"
#include "data/class_files.h"
#include "data/file_operations.h"
#include "data/history.h"
#include "data/room_file.h"
#include "data/school_changes.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// Names of these cases have no «ё», so the order of their UTF-8 bytes is the alphabet's.
bool ByBytes(const std::string& a, const std::string& b) { return a < b; }

struct FileCase {
    const char* name;
    std::string input;  // UTF-8 text of the file as it stands
    Strings registry;
    Strings lessonList;
    std::string written;  // UTF-8 text of the file the program writes back
    size_t rules;         // lines read as rules
    size_t kept;          // lines kept as they stood
};

class RoomFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(RoomFileCases, ReadAndWrittenBack) {
    const FileCase& c = GetParam();
    const data::RoomFile file = data::ParseRoomFile(Cp1251(c.input));
    EXPECT_EQ(file.classRooms.size() + file.teacherRooms.size() + file.lessonRooms.size() +
                  file.sharedRooms.size(),
              c.rules);
    EXPECT_EQ(file.keptLines.size(), c.kept);
    const data::RoomFileOrder order{c.registry, c.lessonList, ByBytes};
    const std::string bytes = data::RoomFileBytes(file, order);
    EXPECT_EQ(bytes, Cp1251(c.written));
    // What the program wrote it reads as the same, and writes the same bytes again.
    EXPECT_EQ(data::RoomFileBytes(data::ParseRoomFile(bytes), order), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RoomFileCases,
    ::testing::Values(FileCase{"KindsInOrderThenRegistryTeachersAndLessonList",
                               "общий,Спортзал\r\n"
                               "урок,5А,Физкультура,Спортзал\r\n"
                               "урок,5А,Информатика,31\r\n"
                               "учитель,Смирнов Б. В.,22\r\n"
                               "учитель,Иванова И. П.,21\r\n"
                               "класс,6Б,14\r\n"
                               "класс,5А,12\r\n",
                               {"5А", "6Б"},
                               {"Информатика", "Физкультура"},
                               "класс,5А,12\r\n"
                               "класс,6Б,14\r\n"
                               "учитель,Иванова И. П.,21\r\n"
                               "учитель,Смирнов Б. В.,22\r\n"
                               "урок,5А,Информатика,31\r\n"
                               "урок,5А,Физкультура,Спортзал\r\n"
                               "общий,Спортзал\r\n",
                               7,
                               0},
                      FileCase{"UnreadableLinesKeptAtTheEnd",
                               "кабинет,5А,12\r\n"   // unknown kind
                               "класс,5А\r\n"        // too few values
                               "класс,5А,12,13\r\n"  // too many
                               "класс,,12\r\n"       // no class
                               "класс,6Б,\r\n"       // no room
                               "класс,6Б,1\t2\r\n"   // a control character in the room
                               "класс,7В,12\r\n"     // read
                               "класс,7В,13\r\n"     // a second room for one class
                               "\r\n"                // an empty line
                               "общий,Спортзал\r\nобщий,Спортзал\r\n",  // a shared room given twice
                               {"7В"},
                               {},
                               "класс,7В,12\r\n"
                               "общий,Спортзал\r\n"
                               "кабинет,5А,12\r\n"
                               "класс,5А\r\n"
                               "класс,5А,12,13\r\n"
                               "класс,,12\r\n"
                               "класс,6Б,\r\n"
                               "класс,6Б,1\t2\r\n"
                               "класс,7В,13\r\n"
                               "\r\n"
                               "общий,Спортзал\r\n",
                               2,
                               9},
                      FileCase{"ClassesOutsideTheRegistryAfterItsAndOtherLessonsByTheAlphabet",
                               "урок,9Г,Химия,40\r\n"
                               "урок,5А,Физика,33\r\n"
                               "урок,5А,Астрономия,34\r\n"
                               "урок,5А,Алгебра,35\r\n"
                               "класс,9Г,41\r\n"
                               "класс,8В,42\r\n",
                               {"5А"},
                               {"Алгебра"},
                               "класс,9Г,41\r\n"
                               "класс,8В,42\r\n"
                               "урок,5А,Алгебра,35\r\n"
                               "урок,5А,Астрономия,34\r\n"
                               "урок,5А,Физика,33\r\n"
                               "урок,9Г,Химия,40\r\n",
                               6,
                               0},
                      FileCase{"NamesWithCommasQuotedAndLineEndsOfAnyKind",
                               "учитель,\"Петрова, А. А.\",\"21, левое крыло\"\nкласс,5А,12\r",
                               {"5А"},
                               {},
                               "класс,5А,12\r\n"
                               "учитель,\"Петрова, А. А.\",\"21, левое крыло\"\r\n",
                               2,
                               0},
                      FileCase{"EmptyFile", "", {}, {}, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomFileTest, RoomNames) {
    for (const char* good : {"21", "21а", "Спортзал", "Актовый зал", "Кабинет, левое крыло"})
        EXPECT_TRUE(data::IsRoomName(good)) << good;
    for (const char* bad : {"", " 21", "21 ", "2\t1", "\x01", "\"21\", левое"})
        EXPECT_FALSE(data::IsRoomName(bad)) << bad;
}

TEST(RoomFileTest, ManyLinesAndAFileTooLarge) {
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "класс,К" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    const data::RoomFile file = data::ParseRoomFile(Cp1251(many));
    EXPECT_EQ(file.classRooms.size(), 10000u);
    EXPECT_TRUE(file.keptLines.empty());
    // A file of nothing but line ends is refused before it takes memory many times its size.
    const std::string endless(data::kMaxListValues + 1, '\n');
    try {
        data::ParseRoomFile(endless);
        FAIL() << "a file of more lines than a list holds was read";
    } catch (const data::FileError& error) {
        EXPECT_EQ(error.fileName(), data::kRoomFile);
        EXPECT_EQ(error.failure(), data::FileFailure::TooLarge);
    }
}

TEST(RoomFileTest, RenamingATeacher) {
    data::RoomFile file;
    file.teacherRooms = {{"Иванова И. П.", "21"}, {"Смирнов Б. В.", "22"}};
    EXPECT_TRUE(data::RenameTeacherInRooms(file, "Иванова И. П.", "Иванова-Петрова И. П."));
    EXPECT_EQ(file.teacherRooms[0], (data::TeacherRoom{"Иванова-Петрова И. П.", "21"}));
    EXPECT_FALSE(data::RenameTeacherInRooms(file, "Никто", "Кто-то"));
    // Renamed to a teacher who has a room: that teacher's room stays, the other line goes.
    EXPECT_TRUE(data::RenameTeacherInRooms(file, "Смирнов Б. В.", "Иванова-Петрова И. П."));
    ASSERT_EQ(file.teacherRooms.size(), 1u);
    EXPECT_EQ(file.teacherRooms[0].room, "21");
}

class RoomFolderTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    data::SchoolFolder school_{temp_.path()};
    const data::RoomFileOrder order_{{"5А"}, {}, ByBytes};
};

TEST_F(RoomFolderTest, MissingFileIsNoRooms) {
    EXPECT_FALSE(data::ReadRoomFile(school_).has_value());
}

TEST_F(RoomFolderTest, SavedAsOneChangeThatUndoes) {
    data::RoomFile first;
    first.classRooms = {{"5А", "12"}};
    static_cast<void>(data::SaveRooms(school_, first, order_));
    EXPECT_EQ(data::ReadFileBytes(school_, data::kRoomFile), Cp1251("класс,5А,12\r\n"));
    data::RoomFile second = first;
    second.sharedRooms = {"Спортзал"};
    static_cast<void>(data::SaveRooms(school_, second, order_));
    EXPECT_EQ(*data::ReadRoomFile(school_), second);

    const std::vector<data::HistoryEntry> history = data::ReadHistory(school_);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].what, "Изменены кабинеты");
    ASSERT_EQ(history[1].files.size(), 1u);
    EXPECT_EQ(history[1].files[0].fileName, data::kRoomFile);
    static_cast<void>(data::UndoChange(school_, history[1]));
    EXPECT_EQ(data::ReadFileBytes(school_, data::kRoomFile), Cp1251("класс,5А,12\r\n"));
}

TEST_F(RoomFolderTest, TeacherRenamedInTheRoomsFileInTheSameChange) {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "12"}};
    rooms.teacherRooms = {{"Иванова", "21"}};
    static_cast<void>(data::SaveRooms(school_, rooms, order_));
    const data::TeacherFile teachers{{{"5А", "Алгебра", {"Иванова И. П."}}}, {}};
    const data::TeacherFileOrder order{{"5А"}, {}, ByBytes};
    static_cast<void>(data::SaveTeachers(school_, teachers, order, {{"Иванова", "Иванова И. П."}}));
    EXPECT_EQ(data::ReadFileBytes(school_, data::kRoomFile),
              Cp1251("класс,5А,12\r\nучитель,Иванова И. П.,21\r\n"));
    const std::vector<data::HistoryEntry> history = data::ReadHistory(school_);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].what, "Изменены учителя");
    ASSERT_EQ(history[1].files.size(), 2u);
    EXPECT_EQ(history[1].files[1].fileName, data::kRoomFile);
    // One undo takes both back.
    static_cast<void>(data::UndoChange(school_, history[1]));
    EXPECT_EQ(data::ReadRoomFile(school_)->teacherRooms[0].teacher, "Иванова");
    EXPECT_FALSE(data::ReadTeacherFile(school_).has_value());
    // A rename of a teacher with no room leaves the rooms file alone.
    static_cast<void>(data::SaveTeachers(school_, teachers, order, {{"Петров", "Петров П. П."}}));
    EXPECT_EQ(data::ReadHistory(school_).back().files.size(), 1u);
}

TEST_F(RoomFolderTest, NameNoClassCanTake) {
    EXPECT_EQ(data::CheckClassName("kabinety"), data::ClassNameProblem::ProgramFile);
    EXPECT_EQ(data::CheckClassName("Kabinety"), data::ClassNameProblem::ProgramFile);
    EXPECT_TRUE(data::KeepsBackups(data::kRoomFile));
}

TEST_F(RoomFolderTest, UnstorableNameWritesNothing) {
    data::RoomFile file;
    file.classRooms = {{"5А", "Зал «Ω»"}};
    EXPECT_THROW(static_cast<void>(data::SaveRooms(school_, file, order_)), data::UnstorableValue);
    EXPECT_FALSE(data::ReadRoomFile(school_).has_value());
    EXPECT_TRUE(data::ReadHistory(school_).empty());
}

}  // namespace
