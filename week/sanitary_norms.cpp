#include "week/sanitary_norms.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <unordered_map>

#include "week/text_case.h"

namespace week {
namespace {

// The hygienic standards of the learning environment (approved 28 January 2021, No. 2): table
// 6.6 gives the most lessons a day and a week, tables 6.9 to 6.11 the points of difficulty of
// the subjects. In force until 1 March 2027.
constexpr NormDocument kStandards = {"СанПиН 1.2.3685-21", {2021, 3, 1}, {2027, 3, 1}};
// The sanitary rules for schools (approved 28 September 2020, No. 28), point 3.4.16: the shifts,
// the start and the end of lessons, the breaks, grade 1's lessons by the month. Replaced by the
// rules below from 1 September 2026.
constexpr NormDocument kRules2020 = {"СП 2.4.3648-20", {2021, 1, 1}, {2026, 9, 1}};
// The sanitary rules that replace them (approved 2 June 2026, No. 19), in force until 1 September
// 2032. No text of them could be read to confirm the numbers of their points, so they are cited
// without one.
constexpr NormDocument kRules2026 = {"СП 2.4.2.4283-26", {2026, 9, 1}, {2032, 9, 1}};

constexpr NormSource kTable6_6 = {&kStandards, "табл. 6.6"};
constexpr NormSource kTable6_9 = {&kStandards, "табл. 6.9"};
constexpr NormSource kTable6_10 = {&kStandards, "табл. 6.10"};
constexpr NormSource kTable6_11 = {&kStandards, "табл. 6.11"};
constexpr NormSource kPoint3_4_16 = {&kRules2020, "п. 3.4.16"};
constexpr NormSource kRules2026Source = {&kRules2026, ""};

constexpr int kMinutes8 = 8 * 60;
constexpr int kMinutes19 = 19 * 60;

constexpr std::array kNorms = {
    // Grade 1 by the month: 3 lessons in September and October and 4 in November and December
    // (the rules' stepped start of the year), then 4 with one day of 5 that holds physical
    // education (table 6.6), June to August as January to May.
    Norm{NormKind::LessonsPerDay, 1, 1, 9, 10, 3, 0, kPoint3_4_16},
    Norm{NormKind::LessonsPerDay, 1, 1, 9, 10, 3, 0, kRules2026Source},
    Norm{NormKind::LessonsPerDay, 1, 1, 11, 12, 4, 0, kPoint3_4_16},
    Norm{NormKind::LessonsPerDay, 1, 1, 11, 12, 4, 0, kRules2026Source},
    Norm{NormKind::LessonsPerDay, 1, 1, 1, 8, 4, 5, kTable6_6},
    Norm{NormKind::LessonsPerDay, 2, 4, 0, 0, 5, 6, kTable6_6},
    Norm{NormKind::LessonsPerDay, 5, 6, 0, 0, 6, 0, kTable6_6},
    Norm{NormKind::LessonsPerDay, 7, 11, 0, 0, 7, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 2, 4, 0, 0, 26, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 5, 5, 0, 0, 32, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 6, 6, 0, 0, 33, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 7, 7, 0, 0, 35, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 8, 9, 0, 0, 36, 0, kTable6_6},
    Norm{NormKind::LessonsPerSixDayWeek, 10, 11, 0, 0, 37, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 1, 1, 0, 0, 21, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 2, 4, 0, 0, 23, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 5, 5, 0, 0, 29, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 6, 6, 0, 0, 30, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 7, 7, 0, 0, 32, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 8, 9, 0, 0, 33, 0, kTable6_6},
    Norm{NormKind::LessonsPerFiveDayWeek, 10, 11, 0, 0, 34, 0, kTable6_6},
    Norm{NormKind::NoSaturday, 1, 1, 0, 0, 0, 0, kTable6_6},
    // The first shift: grades 1, 5, 9 and 11 by the rules of 2020, grade 10 with them from 2026.
    Norm{NormKind::FirstShift, 1, 1, 0, 0, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 5, 5, 0, 0, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 9, 9, 0, 0, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 11, 11, 0, 0, 0, 0, kPoint3_4_16},
    Norm{NormKind::FirstShift, 1, 1, 0, 0, 0, 0, kRules2026Source},
    Norm{NormKind::FirstShift, 5, 5, 0, 0, 0, 0, kRules2026Source},
    Norm{NormKind::FirstShift, 9, 11, 0, 0, 0, 0, kRules2026Source},
    Norm{NormKind::EarliestStart, 0, 0, 0, 0, kMinutes8, 0, kPoint3_4_16},
    Norm{NormKind::EarliestStart, 0, 0, 0, 0, kMinutes8, 0, kRules2026Source},
    Norm{NormKind::LatestEnd, 0, 0, 0, 0, kMinutes19, 0, kPoint3_4_16},
    Norm{NormKind::LatestEnd, 0, 0, 0, 0, kMinutes19, 0, kRules2026Source},
    Norm{NormKind::ShortestBreak, 0, 0, 0, 0, 10, 0, kPoint3_4_16},
    Norm{NormKind::ShortestBreak, 0, 0, 0, 0, 10, 0, kRules2026Source},
    Norm{NormKind::BigBreak, 0, 0, 0, 0, 20, 30, kPoint3_4_16},
    Norm{NormKind::BigBreak, 0, 0, 0, 0, 20, 30, kRules2026Source},
    // The main subjects of grades 1 to 4 on the second and third lessons, of grades 5 to 11 on
    // the second to the fourth.
    Norm{NormKind::DifficultySpread, 1, 4, 0, 0, 2, 3, kTable6_9},
    Norm{NormKind::DifficultySpread, 5, 9, 0, 0, 2, 4, kTable6_10},
    Norm{NormKind::DifficultySpread, 10, 11, 0, 0, 2, 4, kTable6_11},
};

bool Binds(const Norm& norm, std::optional<int> grade, int month) {
    if (norm.firstGrade != 0 && !(grade && *grade >= norm.firstGrade && *grade <= norm.lastGrade))
        return false;
    if (norm.firstMonth == 0) return true;
    if (norm.firstMonth <= norm.lastMonth)
        return month >= norm.firstMonth && month <= norm.lastMonth;
    return month >= norm.firstMonth || month <= norm.lastMonth;
}

std::chrono::sys_days DaysOf(const CalendarDate& date) {
    return std::chrono::sys_days(std::chrono::year(date.year) /
                                 std::chrono::month(static_cast<unsigned>(date.month)) /
                                 std::chrono::day(static_cast<unsigned>(date.day)));
}

CalendarDate DateOf(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd(days);
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The points of difficulty of a subject by grade, 1..11 (index 0 unused), 0 for none; and the
// names it goes by in the schools' lesson lists, folded for look-ups. The points of grades 1-4
// are table 6.9's, of grades 5-9 table 6.10's; table 6.11's (grades 10-11) could not be read.
struct Subject {
    std::array<int, 12> points;
    std::array<const char*, 6> names;
};

// Table 6.9 names the subjects of grades 1-4 together: «Русский (национальный, иностранный
// язык)» 7, «Природоведение, информатика» 6, «Русская (национальная) литература» 5, «История (4
// классов)» 4, «Рисование и музыка» 3, «Труд» 2, «Физическая культура» 1. «Окружающий мир» is
// the primary grades' nature study, «Литературное чтение» their literature, «Технология» their
// handicraft; «Обществознание» is table 6.10's «Граждановедение».
const std::array<Subject, 25> kSubjects = {{
    {{0, 8, 8, 8, 8, 10, 13, 0, 0, 0, 0, 0}, {"математика"}},
    {{0, 7, 7, 7, 7, 8, 12, 11, 7, 6, 0, 0}, {"русскийязык", "русский"}},
    {{0, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0}, {"роднойязык", "роднойрусскийязык", "национальныйязык"}},
    {{0, 7, 7, 7, 7, 9, 11, 10, 8, 9, 0, 0},
     {"иностранныйязык", "английскийязык", "немецкийязык", "французскийязык", "китайскийязык",
      "испанскийязык"}},
    {{0, 6, 6, 6, 6, 7, 8, 0, 0, 0, 0, 0}, {"природоведение", "окружающиймир"}},
    {{0, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0}, {"информатика"}},
    {{0, 5, 5, 5, 5, 4, 6, 4, 4, 7, 0, 0},
     {"литература", "литературноечтение", "чтение", "русскаялитература"}},
    {{0, 0, 0, 0, 4, 5, 8, 6, 8, 10, 0, 0}, {"история", "историяроссии", "всеобщаяистория"}},
    {{0, 3, 3, 3, 3, 3, 3, 1, 3, 0, 0, 0}, {"изо", "изобразительноеискусство", "рисование"}},
    {{0, 3, 3, 3, 3, 2, 1, 1, 1, 0, 0, 0}, {"музыка"}},
    {{0, 2, 2, 2, 2, 4, 3, 2, 1, 4, 0, 0}, {"труд", "технология", "трудтехнология"}},
    {{0, 1, 1, 1, 1, 3, 4, 2, 2, 2, 0, 0},
     {"физическаякультура", "физкультура", "физра", "адаптивнаяфизическаякультура"}},
    {{0, 0, 0, 0, 0, 0, 0, 13, 10, 12, 0, 0}, {"химия"}},
    {{0, 0, 0, 0, 0, 0, 0, 12, 10, 8, 0, 0}, {"геометрия"}},
    {{0, 0, 0, 0, 0, 0, 0, 8, 9, 13, 0, 0}, {"физика"}},
    {{0, 0, 0, 0, 0, 0, 0, 10, 9, 7, 0, 0}, {"алгебра"}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0}, {"экономика"}},
    {{0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 0, 0}, {"черчение"}},
    {{0, 0, 0, 0, 0, 0, 0, 8, 5, 5, 0, 0}, {"мхк", "мироваяхудожественнаякультура"}},
    {{0, 0, 0, 0, 0, 10, 8, 7, 7, 7, 0, 0}, {"биология"}},
    {{0, 0, 0, 0, 0, 7, 9, 5, 5, 0, 0, 0}, {"краеведение"}},
    {{0, 0, 0, 0, 0, 0, 7, 6, 6, 5, 0, 0}, {"география"}},
    {{0, 0, 0, 0, 0, 6, 9, 9, 5, 0, 0, 0}, {"граждановедение", "обществознание"}},
    {{0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 0}, {"ритмика"}},
    {{0, 0, 0, 0, 0, 3, 3, 3, 6, 1, 0, 0}, {"экология"}},
}};

constexpr size_t kSportRow = 11;

// The lessons outside the count of lessons a day and a week: the extracurricular hours schools
// put into the week.
constexpr const char* kExtracurricular[] = {"разговорыоважном", "россиямоигоризонты",
                                            "внеурочнаядеятельность", "классныйчас"};

const std::unordered_map<std::string, SubjectFacts>& KnownNames() {
    static const auto* known = [] {
        auto* names = new std::unordered_map<std::string, SubjectFacts>;
        for (size_t row = 0; row < kSubjects.size(); ++row) {
            for (const char* name : kSubjects[row].names) {
                if (name == nullptr) continue;
                SubjectFacts& facts = (*names)[FoldedName(name)];
                facts.subject = static_cast<int>(row);
                facts.sport = row == kSportRow;
            }
        }
        for (const char* name : kExtracurricular) (*names)[name].extracurricular = true;
        return names;
    }();
    return *known;
}

const char* const kMonthsOf[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                 "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    text = Trimmed(text);
    int parts[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    size_t part = 0;
    for (char c : text) {
        if (c == '.') {
            if (++part > 2) return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9' || digits[part] >= 4) return std::nullopt;
        parts[part] = parts[part] * 10 + (c - '0');
        ++digits[part];
    }
    if (part != 2 || digits[0] == 0 || digits[0] > 2 || digits[1] == 0 || digits[1] > 2 ||
        digits[2] != 4)
        return std::nullopt;
    const CalendarDate date{parts[2], parts[1], parts[0]};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.year < 1900) return std::nullopt;
    const std::chrono::year_month_day ymd(std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day)));
    if (!ymd.ok()) return std::nullopt;
    return date;
}

CalendarDate CalendarDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDate CalendarDate::Plus(int days) const {
    return DateOf(DaysOf(*this) + std::chrono::days(days));
}

std::string CalendarDate::Text() const {
    if (month < 1 || month > 12) return {};
    return std::to_string(day) + " " + kMonthsOf[month - 1] + " " + std::to_string(year) + " г.";
}

std::string CalendarDate::Digits() const {
    auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return two(day) + "." + two(month) + "." + std::to_string(year);
}

std::span<const Norm> SanitaryNorms() { return kNorms; }

bool InForce(const NormDocument& document, const CalendarDate& date) {
    return document.from <= date && date < document.until;
}

const Norm* NormOn(NormKind kind, std::optional<int> grade, const CalendarDate& date) {
    const Norm* lapsed = nullptr;
    for (const Norm& norm : kNorms) {
        if (norm.kind != kind || !Binds(norm, grade, date.month)) continue;
        const NormDocument& document = *norm.source.document;
        if (InForce(document, date)) return &norm;
        if (document.until <= date &&
            (lapsed == nullptr || lapsed->source.document->until < document.until))
            lapsed = &norm;
    }
    return lapsed;
}

std::string Citation(const NormSource& source) {
    std::string citation = source.document->name;
    if (*source.point != '\0') citation.append(", ").append(source.point);
    return citation;
}

SubjectFacts SubjectOf(std::string_view lessonName) {
    const auto& known = KnownNames();
    auto found = known.find(FoldedName(lessonName));
    return found == known.end() ? SubjectFacts{} : found->second;
}

int DifficultyPoints(int subject, int grade) {
    if (subject < 0 || static_cast<size_t>(subject) >= kSubjects.size() || grade < 1 || grade > 11)
        return 0;
    return kSubjects[static_cast<size_t>(subject)].points[static_cast<size_t>(grade)];
}

}  // namespace week
