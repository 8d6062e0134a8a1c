#include "week/sanitary_norms.h"

#include <array>

namespace week {
namespace {

// The hygienic standards of the learning environment (approved 28 January 2021, No. 2): table
// 6.6 gives the most lessons a day and a week. The same daily maxima stand in the sanitary rules
// below, point 3.4.16.
constexpr NormSource kTable6_6 = {"СанПиН 1.2.3685-21, табл. 6.6", "СанПиН 1.2.3685-21",
                                  "1 марта 2021 г.", "1 марта 2027 г."};
// The sanitary rules for schools (approved 28 September 2020, No. 28), point 3.4.16: the shift
// of grades 1, 5, 9 and 11, and the earliest start of lessons.
constexpr NormSource kPoint3_4_16 = {"СП 2.4.3648-20, п. 3.4.16", "СП 2.4.3648-20",
                                     "1 января 2021 г.", "1 января 2027 г."};

constexpr std::array kNorms = {
    Norm{NormKind::LessonsPerDay, 1, 1, 4, 5, kTable6_6},
    Norm{NormKind::LessonsPerDay, 2, 4, 5, 6, kTable6_6},
    Norm{NormKind::LessonsPerDay, 5, 6, 6, 0, kTable6_6},
    Norm{NormKind::LessonsPerDay, 7, 11, 7, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 2, 4, 26, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 5, 5, 32, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 6, 6, 33, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 7, 7, 35, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 8, 9, 36, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 10, 11, 37, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 1, 1, 21, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 2, 4, 23, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 5, 5, 29, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 6, 6, 30, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 7, 7, 32, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 8, 9, 33, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 10, 11, 34, 0, kTable6_6},
    Norm{NormKind::NoSaturday, 1, 1, 0, 0, kTable6_6},
    Norm{NormKind::FirstShift, 1, 1, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 5, 5, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 9, 9, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 11, 11, 0, 0, kPoint3_4_16},
    Norm{NormKind::EarliestStart, 0, 0, 8 * 60, 0, kPoint3_4_16},
};

}  // namespace

std::span<const Norm> SanitaryNorms() { return kNorms; }

}  // namespace week
