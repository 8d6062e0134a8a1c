#include "week/school_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/file_error.h"
#include "week/rooms.h"
#include "week/sanitary_norms.h"
#include "week/teachers.h"
#include "week/text_case.h"

namespace week {
namespace {

using namespace std::string_view_literals;

constexpr int kSaturday = 6;

std::string TimeText(int minutes) {
    std::string text = std::to_string(minutes / 60) + ":";
    if (minutes % 60 < 10) text += "0";
    return text + std::to_string(minutes % 60);
}

constexpr std::string_view kSportNames[] = {"физическая культура", "физкультура"};

bool IsSport(const std::string& lesson) {
    const std::string_view trimmed = Trimmed(lesson);
    // Folding keeps the length: most names are told apart by it alone.
    for (std::string_view sport : kSportNames) {
        if (trimmed.size() == sport.size() && FoldsTo(trimmed, sport)) return true;
    }
    return false;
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

bool Binds(const Norm& norm, std::optional<int> grade) {
    if (norm.firstGrade == 0) return true;
    return grade && *grade >= norm.firstGrade && *grade <= norm.lastGrade;
}

// The first norm of the kind that binds the grade, if any.
const Norm* NormFor(NormKind kind, std::optional<int> grade) {
    for (const Norm& norm : SanitaryNorms()) {
        if (norm.kind == kind && Binds(norm, grade)) return &norm;
    }
    return nullptr;
}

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
    explicit StartLookup(const data::BellTimes& bells) : bells_(bells) {}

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

  private:
    static constexpr size_t kKept = 32;

    struct Known {
        std::string start;
        int lessons = 0;
    };
    TrimmedBells bells_;
    std::vector<std::pair<Known, StartPlace>> known_;
};

// What the check needs of one day. It points into the week it was taken from, which outlives it.
struct DayFacts {
    int lessons = 0;                                               // lesson lines with a name
    std::array<const std::string*, data::kLessonsPerDay> names{};  // rows 1..8
    int first = 0;           // the first row with a name, 0 for none
    int lessonCount = 0;     // the last row holding a lesson, as the page counts it
    std::string_view start;  // the start time, without blanks at either end
    BellPlace place;
    int bells = 0;               // how many bells the shift has from the start on
    std::optional<int> minutes;  // the start time as a time of day

    // Whether one of the day's lessons is sport; asked only of a day longer than its grade's
    // usual day.
    bool Sport() const {
        for (const std::string* name : names) {
            if (!name->empty() && IsSport(*name)) return true;
        }
        return false;
    }
};

DayFacts FactsOf(const std::array<const std::string*, data::kLessonsPerDay>& names, int lessonCount,
                 const std::string& startTime, StartLookup& starts) {
    DayFacts facts;
    facts.names = names;
    facts.lessonCount = lessonCount;
    for (int row = 1; row <= data::kLessonsPerDay; ++row) {
        if (names[static_cast<size_t>(row - 1)]->empty()) continue;
        ++facts.lessons;
        if (facts.first == 0) facts.first = row;
    }
    facts.start = Trimmed(startTime);
    const StartPlace found = starts.Find(facts.start, lessonCount);
    facts.place = found.place;
    facts.bells = starts.BellsFrom(found.place);
    facts.minutes = found.minutes;
    return facts;
}

// Checks one class, its findings put after those already in `findings`.
class ClassChecker {
  public:
    ClassChecker(const ClassSheet& sheet, StartLookup& starts, std::vector<Finding>& findings)
        : className_(sheet.className),
          problem_(sheet.problem),
          grade_(GradeOf(sheet.className)),
          findings_(findings) {
        for (size_t d = 0; d < data::kDays; ++d) {
            const SheetDay& day = sheet.days[d];
            std::array<const std::string*, data::kLessonsPerDay> names;
            for (size_t row = 0; row < data::kLessonsPerDay; ++row)
                names[row] = &day.lessons[row].name;
            days_[d] = FactsOf(names, day.lessonCount, day.startTime, starts);
        }
    }

    void Run() {
        if (!problem_.empty()) {
            Begin(FindingKind::Unreadable, 0) += problem_;
            return;
        }
        if (!grade_) {
            Begin(FindingKind::Note, 0) +=
                "в имени нет номера класса от 1 до 11, поэтому проверено только то, что от "
                "класса не зависит.";
        }
        CheckWeek();
        bool sportDayTaken = false;
        for (int d = 1; d <= data::kDays; ++d) {
            const DayFacts& day = days_[static_cast<size_t>(d - 1)];
            if (day.lessons == 0) continue;
            CheckLessonsOfDay(d, day, sportDayTaken);
            CheckSaturday(d, day);
            CheckStart(d, day);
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
        line.append(" ("sv).append(norm.source.citation).append(")."sv);
    }

    void AppendGrade(std::string& line) const {
        line += std::to_string(*grade_);
        line += "-й класс"sv;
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
        if (norm->limitOnSportDay > 0 && day.lessons <= norm->limitOnSportDay && !sportDayTaken &&
            day.Sport()) {
            sportDayTaken = true;
            return;
        }
        std::string& line = Begin(FindingKind::Problem, d);
        AppendLessonsCounted(line, day.lessons);
        line += ", а можно не больше "sv;
        line += std::to_string(norm->limit);
        if (norm->limitOnSportDay > 0) {
            line += ", и лишь в один день недели "sv;
            line += std::to_string(norm->limitOnSportDay);
            line += ", если среди них есть физкультура"sv;
        }
        AppendCited(line, *norm);
    }

    void CheckSaturday(int d, const DayFacts& day) {
        const Norm* norm = norms_.noSaturday;
        if (d != kSaturday || norm == nullptr) return;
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

    // The norms that bind the class's grade, each of its kind looked up once for the class.
    struct Norms {
        Norms() = default;
        explicit Norms(std::optional<int> grade)
            : sixDayWeek(NormFor(NormKind::LessonsPerSixDayWeek, grade)),
              fiveDayWeek(NormFor(NormKind::LessonsPerFiveDayWeek, grade)),
              perDay(NormFor(NormKind::LessonsPerDay, grade)),
              noSaturday(NormFor(NormKind::NoSaturday, grade)),
              firstShift(NormFor(NormKind::FirstShift, grade)),
              earliest(NormFor(NormKind::EarliestStart, grade)) {}
        const Norm* sixDayWeek = nullptr;
        const Norm* fiveDayWeek = nullptr;
        const Norm* perDay = nullptr;
        const Norm* noSaturday = nullptr;
        const Norm* firstShift = nullptr;
        const Norm* earliest = nullptr;
    };

    // The norms of each grade, and of a class without one (first), looked up once.
    static const Norms& NormsOf(std::optional<int> grade) {
        static const std::array<Norms, kLastGrade + 1> all = [] {
            std::array<Norms, kLastGrade + 1> norms;
            norms[0] = Norms(std::nullopt);
            for (int g = kFirstGrade; g <= kLastGrade; ++g)
                norms[static_cast<size_t>(g)] = Norms(g);
            return norms;
        }();
        return all[static_cast<size_t>(grade.value_or(0))];
    }

    const std::string& className_;
    const std::string& problem_;  // why the class file could not be read, or empty
    std::optional<int> grade_;
    const Norms& norms_ = NormsOf(grade_);
    std::array<DayFacts, data::kDays> days_;
    std::vector<Finding>& findings_;
};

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

std::vector<Finding> CheckClass(const ClassSheet& sheet, const data::BellTimes& bells) {
    std::vector<Finding> findings;
    StartLookup starts(bells);
    ClassChecker(sheet, starts, findings).Run();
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

// The findings of the classes in page order, `ends[i]` where the findings of the i-th class end,
// with the teachers' findings of each class put after its own and the class's lines sorted by
// day (the class as a whole and its week, day 0, first). A class named twice gets them once.
std::vector<Finding> WithTeachersFindings(std::vector<Finding> own, const std::vector<size_t>& ends,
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
    size_t begin = 0;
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
                        const std::optional<data::TeacherFile>& teachers,
                        const std::optional<data::RoomFile>& rooms, int lessonMinutes) {
    SchoolCheck check;
    StartLookup starts(bells);
    std::vector<size_t> ends;
    ends.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) {
        ClassChecker(sheet, starts, check.findings).Run();
        ends.push_back(check.findings.size());
    }
    if (!teachers && !rooms) return check;
    std::vector<std::string> classes;
    classes.reserve(sheets.size());
    for (const ClassSheet& sheet : sheets) classes.push_back(sheet.className);
    TeacherCheck teacherCheck;
    if (teachers) {
        TeacherBooking booking(*teachers, classes);
        for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
        teacherCheck = booking.Finish();
    }
    std::vector<RoomCollision> roomCollisions;
    if (rooms) {
        RoomBooking booking(*rooms, teachers ? &*teachers : nullptr, classes, bells, lessonMinutes);
        for (size_t s = 0; s < sheets.size(); ++s) booking.Add(s, sheets[s]);
        roomCollisions = booking.Finish();
    }
    check.findings = WithTeachersFindings(std::move(check.findings), ends, classes, teacherCheck,
                                          roomCollisions);
    return check;
}

SchoolCheck CheckSchool(const WholeSchool& school, int lessonMinutes) {
    return CheckSchool(school.sheets, school.bells, school.teachers, school.rooms, lessonMinutes);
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

std::string NormsApplied() {
    std::vector<std::string> documents;
    std::string text = "Нормы: ";
    for (const Norm& norm : SanitaryNorms()) {
        if (std::find(documents.begin(), documents.end(), norm.source.document) != documents.end())
            continue;
        if (!documents.empty()) text += ", ";
        documents.emplace_back(norm.source.document);
        text += std::string(norm.source.document) + " (действует с " + norm.source.inForceFrom +
                " до " + norm.source.inForceUntil + ")";
    }
    return text + ".";
}

std::string CheckReport(const SchoolCheck& check) {
    const std::string norms = NormsApplied();
    std::string report = CheckHeading(check);
    size_t size = report.size() + norms.size() + 2;
    for (const Finding& finding : check.findings) size += finding.text.size() + 1;
    report.reserve(size);
    report += '\n';
    for (const Finding& finding : check.findings) report.append(finding.text).push_back('\n');
    report.append(norms).push_back('\n');
    return report;
}

}  // namespace week
