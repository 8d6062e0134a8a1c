#include "data/substitution_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "data/backups.h"
#include "data/file_operations.h"
#include "data/school_files.h"
#include "data/text_codec.h"
#include "data/text_values.h"

namespace data {
namespace {

constexpr size_t kLessonValues = 7;
constexpr size_t kAbsenceValues = 4;

// The values of one line by the value rules, at most one more than a lesson line holds.
std::vector<std::string> ValuesOfLine(std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> values;
    while (!reader.AtEnd() && values.size() <= kLessonValues) values.push_back(reader.ReadValue());
    return values;
}

// A whole number 1..8 written in digits alone.
std::optional<int> LessonNumberOf(const std::string& text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '8') return std::nullopt;
    return text[0] - '0';
}

bool ReadLineInto(std::string_view line, SubstitutionFile& file) {
    std::vector<std::string> values = ValuesOfLine(line);
    if (values.empty()) return false;
    const std::optional<Date> date = DateFromText(values[0]);
    if (!date) return false;
    if (values.size() == kAbsenceValues && values[1] == kAbsentWord) {
        if (values[2].empty()) return false;
        file.absences.push_back({*date, std::move(values[2]), std::move(values[3])});
        return true;
    }
    if (values.size() != kLessonValues) return false;
    const std::optional<int> lesson = LessonNumberOf(values[2]);
    if (values[1].empty() || !lesson || values[3].empty()) return false;
    file.substitutions.push_back({*date, std::move(values[1]), *lesson, std::move(values[3]),
                                  std::move(values[4]), std::move(values[5]),
                                  std::move(values[6])});
    return true;
}

void AppendField(std::string& line, std::string_view value) {
    line += ',';
    line += FieldForFile(value);
}

}  // namespace

std::optional<Date> DateFromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::array<std::pair<size_t, size_t>, 3> spans = {{{0, 2}, {3, 2}, {6, 4}}};
    for (size_t p = 0; p < spans.size(); ++p) {
        for (size_t i = spans[p].first; i < spans[p].first + spans[p].second; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    const std::chrono::year_month_day ymd{std::chrono::year(parts[2]),
                                          std::chrono::month(static_cast<unsigned>(parts[1])),
                                          std::chrono::day(static_cast<unsigned>(parts[0]))};
    if (!ymd.ok() || parts[2] < 1900) return std::nullopt;
    return Date{parts[2], parts[1], parts[0]};
}

std::string DateText(const Date& date) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d.%02d.%04d", date.day % 100, date.month % 100,
                  date.year % 10000);
    return text.data();
}

int WeekdayOf(const Date& date) {
    const std::chrono::sys_days days{std::chrono::year_month_day{
        std::chrono::year(date.year), std::chrono::month(static_cast<unsigned>(date.month)),
        std::chrono::day(static_cast<unsigned>(date.day))}};
    return static_cast<int>(std::chrono::weekday(days).iso_encoding());
}

std::string LongDateText(const Date& date) {
    static constexpr const char* kWeekdays[] = {"понедельник", "вторник", "среда",      "четверг",
                                                "пятница",     "суббота", "воскресенье"};
    static constexpr const char* kMonths[] = {"января",   "февраля", "марта",  "апреля",
                                              "мая",      "июня",    "июля",   "августа",
                                              "сентября", "октября", "ноября", "декабря"};
    if (date.month < 1 || date.month > 12) return DateText(date);
    return std::string(kWeekdays[WeekdayOf(date) - 1]) + ", " + std::to_string(date.day) + " " +
           kMonths[date.month - 1] + " " + std::to_string(date.year) + " г.";
}

SubstitutionFile ParseSubstitutionFile(std::string_view bytes) {
    SubstitutionFile file;
    size_t lines = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        if (++lines > kMaxListValues) {
            throw FileError(kSubstitutionFile, FileOperation::Read, FileFailure::TooLarge, 0);
        }
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end;
        if (start < bytes.size()) {
            const bool carriageReturn = bytes[start] == '\r';
            ++start;
            if (carriageReturn && start < bytes.size() && bytes[start] == '\n') ++start;
        }
        if (!ReadLineInto(line, file)) file.keptLines.push_back(DecodeCp1251(line));
    }
    return file;
}

std::string SubstitutionFileBytes(const SubstitutionFile& file,
                                  const std::vector<std::string>& classes) {
    std::unordered_map<std::string, size_t> places;
    for (const std::string& name : classes) places.emplace(name, places.size());
    for (const Substitution& s : file.substitutions) places.emplace(s.className, places.size());

    std::vector<const Absence*> absences;
    for (const Absence& a : file.absences) absences.push_back(&a);
    std::stable_sort(absences.begin(), absences.end(),
                     [](const Absence* a, const Absence* b) { return a->date < b->date; });
    std::vector<const Substitution*> lessons;
    for (const Substitution& s : file.substitutions) lessons.push_back(&s);
    std::stable_sort(lessons.begin(), lessons.end(),
                     [&](const Substitution* a, const Substitution* b) {
                         if (a->date != b->date) return a->date < b->date;
                         const size_t placeA = places.at(a->className);
                         const size_t placeB = places.at(b->className);
                         if (placeA != placeB) return placeA < placeB;
                         return a->lesson < b->lesson;
                     });
    TextWriter writer;
    auto absence = absences.begin();
    auto lesson = lessons.begin();
    while (absence != absences.end() || lesson != lessons.end()) {
        // A date's absences come before its lessons.
        if (absence != absences.end() &&
            (lesson == lessons.end() || (*absence)->date <= (*lesson)->date)) {
            const Absence& a = **absence++;
            std::string line = DateText(a.date);
            AppendField(line, kAbsentWord);
            AppendField(line, a.teacher);
            AppendField(line, a.reason);
            writer.PrintLine(line);
            continue;
        }
        const Substitution& s = **lesson++;
        std::string line = DateText(s.date);
        AppendField(line, s.className);
        line += ',';
        line += std::to_string(s.lesson);
        AppendField(line, s.absent);
        AppendField(line, s.substitute);
        AppendField(line, s.given);
        AppendField(line, s.note);
        writer.PrintLine(line);
    }
    for (const std::string& line : file.keptLines) writer.PrintLine(line);
    return writer.Bytes();
}

SubstitutionFile ReadSubstitutionFile(const SchoolFolder& folder) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(folder, kSubstitutionFile);
    } catch (const FileError& error) {
        if (error.operation() == FileOperation::Open && error.failure() == FileFailure::NotFound) {
            return {};
        }
        throw;
    }
    return ParseSubstitutionFile(bytes);
}

void WriteSubstitutionFile(const SchoolFolder& folder, const SubstitutionFile& file,
                           const std::vector<std::string>& classes) {
    const std::string bytes = SubstitutionFileBytes(file, classes);
    ReplaceWithBackup(folder, kSubstitutionFile, bytes);
}

std::vector<Date> ChangedDates(const SubstitutionFile& before, const SubstitutionFile& after) {
    std::set<Date> dates;
    for (const SubstitutionFile* file : {&before, &after}) {
        for (const Absence& a : file->absences) dates.insert(a.date);
        for (const Substitution& s : file->substitutions) dates.insert(s.date);
    }
    std::vector<Date> changed;
    for (const Date& date : dates) {
        auto absencesOf = [&](const SubstitutionFile& file) {
            std::vector<Absence> of;
            for (const Absence& a : file.absences)
                if (a.date == date) of.push_back(a);
            return of;
        };
        auto lessonsOf = [&](const SubstitutionFile& file) {
            std::vector<Substitution> of;
            for (const Substitution& s : file.substitutions)
                if (s.date == date) of.push_back(s);
            std::sort(of.begin(), of.end(), [](const Substitution& a, const Substitution& b) {
                return std::tie(a.className, a.lesson) < std::tie(b.className, b.lesson);
            });
            return of;
        };
        if (absencesOf(before) != absencesOf(after) || lessonsOf(before) != lessonsOf(after))
            changed.push_back(date);
    }
    return changed;
}

void ReplaceDate(SubstitutionFile& file, const Date& date, std::vector<Absence> absences,
                 std::vector<Substitution> substitutions) {
    std::erase_if(file.absences, [&](const Absence& a) { return a.date == date; });
    std::erase_if(file.substitutions, [&](const Substitution& s) { return s.date == date; });
    for (Absence& a : absences) file.absences.push_back(std::move(a));
    for (Substitution& s : substitutions) file.substitutions.push_back(std::move(s));
}

void RenameTeacherIn(SubstitutionFile& file, const std::string& from, const std::string& to) {
    for (Absence& a : file.absences)
        if (a.teacher == from) a.teacher = to;
    for (Substitution& s : file.substitutions) {
        if (s.absent == from) s.absent = to;
        if (s.substitute == from) s.substitute = to;
    }
}

}  // namespace data
