// The school's plain values: day names, the colour references, and the days, shifts and lessons
// numbered from 1 as the windows number them.
#include "data/school.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks the plain value types without touching a file. Day and At take numbers from 1 and throw
// outside their range, while the arrays beneath them count from 0. DayName differs: it answers an
// unknown number with an empty string.
TEST(SchoolTest, DayNamesMondayToSaturdayAndEmptyOtherwise) {
    EXPECT_EQ(data::DayName(1), "Понедельник");
    EXPECT_EQ(data::DayName(6), "Суббота");
    EXPECT_EQ(data::DayName(0), "");
    EXPECT_EQ(data::DayName(7), "");
}

TEST(SchoolTest, SystemColoursAreTheValuesTheColourFileHolds) {
    EXPECT_EQ(data::kButtonFace, -2147483633);
    EXPECT_EQ(data::kButtonText, -2147483630);
    EXPECT_EQ(data::kWindowText, -2147483640);
    const data::ColorPair design;
    EXPECT_EQ(design.back, data::kButtonFace);
    // The text colour is held as text, unlike the background number.
    EXPECT_EQ(design.fore, "-2147483630");
}

TEST(SchoolTest, DaysAndBellsAreNumberedFromOneAndRefuseOtherNumbers) {
    data::WeekPlan week;
    week.Day(1).startTime = "8:30";
    // Index 7 is the eighth and last lesson, hence back() below.
    week.Day(6).lessons[7] = "Труд";
    EXPECT_EQ(week.days.front().startTime, "8:30");
    EXPECT_EQ(week.days.back().lessons.back(), "Труд");
    EXPECT_THROW(week.Day(0), std::out_of_range);
    EXPECT_THROW(week.Day(7), std::out_of_range);
    week.Clear();
    EXPECT_EQ(week, data::WeekPlan{});

    data::BellTimes bells;
    bells.At(2, 8) = "20:30";
    // Shift 2, bell 8 is stored at [1][7].
    EXPECT_EQ(bells.shifts[1][7], "20:30");
    EXPECT_THROW(bells.At(3, 1), std::out_of_range);
    EXPECT_THROW(bells.At(1, 9), std::out_of_range);
    EXPECT_THROW(bells.At(1, 0), std::out_of_range);
}

}  // namespace
