// Rooms over the classes' weeks: the room of a lesson by each kind of rule and their order, two
// classes in one room at the edges of overlapping, the rooms free at a lesson, each room's week,
// and the rooms on the pages and in the check.
#include "week/rooms.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/bell_times.h"
#include "tests/support/class_file_values.h"
#include "week/school_check.h"
#include "week/school_grid.h"

namespace {

using Strings = std::vector<std::string>;

using testing_support::Bells;

// A school of two shifts; the second shift starts while the first is still at lessons.
const data::BellTimes kBells =
    Bells({"8:30", "9:25", "10:20", "11:20", "12:15", "13:10", "14:10", "15:00"},
          {"13:30", "14:25", "15:20", "16:15", "17:10", "18:00", "18:50", "19:40"});

struct Day {
    const char* start;
    Strings lessons;
};

// The page of a class whose week is the given days from Monday on.
week::ClassSheet Sheet(const std::string& name, const std::vector<Day>& days,
                       const data::BellTimes& bells = kBells) {
    std::vector<std::string> values;
    for (const Day& day : days) {
        values.push_back(day.start);
        values.push_back(data::CountText(static_cast<unsigned>(day.lessons.size())));
        values.insert(values.end(), day.lessons.begin(), day.lessons.end());
    }
    return week::MakeClassSheet(name, testing_support::WeekOf(values), bells);
}

const data::TeacherFile kTeachers{{{"5А", "Английский язык", {"Петрова А. А.", "Смирнов Б. В."}},
                                   {"5А", "Математика", {"Иванова И. П."}},
                                   {"5А", "Физкультура", {"Козлов Д. Е."}},
                                   {"6Б", "Английский язык", {"Петрова А. А.", "Орлова Е. Ж."}},
                                   {"6Б", "История", {"Лебедев В. Г."}},
                                   {"7В", "Немецкий язык", {"Орлова Е. Ж.", "Петрова А. А."}}},
                                  {}};

data::RoomFile Rooms() {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "12"}, {"6Б", "14"}, {"7В", "15"}};
    rooms.teacherRooms = {{"Иванова И. П.", "21"}, {"Петрова А. А.", "31"}};
    rooms.lessonRooms = {{"5А", "Физкультура", "Спортзал"},
                         {"6Б", "Английский язык", "Актовый зал"}};
    rooms.sharedRooms = {"Спортзал"};
    return rooms;
}

TEST(RoomsTest, RoomOfALessonByTheFirstRuleThatApplies) {
    const data::RoomFile rooms = Rooms();
    const week::RoomTable table(rooms, &kTeachers);
    struct Case {
        const char* className;
        const char* lesson;
        std::vector<week::LessonPlace> places;
    };
    const Case cases[] = {
        // The lesson's own room, over its teacher's room and the class's.
        {"5А", "Физкультура", {{"Спортзал", {"Козлов Д. Е."}}}},
        // A lesson's room holds both groups, over their teachers' rooms.
        {"6Б", "Английский язык", {{"Актовый зал", {"Петрова А. А.", "Орлова Е. Ж."}}}},
        // The teacher's room, over the class's.
        {"5А", "Математика", {{"21", {"Иванова И. П."}}}},
        // Two groups: one in its teacher's room, the other, whose teacher has none, in the
        // class's room.
        {"5А", "Английский язык", {{"31", {"Петрова А. А."}}, {"12", {"Смирнов Б. В."}}}},
        // The first group's teacher has no room, the second's has: the class's room first.
        {"7В", "Немецкий язык", {{"15", {"Орлова Е. Ж."}}, {"31", {"Петрова А. А."}}}},
        // No teacher's room: the class's room.
        {"6Б", "История", {{"14", {"Лебедев В. Г."}}}},
        {"6Б", "Черчение", {{"14", {}}}},
        // No rule at all: no room.
        {"8Г", "Математика", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.lesson);
        EXPECT_EQ(table.Of(c.className, c.lesson), c.places);
        // The quicker look-up of the check and the pages finds the same rooms in the same order.
        std::vector<std::string_view> rooms;
        table.RoomsOf(c.className, c.lesson, rooms);
        std::vector<std::string_view> expected;
        for (const week::LessonPlace& place : c.places) expected.push_back(place.room);
        EXPECT_EQ(rooms, expected);
    }
    EXPECT_TRUE(table.IsShared("Спортзал"));
    EXPECT_FALSE(table.IsShared("12"));
    EXPECT_EQ(table.Rooms({}), (Strings{"12", "14", "15", "21", "31", "Актовый зал", "Спортзал"}));
}

TEST(RoomsTest, RoomsShownAndOrdered) {
    EXPECT_EQ(week::RoomShown("21"), "каб. 21");
    EXPECT_EQ(week::RoomShown("21а"), "каб. 21а");
    EXPECT_EQ(week::RoomShown("Спортзал"), "Спортзал");
    EXPECT_EQ(week::RoomTitle("21"), "Кабинет 21");
    EXPECT_EQ(week::RoomTitle("Спортзал"), "Спортзал");
    Strings rooms = {"Спортзал", "101", "9", "21б", "21а", "Актовый зал", "21"};
    std::stable_sort(rooms.begin(), rooms.end(), [](const std::string& a, const std::string& b) {
        return week::RoomLess(a, b, {});
    });
    EXPECT_EQ(rooms, (Strings{"9", "21", "21а", "21б", "101", "Актовый зал", "Спортзал"}));
}

// Two classes with one lesson each on Monday, both rooms' lessons; whether they collide.
struct CollisionCase {
    const char* name;
    week::ClassSheet first;
    week::ClassSheet second;
    data::RoomFile rooms;
    size_t collisions;
};

data::RoomFile ClassRooms(std::initializer_list<data::ClassRoom> classes, Strings shared = {}) {
    data::RoomFile rooms;
    rooms.classRooms = classes;
    rooms.sharedRooms = std::move(shared);
    return rooms;
}

class RoomCollisionCases : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(RoomCollisionCases, Found) {
    const CollisionCase& c = GetParam();
    const auto collisions = week::CheckRooms({c.first, c.second}, c.rooms, &kTeachers);
    EXPECT_EQ(collisions.size(), c.collisions);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RoomCollisionCases,
    ::testing::Values(
        CollisionCase{"SameLessonSameRoom", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"8:30", {"Физика"}}}), ClassRooms({{"5А", "21"}, {"6Б", "21"}}),
                      1},
        CollisionCase{"OtherRooms", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"8:30", {"Физика"}}}), ClassRooms({{"5А", "21"}, {"6Б", "22"}}),
                      0},
        // 8:30 and 9:15: the first lesson ends as the second begins.
        CollisionCase{"TouchingLessons", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"9:15", {"Физика"}}}, Bells({"9:15"}, {})),
                      ClassRooms({{"5А", "21"}, {"6Б", "21"}}), 0},
        CollisionCase{"OneMinuteOver", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"9:14", {"Физика"}}}, Bells({"9:14"}, {})),
                      ClassRooms({{"5А", "21"}, {"6Б", "21"}}), 1},
        // The second shift's first lesson at 13:30 meets the first shift's sixth at 13:10.
        CollisionCase{
            "TheOtherShift", Sheet("5А", {{"8:30", {"А", "Б", "В", "Г", "Д", "Алгебра"}}}),
            Sheet("6Б", {{"13:30", {"Физика"}}}), ClassRooms({{"5А", "21"}, {"6Б", "21"}}), 1},
        CollisionCase{"SharedRoom", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"8:30", {"Физика"}}}),
                      ClassRooms({{"5А", "Спортзал"}, {"6Б", "Спортзал"}}, {"Спортзал"}), 0},
        CollisionCase{"OtherDays", Sheet("5А", {{"8:30", {"Алгебра"}}}),
                      Sheet("6Б", {{"", {}}, {"8:30", {"Физика"}}}),
                      ClassRooms({{"5А", "21"}, {"6Б", "21"}}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomsTest, TwoGroupsOfOneClassInTwoRooms) {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "12"}, {"7В", "12"}, {"8Г", "31"}};
    rooms.teacherRooms = {{"Петрова А. А.", "31"}};
    // 5А's English in two groups: one in 31 (Петрова), the other in the class's 12.
    const auto sheets = std::vector<week::ClassSheet>{Sheet("5А", {{"8:30", {"Английский язык"}}}),
                                                      Sheet("7В", {{"8:30", {"Черчение"}}}),
                                                      Sheet("8Г", {{"8:30", {"Музыка"}}})};
    const auto collisions = week::CheckRooms(sheets, rooms, &kTeachers);
    // The groups do not collide with each other, but each with the class in its room.
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_EQ(collisions[0].room, "12");
    EXPECT_EQ(collisions[0].first.className, "5А");
    EXPECT_EQ(collisions[0].second.className, "7В");
    EXPECT_EQ(collisions[1].room, "31");
    EXPECT_EQ(collisions[1].second.className, "8Г");
}

TEST(RoomsTest, CollisionInTheCheckWithBothLessons) {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "21"}, {"6Б", "21"}};
    const std::vector<week::ClassSheet> sheets = {
        Sheet("5А", {{"", {}}, {"9:25", {"Математика"}}}),
        Sheet("6Б", {{"", {}}, {"8:30", {"Химия", "Физика"}}})};
    week::CheckOptions options;
    options.date = {2026, 1, 15};
    const week::SchoolCheck check = week::CheckSchool(sheets, kBells, options, std::nullopt, rooms);
    std::vector<week::Finding> found;
    for (const week::Finding& finding : check.findings) {
        if (finding.text.starts_with("Кабинет")) found.push_back(finding);
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Кабинет 21, вторник 9:25: 5А (Математика) и 6Б (Физика).");
    EXPECT_EQ(found[0].kind, week::FindingKind::Problem);
    EXPECT_EQ(found[0].className, "5А");
    EXPECT_EQ(found[0].cells, (std::vector<week::FindingCell>{{"5А", 2, 1}, {"6Б", 2, 2}}));
    // A longer lesson makes touching lessons overlap: 8:30 Химия and 9:25 Математика.
    options.lessonMinutes = 60;
    const week::SchoolCheck longer =
        week::CheckSchool(sheets, kBells, options, std::nullopt, rooms);
    auto inRooms = [](const week::SchoolCheck& c) {
        return std::count_if(c.findings.begin(), c.findings.end(),
                             [](const week::Finding& f) { return f.text.starts_with("Кабинет"); });
    };
    EXPECT_EQ(inRooms(longer), inRooms(check) + 1);
}

TEST(RoomsTest, RoomWeeksAndFreeRooms) {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "12"}, {"6Б", "14"}};
    rooms.teacherRooms = {{"Иванова И. П.", "21"}};
    rooms.sharedRooms = {"Спортзал"};
    const std::vector<week::ClassSheet> sheets = {
        Sheet("5А", {{"8:30", {"Математика", "Чтение", "Математика"}}}),
        Sheet("6Б", {{"9:25", {"История"}}})};
    const std::vector<week::RoomWeek> weeks = week::RoomWeeks(sheets, rooms, &kTeachers, {});
    ASSERT_EQ(weeks.size(), 4u);
    EXPECT_EQ(weeks[0].room, "12");
    EXPECT_EQ(weeks[2].heading, "Кабинет 21");
    Strings monday;
    for (const week::TeacherWeekLine& line : weeks[2].days[0]) monday.push_back(line.text);
    EXPECT_EQ(monday, (Strings{"8:30 5А Математика (Иванова И. П.)",
                               "10:20 5А Математика (Иванова И. П.)"}));

    auto freeNames = [&](int day, int shift, int lesson) {
        Strings names;
        for (const week::FreeRoom& room : week::FreeRooms(weeks, kBells, day, shift, lesson))
            names.push_back(room.room);
        return names;
    };
    // Monday, lesson 2 (9:25): 5А reads in 12, 6Б is in 14, 21 is free between two lessons.
    EXPECT_EQ(freeNames(1, 1, 2), (Strings{"21", "Спортзал"}));
    EXPECT_EQ(freeNames(1, 1, 1), (Strings{"12", "14", "Спортзал"}));
    // Tuesday: every room.
    EXPECT_EQ(freeNames(2, 1, 1), (Strings{"12", "14", "21", "Спортзал"}));
    // The second shift at 13:30: everyone has gone.
    EXPECT_EQ(freeNames(1, 2, 1).size(), 4u);
    const auto free = week::FreeRooms(weeks, kBells, 1, 1, 2);
    ASSERT_EQ(free[0].lessons.size(), 2u);  // 21's other lessons that day
    EXPECT_TRUE(week::FreeRooms(weeks, kBells, 7, 1, 1).empty());
}

TEST(RoomsTest, RoomsOnThePagesAndTheGrid) {
    data::RoomFile rooms;
    rooms.classRooms = {{"5А", "21"}};
    rooms.teacherRooms = {{"Петрова А. А.", "Лингафонный"}};
    std::vector<week::ClassSheet> sheets = {Sheet("5А", {{"8:30", {"Алгебра", "Английский язык"}}}),
                                            Sheet("7В", {{"8:30", {"Алгебра"}}})};
    const std::vector<week::ClassSheet> without = sheets;
    week::PutRooms(sheets, rooms, &kTeachers);
    EXPECT_EQ(week::GridCellText(sheets[0], {1, 1}, false), "Алгебра, каб. 21");
    EXPECT_EQ(week::GridCellText(sheets[0], {1, 2}, true),
              "9:25 Английский язык, Лингафонный, каб. 21");
    // A class no rule places shows as it did, and so does every page without rooms.
    EXPECT_EQ(week::GridCellText(sheets[1], {1, 1}, true), "8:30 Алгебра");
    EXPECT_EQ(week::GridCellText(without[0], {1, 1}, true), "8:30 Алгебра");
}

}  // namespace
