#include "output/xlsx_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/file_error.h"
#include "output/output_file.h"
#include "output/overview_pages.h"
#include "output/room_pages.h"
#include "output/teacher_pages.h"
#include "week/text_case.h"

namespace output {
namespace {

// The text with each character XML cannot hold (the control characters but the tab) replaced by
// U+FFFD, so the workbook stays well-formed whatever the names.
std::string XmlSafe(const std::string& text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            safe += "\xEF\xBF\xBD";
        else
            safe += c;
    }
    return safe;
}

// The name of the teachers' sheet.
constexpr const char* kTeacherSheet = "Учителя";
// The name of the rooms' sheet.
constexpr const char* kRoomSheet = "Кабинеты";

// How many characters of the usual face a lesson column holds on one line, a little fewer
// than its width so that the wider capitals never overflow.
constexpr size_t kColumnCharacters = 24;
// The height of one line of the usual face, in points: the spreadsheet's own row height.
constexpr double kLinePoints = 15;

// How many lines the text takes in a wrapped cell `characters` wide: broken at spaces, and a
// word longer than a line across as many lines as it needs.
int LinesOf(const std::string& text, size_t characters) {
    int lines = 1;
    size_t used = 0;  // characters on the current line
    size_t word = 0;  // characters of the word being read
    auto endWord = [&] {
        if (word == 0) return;
        const size_t needed = used == 0 ? word : used + 1 + word;
        if (needed <= characters) {
            used = needed;
        } else {
            if (used > 0) ++lines;
            lines += static_cast<int>((word - 1) / characters);
            used = (word - 1) % characters + 1;
        }
        word = 0;
    };
    for (const std::string& c : week::Characters(text)) {
        if (c == " ") {
            endWord();
        } else {
            ++word;
        }
    }
    endWord();
    return lines;
}

// The text of a lesson's cell: the bell time and the lesson, as the page shows them.
std::string CellText(const week::SheetLesson& lesson) {
    if (lesson.bell.empty()) return week::LessonWithRoom(lesson);
    if (lesson.name.empty()) return lesson.bell;
    return lesson.bell + " " + week::LessonWithRoom(lesson);
}

struct XlsxFormats {
    lxw_format* title;
    lxw_format* className;
    lxw_format* head;
    lxw_format* label;
    lxw_format* cell;
    lxw_format* problem;
    lxw_format* dayHead;  // a day's heading across the overview's classes
    // The overview's and the teachers' text cells: wrapped, left-aligned, at the top.
    lxw_format* text;
    lxw_format* textHead;   // their headings, bold
    lxw_format* textLabel;  // their class and teacher names, bold
};

XlsxFormats MakeFormats(lxw_workbook* book) {
    XlsxFormats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    f.className = workbook_add_format(book);
    format_set_bold(f.className);
    format_set_font_size(f.className, 20);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_underline(f.head, LXW_UNDERLINE_SINGLE);
    format_set_bg_color(f.head, 0xEEEEEE);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    f.label = workbook_add_format(book);
    format_set_bold(f.label);
    format_set_border(f.label, LXW_BORDER_THIN);
    format_set_align(f.label, LXW_ALIGN_CENTER);
    f.cell = workbook_add_format(book);
    format_set_border(f.cell, LXW_BORDER_THIN);
    format_set_text_wrap(f.cell);
    format_set_align(f.cell, LXW_ALIGN_VERTICAL_CENTER);
    f.problem = workbook_add_format(book);
    format_set_font_size(f.problem, 12);
    f.dayHead = workbook_add_format(book);
    format_set_bold(f.dayHead);
    format_set_bg_color(f.dayHead, 0xE4E4E4);
    format_set_border(f.dayHead, LXW_BORDER_THIN);
    format_set_align(f.dayHead, LXW_ALIGN_LEFT);
    format_set_text_wrap(f.dayHead);
    f.text = workbook_add_format(book);
    format_set_border(f.text, LXW_BORDER_THIN);
    format_set_text_wrap(f.text);
    format_set_align(f.text, LXW_ALIGN_LEFT);
    format_set_align(f.text, LXW_ALIGN_VERTICAL_TOP);
    f.textHead = workbook_add_format(book);
    format_set_bold(f.textHead);
    format_set_bg_color(f.textHead, 0xEEEEEE);
    format_set_border(f.textHead, LXW_BORDER_THIN);
    format_set_text_wrap(f.textHead);
    format_set_align(f.textHead, LXW_ALIGN_LEFT);
    format_set_align(f.textHead, LXW_ALIGN_VERTICAL_TOP);
    f.textLabel = workbook_add_format(book);
    format_set_bold(f.textLabel);
    format_set_border(f.textLabel, LXW_BORDER_THIN);
    format_set_text_wrap(f.textLabel);
    format_set_align(f.textLabel, LXW_ALIGN_LEFT);
    format_set_align(f.textLabel, LXW_ALIGN_VERTICAL_TOP);
    return f;
}

void WriteSheet(lxw_worksheet* sheet, const XlsxFormats& f, const week::ClassSheet& page) {
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);  // A4
    worksheet_fit_to_pages(sheet, 1, 1);
    worksheet_set_column(sheet, 0, 0, 16, nullptr);
    worksheet_set_column(sheet, 1, data::kDays, 26, nullptr);
    worksheet_write_string(sheet, 0, 0, XmlSafe(std::string(page.title)).c_str(), f.title);
    worksheet_write_string(sheet, 1, 0, XmlSafe(page.className).c_str(), f.className);
    worksheet_set_row(sheet, 1, 27, nullptr);
    if (!page.problem.empty()) {
        worksheet_write_string(sheet, 3, 0, XmlSafe(page.problem).c_str(), f.problem);
        return;
    }
    constexpr lxw_row_t kHeadRow = 3;
    worksheet_write_blank(sheet, kHeadRow, 0, f.label);
    worksheet_write_string(sheet, kHeadRow + 1, 0, "Начало уроков", f.label);
    for (int row = 1; row <= data::kLessonsPerDay; ++row)
        worksheet_write_number(sheet, static_cast<lxw_row_t>(kHeadRow + 1 + row), 0, row, f.label);
    // The lines each row's fullest cell wraps to, the start times' row first.
    int lines[data::kLessonsPerDay + 1] = {};
    for (const week::SheetDay& day : page.days) {
        auto column = static_cast<lxw_col_t>(day.day);
        worksheet_write_string(sheet, kHeadRow, column, XmlSafe(std::string(day.caption)).c_str(),
                               f.head);
        const std::string start = XmlSafe(day.startTime);
        worksheet_write_string(sheet, kHeadRow + 1, column, start.c_str(), f.cell);
        lines[0] = std::max(lines[0], LinesOf(start, kColumnCharacters));
        for (int row = 1; row <= data::kLessonsPerDay; ++row) {
            auto r = static_cast<lxw_row_t>(kHeadRow + 1 + row);
            std::string text = row <= day.lessonCount
                                   ? XmlSafe(CellText(day.lessons[static_cast<size_t>(row - 1)]))
                                   : std::string();
            if (text.empty()) {
                worksheet_write_blank(sheet, r, column, f.cell);
            } else {
                worksheet_write_string(sheet, r, column, text.c_str(), f.cell);
                lines[row] = std::max(lines[row], LinesOf(text, kColumnCharacters));
            }
        }
    }
    // A row keeps the spreadsheet's height for one line; a row of wrapped cells is as high as
    // its lines, so they do not run over the rows above and below.
    for (int row = 0; row <= data::kLessonsPerDay; ++row) {
        if (lines[row] > 1)
            worksheet_set_row(sheet, static_cast<lxw_row_t>(kHeadRow + 1 + row),
                              kLinePoints * lines[row], nullptr);
    }
    worksheet_freeze_panes(sheet, kHeadRow + 1, 1);
}

// A sheet printed as a wide table: landscape on A4, as many pages down as it needs but one page
// wide, with the heading row and the first column on every page.
void PrintWide(lxw_worksheet* sheet, lxw_row_t headRow) {
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);  // A4
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, headRow, headRow);
    worksheet_repeat_columns(sheet, 0, 0);
}

// How many characters of the bold face a column of 26 holds on a line.
constexpr size_t kBoldCharacters = 21;

// The overview: the classes side by side, and for each day its heading merged across them and
// the rows of lessons 1 to 8, each cell the bell time and the lesson; the panes frozen under the
// class headings and right of the lesson numbers.
void WriteOverviewSheet(lxw_worksheet* sheet, const XlsxFormats& f,
                        const std::vector<week::ClassSheet>& classes) {
    constexpr lxw_row_t kHeadRow = 2;
    PrintWide(sheet, kHeadRow);
    const auto last = static_cast<lxw_col_t>(classes.size());
    worksheet_set_column(sheet, 0, 0, 12, nullptr);
    // As wide as a class sheet's lesson columns, so a cell wraps as it does there.
    if (last > 0) worksheet_set_column(sheet, 1, last, 26, nullptr);
    worksheet_write_string(sheet, 0, 0, kOverviewTitle, f.title);
    worksheet_write_blank(sheet, kHeadRow, 0, f.label);
    int headLines = 1;
    for (lxw_col_t c = 0; c < last; ++c) {
        const std::string name = XmlSafe(classes[c].className);
        worksheet_write_string(sheet, kHeadRow, c + 1, name.c_str(), f.textLabel);
        headLines = std::max(headLines, LinesOf(name, kBoldCharacters));
    }
    if (headLines > 1) worksheet_set_row(sheet, kHeadRow, kLinePoints * headLines, nullptr);
    lxw_row_t r = kHeadRow + 1;
    for (int day = 1; day <= data::kDays; ++day) {
        const std::string& name = data::DayName(day);
        if (last > 0)
            worksheet_merge_range(sheet, r, 0, r, last, name.c_str(), f.dayHead);
        else
            worksheet_write_string(sheet, r, 0, name.c_str(), f.dayHead);
        ++r;
        for (int lesson = 1; lesson <= data::kLessonsPerDay; ++lesson, ++r) {
            worksheet_write_number(sheet, r, 0, lesson, f.label);
            int lines = 1;
            for (lxw_col_t c = 0; c < last; ++c) {
                const std::string text = XmlSafe(OverviewCellText(classes[c], {day, lesson}, true));
                if (text.empty()) {
                    worksheet_write_blank(sheet, r, c + 1, f.text);
                } else {
                    worksheet_write_string(sheet, r, c + 1, text.c_str(), f.text);
                    lines = std::max(lines, LinesOf(text, kColumnCharacters));
                }
            }
            // A row of wrapped cells is as high as its lines, as on the class sheets.
            if (lines > 1) worksheet_set_row(sheet, r, kLinePoints * lines, nullptr);
        }
    }
    worksheet_freeze_panes(sheet, kHeadRow + 1, 1);
}

// One row of a sheet of weeks: a teacher's or a room's name and its six days' lessons.
struct WeekRow {
    const std::string* name;
    const std::array<std::vector<week::TeacherWeekLine>, data::kDays>* days;
};

// A sheet of weeks (the teachers', the rooms'): a row per teacher or room, a column per day, each
// cell the day's lessons one a line as the page lists them; under the title, the class files not
// read (`missing`), whose lessons it lacks.
void WriteWeeksSheet(lxw_worksheet* sheet, const XlsxFormats& f, const char* title,
                     const char* nameHead, const std::vector<WeekRow>& rows,
                     const std::vector<std::string>& missing) {
    constexpr lxw_row_t kHeadRow = 2;
    PrintWide(sheet, kHeadRow);
    worksheet_set_column(sheet, 0, 0, 26, nullptr);
    worksheet_set_column(sheet, 1, data::kDays, 26, nullptr);
    worksheet_write_string(sheet, 0, 0, title, f.title);
    const QString note = MissingLessonsNote(missing);
    if (!note.isEmpty())
        worksheet_write_string(sheet, 1, 0, XmlSafe(note.toStdString()).c_str(), f.problem);
    worksheet_write_string(sheet, kHeadRow, 0, nameHead, f.textHead);
    for (int day = 1; day <= data::kDays; ++day) {
        worksheet_write_string(sheet, kHeadRow, static_cast<lxw_col_t>(day),
                               XmlSafe(data::DayName(day)).c_str(), f.textHead);
    }
    lxw_row_t row = kHeadRow + 1;
    for (const WeekRow& week : rows) {
        const std::string name = XmlSafe(*week.name);
        worksheet_write_string(sheet, row, 0, name.c_str(), f.textLabel);
        int lines = LinesOf(name, kBoldCharacters);
        for (int day = 1; day <= data::kDays; ++day) {
            std::string text;
            int dayLines = 0;
            for (const week::TeacherWeekLine& line : (*week.days)[static_cast<size_t>(day - 1)]) {
                const std::string shown = XmlSafe(line.text);
                if (!text.empty()) text += '\n';
                text += shown;
                dayLines += LinesOf(shown, kColumnCharacters);
            }
            const auto column = static_cast<lxw_col_t>(day);
            if (text.empty()) {
                worksheet_write_blank(sheet, row, column, f.text);
            } else {
                worksheet_write_string(sheet, row, column, text.c_str(), f.text);
            }
            lines = std::max(lines, dayLines);
        }
        if (lines > 1) worksheet_set_row(sheet, row, kLinePoints * lines, nullptr);
        ++row;
    }
    worksheet_freeze_panes(sheet, kHeadRow + 1, 1);
}

// The sheet of the teachers: a row per teacher, a column per day.
void WriteTeacherSheet(lxw_worksheet* sheet, const XlsxFormats& f,
                       const std::vector<week::TeacherWeek>& weeks,
                       const std::vector<std::string>& missing) {
    std::vector<WeekRow> rows;
    rows.reserve(weeks.size());
    for (const week::TeacherWeek& week : weeks) rows.push_back({&week.teacher, &week.days});
    WriteWeeksSheet(sheet, f, "Расписание учителей", "Учитель", rows, missing);
}

// The sheet of the rooms: a row per room, a column per day.
void WriteRoomSheet(lxw_worksheet* sheet, const XlsxFormats& f,
                    const std::vector<week::RoomWeek>& weeks,
                    const std::vector<std::string>& missing) {
    std::vector<WeekRow> rows;
    rows.reserve(weeks.size());
    for (const week::RoomWeek& week : weeks) rows.push_back({&week.heading, &week.days});
    WriteWeeksSheet(sheet, f, "Расписание кабинетов", "Кабинет", rows, missing);
}

// A file in memory with no name in any folder, which the spreadsheet library writes by the
// path the process sees it under; closed when it goes out of scope.
class MemoryFile {
  public:
    MemoryFile() : fd_(::memfd_create("raspisanie-xlsx", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool made() const { return fd_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Everything written to it; false when it cannot be read back.
    bool ReadAll(std::string& bytes) const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

  private:
    int fd_;
};

// Standard error sent nowhere while the spreadsheet library runs: it prints its own English lines
// there when it fails, and the program tells every failure itself, in Russian.
class LibraryQuiet {
  public:
    LibraryQuiet() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) quiet_ = ::dup2(nowhere, STDERR_FILENO) >= 0;
        if (nowhere >= 0) ::close(nowhere);
    }
    ~LibraryQuiet() {
        std::fflush(stderr);
        if (quiet_) {
            // Standard error is put back; should that fail there is nowhere left to say so.
            static_cast<void>(::dup2(saved_, STDERR_FILENO));
        }
        if (saved_ >= 0) ::close(saved_);
    }
    LibraryQuiet(const LibraryQuiet&) = delete;
    LibraryQuiet& operator=(const LibraryQuiet&) = delete;

  private:
    int saved_ = -1;
    bool quiet_ = false;
};

// The workbook of the sheets, in the bytes of an .xlsx file. Throws data::FileError for
// `fileName` with the system's reason when the library fails.
std::string Workbook(const std::string& fileName, const std::vector<week::ClassSheet>& sheets,
                     const std::optional<std::vector<week::TeacherWeek>>& teachers,
                     const std::optional<std::vector<week::RoomWeek>>& rooms) {
    auto fail = [&](int error) {
        throw data::FileError(fileName, data::FileOperation::Write, data::FailureOf(error), error);
    };
    MemoryFile memory;
    if (!memory.made()) fail(errno);
    const LibraryQuiet quiet;
    lxw_workbook* book = workbook_new(memory.path().c_str());
    if (!book) fail(ENOMEM);
    XlsxFormats formats = MakeFormats(book);
    // The sheets of the workbook's own come first, the overview's, the teachers' and the rooms', so
    // a class of the same name gets its sheet name as a second class of one name does.
    std::vector<std::string> sheetNames = {kOverviewSheet};
    sheetNames.reserve(sheets.size() + 3);
    if (teachers) sheetNames.push_back(kTeacherSheet);
    if (rooms) sheetNames.push_back(kRoomSheet);
    for (const week::ClassSheet& page : sheets) sheetNames.push_back(page.className);
    const std::vector<std::string> names = output::SheetNames(sheetNames);
    auto addSheet = [&](const std::string& name) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        if (!sheet) {
            // The names are valid sheet names: only the memory can have run out. The workbook is
            // closed only to free it; what it would write is not wanted.
            static_cast<void>(workbook_close(book));
            fail(ENOMEM);
        }
        return sheet;
    };
    size_t next = 0;
    WriteOverviewSheet(addSheet(names[next++]), formats, sheets);
    // The classes not read, named by their files as the teachers' and rooms' pages name them.
    std::vector<std::string> missing;
    for (const week::ClassSheet& page : sheets) {
        if (!page.problem.empty()) missing.push_back(data::ClassFileName(page.className));
    }
    if (teachers) WriteTeacherSheet(addSheet(names[next++]), formats, *teachers, missing);
    if (rooms) WriteRoomSheet(addSheet(names[next++]), formats, *rooms, missing);
    for (const week::ClassSheet& page : sheets) WriteSheet(addSheet(names[next++]), formats, page);
    errno = 0;
    if (workbook_close(book) != LXW_NO_ERROR) fail(errno != 0 ? errno : EIO);
    std::string bytes;
    if (!memory.ReadAll(bytes)) fail(errno != 0 ? errno : EIO);
    return bytes;
}

}  // namespace

}  // namespace output

// The spreadsheet library keeps each part of a workbook in a scratch file before it packs it,
// and does not check its writes there: with the system's temporary folder full it packs parts
// cut short and reports success. It makes every scratch file through this function of its own,
// called through the dynamic linker, so the program's definition stands in for it (the linker
// is told to export it, see output/CMakeLists.txt): each scratch file lives in memory, and an
// export needs no room anywhere but at its target.
extern "C" FILE* lxw_tmpfile(char* tmpdir) {
    static_cast<void>(tmpdir);  // the library's choice of folder; memory needs none
    const int fd = ::memfd_create("raspisanie-xlsx-part", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "w+b");
    if (!file) ::close(fd);
    return file;
}

namespace output {

namespace {

constexpr size_t kSheetNameMax = 31;

std::string Joined(const std::vector<std::string>& characters, size_t count) {
    std::string text;
    for (size_t i = 0; i < count && i < characters.size(); ++i) text += characters[i];
    return text;
}

}  // namespace

std::vector<std::string> SheetNames(const std::vector<std::string>& classNames) {
    std::vector<std::string> names;
    // "History" is the name of a sheet the spreadsheet program keeps for itself.
    std::set<std::string> taken = {"history"};
    names.reserve(classNames.size());
    for (const std::string& className : classNames) {
        std::vector<std::string> characters = week::Characters(className);
        for (std::string& c : characters) {
            // The characters a sheet name may not hold, and those XML cannot hold at all.
            if (c.size() == 1 &&
                (std::string_view("[]:*?/\\").find(c[0]) != std::string_view::npos ||
                 static_cast<unsigned char>(c[0]) < 0x20))
                c = "_";
        }
        if (characters.empty()) characters = week::Characters("Класс");
        auto tidy = [](std::vector<std::string> chars, size_t count) {
            if (chars.size() > count) chars.resize(count);
            if (!chars.empty() && chars.front() == "'") chars.front() = "_";
            if (!chars.empty() && chars.back() == "'") chars.back() = "_";
            return chars;
        };
        std::vector<std::string> base = tidy(characters, kSheetNameMax);
        std::string name = Joined(base, base.size());
        for (int copy = 2; taken.count(week::FoldedCase(name)) != 0; ++copy) {
            std::string suffix = " (" + std::to_string(copy) + ")";
            std::vector<std::string> shorter = tidy(characters, kSheetNameMax - suffix.size());
            name = Joined(shorter, shorter.size()) + suffix;
        }
        taken.insert(week::FoldedCase(name));
        names.push_back(name);
    }
    return names;
}

int WriteXlsx(const data::SchoolFolder& folder, const QString& path,
              const week::WholeSchool& school) {
    RequireOutputTarget(folder, path);
    const std::optional<std::vector<week::TeacherWeek>> teachers = TeacherWeeksOf(school);
    const std::optional<std::vector<week::RoomWeek>> rooms = RoomWeeksOf(school);
    ReplaceOutput(folder, path, Workbook(PathText(path), school.sheets, teachers, rooms));
    // The overview's sheet, the teachers' and the rooms' when the school has them, and one per
    // class.
    return static_cast<int>(school.sheets.size()) + 1 + (teachers ? 1 : 0) + (rooms ? 1 : 0);
}

}  // namespace output
