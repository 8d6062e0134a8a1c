#include "week/school_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "week/rooms.h"
#include "week/sanitary_norms.h"
#include "week/teachers.h"
#include "week/text_case.h"

namespace week {
namespace {

using namespace std::string_view_literals;

constexpr int kTuesday = 2;
constexpr int kWednesday = 3;
constexpr int kSaturday = 6;
// How far ahead of a document's end the report says it ends.
constexpr int kLapseNoticeDays = 90;

std::string TimeText(int minutes) {
    std::string text = std::to_string(minutes / 60) + ":";
    if (minutes % 60 < 10) text += "0";
    return text + std::to_string(minutes % 60);
}

// The ordinal of a lesson as the report writes it: «2-й», and after «после»: «2-го».
std::string Ordinal(int n) { return std::to_string(n) + "-й"; }
std::string OrdinalOf(int n) { return std::to_string(n) + "-го"; }

// «1 балл», «3 балла», «12 баллов».
std::string PointsText(int count) {
    const int lastTwo = count % 100, last = count % 10;
    const char* word = lastTwo >= 11 && lastTwo <= 14 ? "баллов"
                       : last == 1                    ? "балл"
                       : last >= 2 && last <= 4       ? "балла"
                                                      : "баллов";
    return std::to_string(count) + " " + word;
}

// The day's name as a sentence has it: «понедельник».
const std::string& DayInSentence(int day) {
    static const std::array<std::string, data::kDays> names = [] {
        std::array<std::string, data::kDays> lower;
        for (int d = 1; d <= data::kDays; ++d)
            lower[static_cast<size_t>(d - 1)] = FoldedCase(data::DayName(d));
        return lower;
    }();
    return names[static_cast<size_t>(day - 1)];
}

// The shift's name as a sentence has it: «первая смена».
std::string ShiftInSentence(int shift) { return FoldedCase(data::ShiftName(shift)); }

// The bell times as the check looks start times up among them: trimmed once for the whole
// school, and each start looked up kept with its place, as the days of a school start at a few
// times. It finds what FindStart finds, and the start as a time of day.
struct StartPlace {
    BellPlace place;
    std::optional<int> minutes;  // MinutesOf the start
};

class StartLookup {
  public:
    // The bell times must outlive the lookup.
    explicit StartLookup(const data::BellTimes& bells) : bells_(bells) {
        for (int shift = 1; shift <= data::kShifts; ++shift) {
            for (int position = 1; position <= data::kBellsPerShift; ++position)
                minutes_[Index(shift, position)] = MinutesOf(bells_.At(shift, position));
        }
    }

    // The place of a start time given without blanks at either end, of a day of `lessons`
    // rows.
    StartPlace Find(std::string_view start, int lessons) {
        if (start.empty()) return {};
        for (const auto& [known, place] : known_) {
            if (known.lessons == lessons && known.start == start) return place;
        }
        const StartPlace found{bells_.Find(start, lessons), MinutesOf(start)};
        // Hand-written files may start their days at many odd times: those past the few kept
        // are looked up each time.
        if (known_.size() < kKept) known_.emplace_back(Known{std::string(start), lessons}, found);
        return found;
    }

    // How many bells the shift has from the place on.
    int BellsFrom(BellPlace place) const { return bells_.BellsFrom(place); }
    // The bell at `position` of `shift` as a time of day, nothing past the shift's bells.
    std::optional<int> MinutesAt(int shift, int position) const {
        if (shift < 1 || shift > data::kShifts || position < 1 || position > data::kBellsPerShift)
            return std::nullopt;
        return minutes_[Index(shift, position)];
    }
    std::string_view At(int shift, int position) const { return bells_.At(shift, position); }

  private:
    static constexpr size_t kKept = 32;
    static size_t Index(int shift, int position) {
        return static_cast<size_t>((shift - 1) * data::kBellsPerShift + position - 1);
    }

    struct Known {
        std::string start;
        int lessons = 0;
    };
    TrimmedBells bells_;
    std::array<std::optional<int>, data::kShifts * data::kBellsPerShift> minutes_;
    std::vector<std::pair<Known, StartPlace>> known_;
};

// What the norms make of the lesson names of a school, each name looked up once: a school has
// a few dozen names over thousands of lessons.
class NameLookup {
  public:
    const SubjectFacts& Of(const std::string& name) {
        auto found = known_.find(name);
        if (found != known_.end()) return found->second;
        return known_.emplace(name, SubjectOf(name)).first->second;
    }

  private:
    std::unordered_map<std::string, SubjectFacts> known_;
};

// The norms that bind each grade on the date checked, each kind looked up once for the check.
struct GradeNorms {
    GradeNorms() = default;
    GradeNorms(std::optional<int> grade, const CalendarDate& date)
        : sixDayWeek(NormOn(NormKind::LessonsPerSixDayWeek, grade, date)),
          fiveDayWeek(NormOn(NormKind::LessonsPerFiveDayWeek, grade, date)),
          perDay(NormOn(NormKind::LessonsPerDay, grade, date)),
          noSaturday(NormOn(NormKind::NoSaturday, grade, date)),
          firstShift(NormOn(NormKind::FirstShift, grade, date)),
          earliest(NormOn(NormKind::EarliestStart, grade, date)),
          latest(NormOn(NormKind::LatestEnd, grade, date)),
          difficulty(NormOn(NormKind::DifficultySpread, grade, date)) {}
    const Norm* sixDayWeek = nullptr;
    const Norm* fiveDayWeek = nullptr;
    const Norm* perDay = nullptr;
    const Norm* noSaturday = nullptr;
    const Norm* firstShift = nullptr;
    const Norm* earliest = nullptr;
    const Norm* latest = nullptr;
    const Norm* difficulty = nullptr;
};

// What the check of a whole school shares among its classes, and what it gathers from them for
// the notes at the end of the report.
struct SchoolContext {
    SchoolContext(const data::BellTimes& bells, const CheckOptions& checkOptions)
        : options(checkOptions), starts(bells) {
        norms[0] = GradeNorms(std::nullopt, options.date);
        for (int g = kFirstGrade; g <= kLastGrade; ++g)
            norms[static_cast<size_t>(g)] = GradeNorms(g, options.date);
    }

    const GradeNorms& NormsOf(std::optional<int> grade) const {
        return norms[static_cast<size_t>(grade.value_or(0))];
    }

    // Keeps a name once, in the order first met.
    static void Keep(std::vector<std::string>& names, std::unordered_set<std::string>& seen,
                     std::string_view name) {
        std::string trimmed(Trimmed(name));
        if (seen.insert(trimmed).second) names.push_back(std::move(trimmed));
    }

    const CheckOptions& options;
    StartLookup starts;
    NameLookup names;
    std::array<GradeNorms, kLastGrade + 1> norms;
    bool firstGrade = false;           // some class of grade 1 has lessons
    std::vector<std::string> leftOut;  // the lessons outside the count met, as written
    std::unordered_set<std::string> leftOutSeen;
    std::vector<std::string> withoutPoints;  // the lessons of a graded class without points
    std::unordered_set<std::string> withoutPointsSeen;
};

// What the check needs of one day. It points into the week it was taken from, which outlives it.
struct DayFacts {
    int lessons = 0;  // lesson lines with a name, those outside the count of lessons left out
    std::array<const std::string*, data::kLessonsPerDay> names{};  // rows 1..8
    std::array<const SubjectFacts*, data::kLessonsPerDay> subjects{};
    int first = 0;           // the first row with a name, 0 for none
    int lessonCount = 0;     // the last row holding a lesson, as the page counts it
    std::string_view start;  // the start time, without blanks at either end
    BellPlace place;
    int bells = 0;               // how many bells the shift has from the start on
    std::optional<int> minutes;  // the start time as a time of day

    // Whether one of the day's lessons is sport.
    bool Sport() const {
        for (const SubjectFacts* subject : subjects) {
            if (subject != nullptr && subject->sport) return true;
        }
        return false;
    }
};

DayFacts FactsOf(const std::array<const std::string*, data::kLessonsPerDay>& names, int lessonCount,
                 const std::string& startTime, SchoolContext& school) {
    DayFacts facts;
    facts.names = names;
    facts.lessonCount = lessonCount;
    for (int row = 1; row <= data::kLessonsPerDay; ++row) {
        const std::string& name = *names[static_cast<size_t>(row - 1)];
        if (name.empty()) continue;
        if (facts.first == 0) facts.first = row;
        const SubjectFacts& subject = school.names.Of(name);
        facts.subjects[static_cast<size_t>(row - 1)] = &subject;
        if (subject.extracurricular) {
            SchoolContext::Keep(school.leftOut, school.leftOutSeen, name);
            continue;
        }
        ++facts.lessons;
    }
    facts.start = Trimmed(startTime);
    const StartPlace found = school.starts.Find(facts.start, lessonCount);
    facts.place = found.place;
    facts.bells = school.starts.BellsFrom(found.place);
    facts.minutes = found.minutes;
    return facts;
}

// Checks one class, its findings put after those already in `findings`.
class ClassChecker {
  public:
    ClassChecker(const ClassSheet& sheet, SchoolContext& school, std::vector<Finding>& findings)
        : className_(sheet.className),
          problem_(sheet.problem),
          grade_(GradeOf(sheet.className)),
          school_(school),
          norms_(school.NormsOf(grade_)),
          findings_(findings) {
        if (!problem_.empty()) return;
        for (size_t d = 0; d < data::kDays; ++d) {
            const SheetDay& day = sheet.days[d];
            std::array<const std::string*, data::kLessonsPerDay> names;
            for (size_t row = 0; row < data::kLessonsPerDay; ++row)
                names[row] = &day.lessons[row].name;
            days_[d] = FactsOf(names, day.lessonCount, day.startTime, school);
        }
    }

    // Checks the class; gives its points of difficulty, or nothing for a class file that could
    // not be read.
    std::optional<ClassDifficulty> Run() {
        if (!problem_.empty()) {
            Begin(FindingKind::Unreadable, 0) += problem_;
            return std::nullopt;
        }
        if (!grade_) {
            Begin(FindingKind::Note, 0) +=
                "в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
                "класса не зависит."sv;
        }
        ClassDifficulty difficulty = Difficulty();
        CheckWeek();
        const int highestDay = HighestDayOutOfPlace(difficulty);
        bool sportDayTaken = false;
        for (int d = 1; d <= data::kDays; ++d) {
            const DayFacts& day = days_[static_cast<size_t>(d - 1)];
            if (day.first == 0) continue;
            if (grade_ == 1 && day.lessons > 0) school_.firstGrade = true;
            CheckLessonsOfDay(d, day, sportDayTaken);
            CheckSaturday(d, day);
            CheckStart(d, day);
            CheckEnd(d, day);
            if (d == highestDay) AddHighestDay(d, difficulty);
            CheckHardestLesson(d, day);
            // An empty lesson between the first and the day's last is a gap.
            for (int row = day.first + 1; row < day.lessonCount; ++row) {
                if (!day.names[static_cast<size_t>(row - 1)]->empty()) continue;
                std::string& line = Begin(FindingKind::Problem, d);
                line += std::to_string(row);
                line += "-й урок пустой, а до и после него есть уроки."sv;
            }
            if (day.place.shift != 0 && day.lessonCount > day.bells) {
                // Lessons past the shift's last bell print with no time.
                std::string& line = Begin(FindingKind::Problem, d);
                line.append("уроки идут до "sv)
                    .append(std::to_string(day.lessonCount))
                    .append("-го, а "sv)
                    .append(day.place.shift == 1 ? "в первой"sv : "во второй"sv)
                    .append(" смене от "sv)
                    .append(day.start)
                    .append(" звонков только на "sv);
                AppendLessonsCounted(line, day.bells);
                line += "; у остальных уроков нет времени."sv;
            }
            if (day.place.shift == 0) {
                std::string& line = Begin(FindingKind::Warning, d);
                if (day.start.empty()) {
                    line += "время уроков неизвестно (время начала не указано)."sv;
                } else {
                    line.append("время уроков неизвестно («"sv)
                        .append(day.start)
                        .append("» нет среди времён звонков)."sv);
                }
            }
        }
        return difficulty;
    }

  private:
    // Starts a finding of the class on the day (0 for the class or its week) and gives its line,
    // «5А, понедельник: », for the check to finish. Each line is made in place, in one piece: a
    // school of many classes has many findings. The line is finished before the next begins.
    std::string& Begin(FindingKind kind, int day) {
        Finding& finding = findings_.emplace_back();
        finding.kind = kind;
        finding.className = className_;
        finding.day = day;
        std::string& line = finding.text;
        line.reserve(className_.size() + 160);
        line += className_;
        if (day != 0) line.append(", "sv).append(DayInSentence(day));
        line.append(": "sv);
        return line;
    }

    static void AppendCited(std::string& line, const Norm& norm) {
        line.append(" ("sv).append(Citation(norm.source)).append(")."sv);
    }

    void AppendGrade(std::string& line) const {
        line += std::to_string(*grade_);
        line += "-й класс"sv;
    }

    // The points of a lesson row 1..8 of a day, 0 for none.
    int PointsAt(const DayFacts& day, int row) const {
        const SubjectFacts* subject = day.subjects[static_cast<size_t>(row - 1)];
        if (subject == nullptr || subject->extracurricular || !grade_) return 0;
        return DifficultyPoints(subject->subject, *grade_);
    }

    ClassDifficulty Difficulty() {
        ClassDifficulty difficulty;
        difficulty.className = className_;
        difficulty.grade = grade_;
        if (!grade_) return difficulty;
        for (int d = 1; d <= data::kDays; ++d) {
            const DayFacts& day = days_[static_cast<size_t>(d - 1)];
            int sum = 0;
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                const SubjectFacts* subject = day.subjects[static_cast<size_t>(row - 1)];
                if (subject == nullptr || subject->extracurricular) continue;
                const int points = DifficultyPoints(subject->subject, *grade_);
                if (points == 0) {
                    SchoolContext::Keep(school_.withoutPoints, school_.withoutPointsSeen,
                                        *day.names[static_cast<size_t>(row - 1)]);
                }
                sum += points;
            }
            difficulty.days[static_cast<size_t>(d - 1)] = sum;
        }
        return difficulty;
    }

    void CheckWeek() {
        int total = 0;
        for (const DayFacts& day : days_) total += day.lessons;
        bool sixDays = days_[kSaturday - 1].lessons > 0;
        const Norm* norm = nullptr;
        if (sixDays) norm = norms_.sixDayWeek;
        // A grade that has no six-day week is held to its five-day week, Saturday or not.
        bool fiveDayLimit = norm == nullptr;
        if (fiveDayLimit) norm = norms_.fiveDayWeek;
        if (norm == nullptr || total <= norm->limit) return;
        std::string& line = Begin(FindingKind::Problem, 0);
        AppendLessonsCounted(line, total);
        line += " в неделю, а при "sv;
        line += fiveDayLimit ? "пятидневной" : "шестидневной";
        line += " неделе можно не больше "sv;
        line += std::to_string(norm->limit);
        AppendCited(line, *norm);
    }

    void CheckLessonsOfDay(int d, const DayFacts& day, bool& sportDayTaken) {
        const Norm* norm = norms_.perDay;
        if (norm == nullptr || day.lessons <= norm->limit) return;
        // One day of the week may have the longer day, when one of its lessons is sport.
        if (norm->second > 0 && day.lessons <= norm->second && !sportDayTaken && day.Sport()) {
            sportDayTaken = true;
            return;
        }
        std::string& line = Begin(FindingKind::Problem, d);
        AppendLessonsCounted(line, day.lessons);
        line += ", а можно не больше "sv;
        line += std::to_string(norm->limit);
        if (norm->second > 0) {
            line += ", и лишь в один день недели "sv;
            line += std::to_string(norm->second);
            line += ", если среди них есть физкультура"sv;
        } else if (norm->firstMonth != 0) {
            line += " в "sv;
            line += norm->firstMonth == 9 ? "сентябре и октябре"sv : "ноябре и декабре"sv;
        }
        AppendCited(line, *norm);
    }

    void CheckSaturday(int d, const DayFacts& day) {
        const Norm* norm = norms_.noSaturday;
        if (d != kSaturday || norm == nullptr || day.lessons == 0) return;
        std::string& line = Begin(FindingKind::Problem, d);
        AppendLessonsCounted(line, day.lessons);
        line += ", а "sv;
        AppendGrade(line);
        line += " учится пять дней в неделю, без субботы"sv;
        AppendCited(line, *norm);
    }

    void CheckStart(int d, const DayFacts& day) {
        const Norm* shift = norms_.firstShift;
        if (shift != nullptr && day.place.shift == 2) {
            std::string& line = Begin(FindingKind::Problem, d);
            line.append("уроки начинаются в "sv)
                .append(day.start)
                .append(", во вторую смену, а "sv);
            AppendGrade(line);
            line += " учится в первую смену"sv;
            AppendCited(line, *shift);
        }
        const Norm* earliest = norms_.earliest;
        if (earliest == nullptr) return;
        if (day.minutes && *day.minutes < earliest->limit) {
            std::string& line = Begin(FindingKind::Problem, d);
            line.append("уроки начинаются в "sv)
                .append(day.start)
                .append(", а можно не раньше "sv)
                .append(TimeText(earliest->limit));
            AppendCited(line, *earliest);
        }
    }

    // The day's last lesson ends by the latest end: its bell, as the page shows it, and the
    // school's lesson length.
    void CheckEnd(int d, const DayFacts& day) {
        const Norm* latest = norms_.latest;
        if (latest == nullptr || day.place.shift == 0 || day.lessonCount == 0) return;
        const std::optional<int> bell =
            school_.starts.MinutesAt(day.place.shift, day.place.position + day.lessonCount - 1);
        if (!bell) return;
        const int end = *bell + school_.options.lessonMinutes;
        if (end <= latest->limit) return;
        std::string& line = Begin(FindingKind::Problem, d);
        line.append(Ordinal(day.lessonCount))
            .append(" урок начинается в "sv)
            .append(school_.starts.At(day.place.shift, day.place.position + day.lessonCount - 1))
            .append(" и кончается в "sv)
            .append(TimeText(end))
            .append(", а уроки кончаются не позднее "sv)
            .append(TimeText(latest->limit));
        AppendCited(line, *latest);
    }

    // The week's hardest day is Tuesday or Wednesday (a tie with another day is fine): the
    // first day of the most points when neither is, or 0.
    int HighestDayOutOfPlace(const ClassDifficulty& difficulty) const {
        if (norms_.difficulty == nullptr) return 0;
        const auto& sums = difficulty.days;
        const int highest = *std::max_element(sums.begin(), sums.end());
        if (highest == 0 || sums[kTuesday - 1] == highest || sums[kWednesday - 1] == highest)
            return 0;
        return static_cast<int>(std::find(sums.begin(), sums.end(), highest) - sums.begin()) + 1;
    }

    void AddHighestDay(int day, const ClassDifficulty& difficulty) {
        const Norm* norm = norms_.difficulty;
        const auto& sums = difficulty.days;
        const int highest = sums[static_cast<size_t>(day - 1)];
        std::string& line = Begin(FindingKind::Warning, day);
        line.append("самый трудный день недели ("sv)
            .append(PointsText(highest))
            .append(" трудности; во вторник "sv)
            .append(std::to_string(sums[kTuesday - 1]))
            .append(", в среду "sv)
            .append(std::to_string(sums[kWednesday - 1]))
            .append("), а больше всего баллов должно быть во вторник или в среду"sv);
        AppendCited(line, *norm);
    }

    // The hardest subject of the day stands neither first nor last, unless the last is one of
    // the lessons the grade's main subjects stand on.
    void CheckHardestLesson(int d, const DayFacts& day) {
        const Norm* norm = norms_.difficulty;
        if (norm == nullptr) return;
        std::array<int, data::kLessonsPerDay> rows{};  // the counted lessons' rows, in order
        int count = 0;
        int hardest = 0;
        for (int row = 1; row <= data::kLessonsPerDay; ++row) {
            const SubjectFacts* subject = day.subjects[static_cast<size_t>(row - 1)];
            if (subject == nullptr || subject->extracurricular) continue;
            rows[static_cast<size_t>(count++)] = row;
            hardest = std::max(hardest, PointsAt(day, row));
        }
        if (count < 2 || hardest == 0) return;
        // Of two lessons of the most points, one in its place is enough.
        int misplaced = 0;  // the first hardest lesson on an edge, by its place among them
        for (int k = 1; k <= count; ++k) {
            if (PointsAt(day, rows[static_cast<size_t>(k - 1)]) != hardest) continue;
            const bool edge = k == 1 || (k == count && (k < norm->limit || k > norm->second));
            if (!edge) return;
            if (misplaced == 0) misplaced = k;
        }
        {
            const int k = misplaced;
            const int row = rows[static_cast<size_t>(k - 1)];
            const bool first = k == 1;
            Finding& finding = findings_.emplace_back();
            finding.kind = FindingKind::Warning;
            finding.className = className_;
            finding.day = d;
            finding.cells.push_back({className_, d, row});
            std::string& line = finding.text;
            line.append(className_).append(", "sv).append(DayInSentence(d)).append(": "sv);
            line.append("самый трудный предмет дня, «"sv)
                .append(Trimmed(*day.names[static_cast<size_t>(row - 1)]))
                .append("» ("sv)
                .append(PointsText(hardest))
                .append("), стоит "sv)
                .append(first ? "первым"sv : "последним"sv)
                .append(" уроком, а трудные предметы ставят на "sv)
                .append(std::to_string(norm->limit))
                .append("–"sv)
                .append(Ordinal(norm->second))
                .append(" уроки"sv);
            AppendCited(line, *norm);
            return;
        }
    }

    const std::string& className_;
    const std::string& problem_;  // why the class file could not be read, or empty
    std::optional<int> grade_;
    SchoolContext& school_;
    const GradeNorms& norms_;
    std::array<DayFacts, data::kDays> days_;
    std::vector<Finding>& findings_;
};

// Starts a finding of the bell file: «Звонки, первая смена: ».
std::string& BeginBells(std::vector<Finding>& findings, int shift) {
    Finding& finding = findings.emplace_back();
    finding.kind = FindingKind::Problem;
    finding.className = kBellsHeading;
    finding.about = FindingAbout::Bells;
    finding.text.append(kBellsHeading).append(", ").append(ShiftInSentence(shift)).append(": ");
    return finding.text;
}

void AppendCitedBells(std::string& line, const Norm& norm) {
    line.append(" (").append(Citation(norm.source)).append(").");
}

// The bell file's findings of one shift: each break from one lesson's end (its bell and the
// school's lesson length) to the next lesson's bell.
void CheckShiftBells(const StartLookup& bells, int shift, const CheckOptions& options,
                     std::vector<Finding>& findings) {
    const Norm* shortest = NormOn(NormKind::ShortestBreak, std::nullopt, options.date);
    const Norm* big = NormOn(NormKind::BigBreak, std::nullopt, options.date);
    // breaks[k]: the break after lesson k, 1..7, when both bells are times of day.
    std::array<std::optional<int>, data::kBellsPerShift> breaks{};
    int lessons = 0;  // the lessons of the shift from the first on, each with its bell
    for (int k = 1; k <= data::kBellsPerShift && bells.MinutesAt(shift, k); ++k) lessons = k;
    for (int k = 1; k < data::kBellsPerShift; ++k) {
        const std::optional<int> start = bells.MinutesAt(shift, k);
        const std::optional<int> next = bells.MinutesAt(shift, k + 1);
        if (!start || !next) continue;
        const int end = *start + options.lessonMinutes;
        const int length = *next - end;
        breaks[static_cast<size_t>(k)] = length;
        if (shortest == nullptr || length >= shortest->limit) continue;
        std::string& line = BeginBells(findings, shift);
        if (length < 0) {
            line.append(Ordinal(k + 1))
                .append(" урок начинается в ")
                .append(bells.At(shift, k + 1))
                .append(", раньше, чем кончается ")
                .append(Ordinal(k))
                .append(" (в ")
                .append(TimeText(end))
                .append("), а перемена нужна не меньше ")
                .append(std::to_string(shortest->limit))
                .append(" минут");
        } else {
            line.append("перемена после ")
                .append(OrdinalOf(k))
                .append(" урока ")
                .append(std::to_string(length))
                .append(" мин. (с ")
                .append(TimeText(end))
                .append(" до ")
                .append(bells.At(shift, k + 1))
                .append("), а нужно не меньше ")
                .append(std::to_string(shortest->limit));
        }
        AppendCitedBells(line, *shortest);
    }
    // The big break: a shift of three lessons or more has one after the second or the third.
    if (big == nullptr || lessons < 3) return;
    const auto within = [&](const std::optional<int>& length) {
        return length && *length >= big->limit && *length <= big->second;
    };
    const auto atLeast = [&](const std::optional<int>& length) {
        return length && *length >= big->limit;
    };
    const std::optional<int>& afterSecond = breaks[2];
    const std::optional<int>& afterThird = breaks[3];
    if (within(afterSecond) || within(afterThird) || (atLeast(afterSecond) && atLeast(afterThird)))
        return;
    std::string& line = BeginBells(findings, shift);
    line.append("нет большой перемены (после 2-го урока ")
        .append(afterSecond ? std::to_string(*afterSecond) + " мин." : std::string("—"));
    if (lessons >= 4)
        line.append(", после 3-го ")
            .append(afterThird ? std::to_string(*afterThird) + " мин." : std::string("—"));
    line.append("), а нужна перемена ")
        .append(std::to_string(big->limit))
        .append("–")
        .append(std::to_string(big->second))
        .append(" минут после 2-го или 3-го урока или две по ")
        .append(std::to_string(big->limit))
        .append(" минут после 2-го и 3-го");
    AppendCitedBells(line, *big);
}

// The documents of the norms applied on the date (in force then, or last in force), each once,
// in the order of the table.
std::vector<const NormDocument*> AppliedDocuments(const CalendarDate& date) {
    std::vector<const NormDocument*> documents;
    for (const Norm& norm : SanitaryNorms()) {
        for (int grade = 0; grade <= kLastGrade; ++grade) {
            const Norm* applied =
                NormOn(norm.kind, grade == 0 ? std::nullopt : std::optional<int>(grade), date);
            if (applied == nullptr) continue;
            const NormDocument* document = applied->source.document;
            if (std::find(documents.begin(), documents.end(), document) == documents.end())
                documents.push_back(document);
        }
    }
    // In the order the table first names them.
    std::vector<const NormDocument*> ordered;
    for (const Norm& norm : SanitaryNorms()) {
        const NormDocument* document = norm.source.document;
        if (std::find(documents.begin(), documents.end(), document) != documents.end() &&
            std::find(ordered.begin(), ordered.end(), document) == ordered.end())
            ordered.push_back(document);
    }
    return ordered;
}

// The names given, joined for a sentence: «Разговоры о важном», «Классный час».
std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text.append("«").append(name).append("»");
    }
    return text;
}

// The notes at the end of the report: what the school's lessons and grades call for, and the
// documents that lapse soon or have lapsed.
std::vector<std::string> NotesOf(const SchoolContext& school) {
    std::vector<std::string> notes;
    const CalendarDate& date = school.options.date;
    if (!school.leftOut.empty()) {
        notes.push_back(
            "Не считались уроками (внеурочные занятия, вне дневной и недельной "
            "нагрузки): " +
            Quoted(school.leftOut) + ".");
    }
    if (!school.withoutPoints.empty()) {
        notes.push_back(
            "Без баллов трудности (нет в таблицах трудности предметов для своего "
            "класса): " +
            Quoted(school.withoutPoints) + ".");
    }
    if (school.firstGrade) {
        const Norm* perDay = NormOn(NormKind::LessonsPerDay, 1, date);
        std::string note =
            "По одному расписанию звонков школы не проверить уроки 1-го класса по 35 минут в "
            "сентябре — декабре и по 40 минут с января по май и динамическую паузу не меньше 40 "
            "минут в середине дня: проверьте их сами";
        if (perDay != nullptr) note += " (" + Citation(perDay->source) + ")";
        notes.push_back(note + ".");
    }
    for (const NormDocument* document : AppliedDocuments(date)) {
        if (document->until <= date) {
            notes.push_back(std::string(document->name) + " утратил силу " +
                            document->until.Text() +
                            "; его нормы применены, пока в программе нет новых.");
        } else if (date.Plus(kLapseNoticeDays) >= document->until) {
            notes.push_back(std::string(document->name) + " действует до " +
                            document->until.Text());
        }
    }
    return notes;
}

}  // namespace

std::optional<int> GradeOf(const std::string& className) {
    int grade = 0;
    for (size_t i = 0; i < className.size() && className[i] >= '0' && className[i] <= '9'; ++i) {
        grade = grade * 10 + (className[i] - '0');
        if (grade > kLastGrade) return std::nullopt;
    }
    if (grade < kFirstGrade) return std::nullopt;
    return grade;
}

std::vector<Finding> CheckClass(const ClassSheet& sheet, const data::BellTimes& bells,
                                const CheckOptions& options) {
    std::vector<Finding> findings;
    SchoolContext school(bells, options);
    ClassChecker(sheet, school, findings).Run();
    return findings;
}

std::vector<Finding> CheckBells(const data::BellTimes& bells, const CheckOptions& options) {
    std::vector<Finding> findings;
    const StartLookup lookup(bells);
    for (int shift = 1; shift <= data::kShifts; ++shift)
        CheckShiftBells(lookup, shift, options, findings);
    return findings;
}

FindingGroup GroupOf(FindingKind kind) {
    switch (kind) {
        case FindingKind::Problem:
            return FindingGroup::Problems;
        case FindingKind::Unreadable:
            return FindingGroup::Unreadable;
        case FindingKind::Warning:
        case FindingKind::Note:
            break;
    }
    return FindingGroup::Warnings;
}

int SchoolCheck::Problems() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.kind == FindingKind::Problem;
    }));
}

bool SchoolCheck::HasUnreadable() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.kind == FindingKind::Unreadable; });
}

namespace {

// The findings of the bell file (the first `bellFindings`) and of the classes in page order,
// `ends[i]` where the findings of the i-th class end,
// with the teachers' findings of each class put after its own and the class's lines sorted by
// day (the class as a whole and its week, day 0, first). A class named twice gets them once.
std::vector<Finding> WithTeachersFindings(std::vector<Finding> own, size_t bellFindings,
                                          const std::vector<size_t>& ends,
                                          const std::vector<std::string>& classes,
                                          const TeacherCheck& teacherCheck,
                                          const std::vector<RoomCollision>& roomCollisions = {}) {
    std::unordered_map<std::string_view, std::vector<Finding>> ofTeachers;
    for (const LessonsWithoutTeacher& without : teacherCheck.withoutTeacher) {
        ofTeachers[without.className].push_back({FindingKind::Warning,
                                                 without.className,
                                                 0,
                                                 WithoutTeacherText(without),
                                                 {},
                                                 FindingAbout::Teachers});
    }
    for (const Collision& collision : teacherCheck.collisions) {
        const BookedLesson& first = collision.first;
        const BookedLesson& second = collision.second;
        ofTeachers[first.className].push_back({FindingKind::Problem,
                                               first.className,
                                               first.day,
                                               CollisionText(collision),
                                               {{first.className, first.day, first.lesson},
                                                {second.className, second.day, second.lesson}},
                                               FindingAbout::Teachers});
    }
    for (const RoomCollision& collision : roomCollisions) {
        const BookedLesson& first = collision.first;
        const BookedLesson& second = collision.second;
        ofTeachers[first.className].push_back({FindingKind::Problem,
                                               first.className,
                                               first.day,
                                               RoomCollisionText(collision),
                                               {{first.className, first.day, first.lesson},
                                                {second.className, second.day, second.lesson}},
                                               FindingAbout::Rooms});
    }
    for (const UncheckedDay& day : teacherCheck.unchecked) {
        ofTeachers[day.className].push_back({FindingKind::Note,
                                             day.className,
                                             day.day,
                                             UncheckedText(day),
                                             {},
                                             FindingAbout::Teachers});
    }
    if (ofTeachers.empty()) return own;
    std::vector<Finding> findings;
    findings.reserve(own.size() + teacherCheck.withoutTeacher.size() +
                     teacherCheck.collisions.size() + teacherCheck.unchecked.size() +
                     roomCollisions.size());
    findings.insert(
        findings.end(), std::make_move_iterator(own.begin()),
        std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(bellFindings)));
    size_t begin = bellFindings;
    for (size_t i = 0; i < classes.size(); ++i) {
        const auto from = static_cast<std::ptrdiff_t>(findings.size());
        findings.insert(
            findings.end(),
            std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(begin)),
            std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(ends[i])));
        begin = ends[i];
        auto teacherFindings = ofTeachers.find(classes[i]);
        if (teacherFindings == ofTeachers.end()) continue;
        findings.insert(findings.end(), std::make_move_iterator(teacherFindings->second.begin()),
                        std::make_move_iterator(teacherFindings->second.end()));
        std::stable_sort(findings.begin() + from, findings.end(),
                         [](const Finding& a, const Finding& b) { return a.day < b.day; });
        ofTeachers.erase(teacherFindings);
    }
    return findings;
}

}  // namespace

SchoolCheck CheckSchool(const std::vector<ClassSheet>& sheets, const data::BellTimes& bells,
                        const CheckOptions& options,
                        const std::optional<data::TeacherFile>& teachers,
                        const std::optional<data::RoomFile>& rooms) {
    SchoolCheck check;
    check.date = options.date;
    check.findings = CheckBells(bells, options);
    const size_t bellFindings = check.findings.size();
    SchoolContext school(bells, options);
    std::vector<size_t> ends;
    ends.reserve(sheets.size());
    check.difficulty.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) {
        if (auto difficulty = ClassChecker(sheet, school, check.findings).Run())
            check.difficulty.push_back(std::move(*difficulty));
        ends.push_back(check.findings.size());
    }
    check.notes = NotesOf(school);
    if (!teachers && !rooms) return check;
    std::vector<std::string> classes;
    classes.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    TeacherCheck teacherCheck;
    if (teachers) {
        TeacherBooking booking(*teachers, classes, options.lessonMinutes);
        for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
        teacherCheck = booking.Finish();
    }
    std::vector<RoomCollision> roomCollisions;
    if (rooms) {
        RoomBooking booking(*rooms, teachers ? &*teachers : nullptr, classes, bells,
                            options.lessonMinutes);
        for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
        roomCollisions = booking.Finish();
    }
    check.findings = WithTeachersFindings(std::move(check.findings), bellFindings, ends, classes,
                                          teacherCheck, roomCollisions);
    return check;
}

SchoolCheck CheckSchool(const WholeSchool& school, const CheckOptions& options) {
    // The school's own lesson length, where its particulars give one, is the one checked by.
    CheckOptions own = options;
    if (school.details) own.lessonMinutes = school.details->lessonMinutes;
    return CheckSchool(school.sheets, school.bells, own, school.teachers, school.rooms);
}

std::string CheckHeading(const SchoolCheck& check) {
    int problems = check.Problems();
    if (problems == 0) return "Замечаний нет.";
    return "Найдено замечаний: " + std::to_string(problems);
}

std::string CheckCounts(const SchoolCheck& check) {
    auto count = [&](FindingGroup group) {
        return std::count_if(check.findings.begin(), check.findings.end(),
                             [&](const Finding& f) { return GroupOf(f.kind) == group; });
    };
    const auto problems = count(FindingGroup::Problems);
    const auto warnings = count(FindingGroup::Warnings);
    const auto unread = count(FindingGroup::Unreadable);
    std::string text;
    if (problems == 0 && warnings == 0) {
        text = "Нарушений и предупреждений нет";
    } else {
        text = (problems == 0 ? std::string("Нарушений нет")
                              : "Нарушений: " + std::to_string(problems)) +
               ", " +
               (warnings == 0 ? std::string("предупреждений нет")
                              : "предупреждений: " + std::to_string(warnings));
    }
    if (unread > 0) text += ", файлов классов не прочитано: " + std::to_string(unread);
    return text + ".";
}

std::string NormsApplied(const CalendarDate& date) {
    std::string text = "Нормы на " + date.Text() + ": ";
    bool first = true;
    for (const NormDocument* document : AppliedDocuments(date)) {
        if (!first) text += ", ";
        first = false;
        text.append(document->name);
        if (document->until <= date) {
            text +=
                " (действовал с " + document->from.Text() + " до " + document->until.Text() + ")";
        } else {
            text +=
                " (действует с " + document->from.Text() + " до " + document->until.Text() + ")";
        }
    }
    return text + ".";
}

std::string CheckReport(const SchoolCheck& check) {
    const std::string norms = NormsApplied(check.date);
    std::string report = CheckHeading(check);
    size_t size = report.size() + norms.size() + 2;
    for (const Finding& finding : check.findings) size += finding.text.size() + 1;
    for (const std::string& note : check.notes) size += note.size() + 1;
    report.reserve(size);
    report += '\n';
    for (const Finding& finding : check.findings) report.append(finding.text).push_back('\n');
    for (const std::string& note : check.notes) report.append(note).push_back('\n');
    report.append(norms).push_back('\n');
    return report;
}

}  // namespace week
