#include "output/web_pages.h"

#include <QLocale>
#include <map>
#include <set>
#include <string_view>

#include "output/name_order.h"
#include "output/overview_pages.h"
#include "week/rooms.h"
#include "week/school_check.h"
#include "week/school_grid.h"
#include "week/teachers.h"
#include "week/text_case.h"

namespace output {
namespace {

using namespace std::string_view_literals;

// The program's own style sheet: one column on a phone, three days to a row on a desktop, the
// school's grid scrolling inside its own box, a class page on one A4 page when printed.
constexpr std::string_view kStyle = R"(html { -webkit-text-size-adjust: 100%; }
body { margin: 0 auto; max-width: 75rem; padding: 0 1rem 1rem; font-family: sans-serif;
       line-height: 1.4; color: #111; background: #fff; }
a { color: #0645ad; }
h1 { font-size: 1.6rem; margin: 1rem 0 .5rem; }
h2 { font-size: 1.25rem; margin: 1.2rem 0 .4rem; }
nav { margin-top: .8rem; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #999; padding: .25rem .4rem; text-align: left; vertical-align: top;
         overflow-wrap: anywhere; }
thead th, .dayhead { background: #eee; }
caption { font-weight: bold; text-align: left; padding: .3rem 0; font-size: 1.1rem; }
.start { font-weight: normal; color: #444; font-size: .95rem; }
.number, .time { width: 1%; white-space: nowrap; }
.where { display: block; color: #444; font-size: .9rem; }
.week { display: grid; grid-template-columns: repeat(3, minmax(0, 1fr)); gap: 1rem; }
.scroll { overflow-x: auto; max-width: 100%; }
.grid { width: auto; }
.grid td { min-width: 7rem; }
.links { list-style: none; padding: 0; margin: .3rem 0; display: flex; flex-wrap: wrap;
         gap: .4rem; }
.links a { display: inline-block; padding: .35rem .7rem; border: 1px solid #999;
           border-radius: .3rem; text-decoration: none; }
.problem { color: #a00; }
@media (max-width: 48rem) { .week { grid-template-columns: minmax(0, 1fr); } }
@media print {
  @page { size: A4 landscape; margin: 8mm; }
  nav, footer { display: none; }
  body { max-width: none; padding: 0; font-size: 8pt; }
  h1 { font-size: 13pt; margin: 0 0 2mm; }
  .week { grid-template-columns: repeat(3, minmax(0, 1fr)); gap: 3mm; }
  caption { font-size: 9pt; padding: 0; }
  th, td { padding: .3mm 1mm; }
  .where { font-size: 7pt; }
}
)";

// The Latin letters of a small Russian letter, as the names of the pages spell it.
std::string_view LatinOf(char32_t c) {
    static const std::map<char32_t, std::string_view> kLetters = {
        {U'а', "a"},  {U'б', "b"},  {U'в', "v"},    {U'г', "g"}, {U'д', "d"},  {U'е', "e"},
        {U'ё', "e"},  {U'ж', "zh"}, {U'з', "z"},    {U'и', "i"}, {U'й', "y"},  {U'к', "k"},
        {U'л', "l"},  {U'м', "m"},  {U'н', "n"},    {U'о', "o"}, {U'п', "p"},  {U'р', "r"},
        {U'с', "s"},  {U'т', "t"},  {U'у', "u"},    {U'ф', "f"}, {U'х', "kh"}, {U'ц', "ts"},
        {U'ч', "ch"}, {U'ш', "sh"}, {U'щ', "shch"}, {U'ъ', ""},  {U'ы', "y"},  {U'ь', ""},
        {U'э', "e"},  {U'ю', "yu"}, {U'я', "ya"}};
    const auto found = kLetters.find(c);
    return found == kLetters.end() ? "-"sv : found->second;
}

// Names of pages made for one publication, each once.
class PageNames {
  public:
    std::string Take(const std::string& prefix, const std::string& name) {
        std::string base = WebFileName(prefix, name);
        base.resize(base.size() - 5);  // ".html"
        std::string taken = base + ".html";
        for (int copy = 2; !names_.insert(taken).second; ++copy)
            taken = base + "-" + std::to_string(copy) + ".html";
        return taken;
    }

  private:
    std::set<std::string> names_ = {kWebIndex, "setka.html", "zameny.html"};
};

std::string DateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

// A page of the publication, written in one piece.
class Page {
  public:
    Page(const std::string& title, const QDate& made, bool home = false) : made_(made) {
        html_.reserve(8192);
        html_ +=
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
        html_ += HtmlEscaped(title);
        html_ += "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
        if (!home) html_ += "<nav><a href=\"index.html\">Все классы и расписания</a></nav>\n";
        html_ += "<main>\n<h1>";
        html_ += HtmlEscaped(title);
        html_ += "</h1>\n";
    }

    Page& operator<<(std::string_view text) {
        html_ += text;
        return *this;
    }
    // The school's text, escaped.
    Page& Text(const std::string& text) {
        html_ += HtmlEscaped(text);
        return *this;
    }
    Page& Link(const std::string& file, const std::string& text) {
        html_.append("<a href=\"").append(file).append("\">");
        Text(text);
        html_ += "</a>";
        return *this;
    }

    std::string Finish() {
        html_ += "</main>\n<footer><p>Расписание составлено ";
        html_ += DateText(made_);
        html_ += ".</p></footer>\n</body>\n</html>\n";
        return std::move(html_);
    }

  private:
    QDate made_;
    std::string html_;
};

// The table of one day of a week: its lessons numbered, each with its time and what it is.
struct DayRow {
    int number = 0;  // 0 for a line without a lesson number (a teacher's or a room's week)
    std::string time;
    std::string what;
    std::string where;  // the room and the teacher, or empty
};

void DayTable(Page& page, int day, const std::string& start, const std::vector<DayRow>& rows) {
    page << "<section class=\"day\">\n<table>\n<caption>";
    page.Text(data::DayName(day));
    if (!start.empty() && !rows.empty()) {
        page << " <span class=\"start\">начало в ";
        page.Text(start);
        page << "</span>";
    }
    page << "</caption>\n";
    if (rows.empty()) {
        page << "<tbody><tr><td>нет уроков</td></tr></tbody>\n</table>\n</section>\n";
        return;
    }
    const bool numbered = rows.front().number != 0;
    page << "<thead><tr>";
    if (numbered) page << "<th scope=\"col\" class=\"number\">№</th>";
    page << "<th scope=\"col\" class=\"time\">Время</th><th scope=\"col\">Урок</th></tr></thead>\n"
            "<tbody>\n";
    for (const DayRow& row : rows) {
        page << "<tr>";
        if (numbered)
            page << "<th scope=\"row\" class=\"number\">" << std::to_string(row.number) << "</th>";
        page << "<td class=\"time\">";
        page.Text(row.time);
        page << "</td><td>";
        page.Text(row.what);
        if (!row.where.empty()) {
            page << "<span class=\"where\">";
            page.Text(row.where);
            page << "</span>";
        }
        page << "</td></tr>\n";
    }
    page << "</tbody>\n</table>\n</section>\n";
}

std::string ClassPage(const week::ClassSheet& sheet, const week::TeacherTable* teachers,
                      const QDate& made) {
    Page page("Расписание уроков " + sheet.className, made);
    if (!sheet.problem.empty()) {
        page << "<p class=\"problem\">";
        page.Text(sheet.problem);
        page << "</p>\n";
        return page.Finish();
    }
    page << "<div class=\"week\">\n";
    for (const week::SheetDay& day : sheet.days) {
        std::vector<DayRow> rows;
        for (int row = 1; row <= day.lessonCount; ++row) {
            const week::SheetLesson& lesson = day.lessons[static_cast<size_t>(row - 1)];
            DayRow shown{row, lesson.bell, lesson.name, {}};
            if (!lesson.room.empty()) shown.where = lesson.room;
            if (teachers != nullptr && !lesson.name.empty()) {
                std::string names;
                for (const std::string& teacher : teachers->Of(sheet.className, lesson.name))
                    names += (names.empty() ? "" : ", ") + teacher;
                if (!names.empty()) shown.where += (shown.where.empty() ? "" : "; ") + names;
            }
            rows.push_back(std::move(shown));
        }
        DayTable(page, day.day, day.startTime, rows);
    }
    page << "</div>\n";
    return page.Finish();
}

// A teacher's or a room's week: the lines of each day in time order.
std::string LinesPage(const std::string& title,
                      const std::array<std::vector<week::TeacherWeekLine>, data::kDays>& days,
                      const QDate& made) {
    Page page(title, made);
    page << "<div class=\"week\">\n";
    for (int day = 1; day <= data::kDays; ++day) {
        std::vector<DayRow> rows;
        for (const week::TeacherWeekLine& line : days[static_cast<size_t>(day - 1)]) {
            std::string what = line.text;
            const std::string& bell = line.lesson.bell;
            if (!bell.empty() && what.compare(0, bell.size() + 1, bell + " ") == 0)
                what.erase(0, bell.size() + 1);
            rows.push_back({0, bell, what, {}});
        }
        DayTable(page, day, {}, rows);
    }
    page << "</div>\n";
    return page.Finish();
}

// The whole school's grid: a column per class, each day's heading across them, then its lessons.
std::string GridPage(const week::WholeSchool& school, const std::vector<std::string>& files,
                     const QDate& made) {
    Page page("Расписание всей школы", made);
    page
        << "<div class=\"scroll\">\n<table class=\"grid\">\n<thead><tr><th scope=\"col\">Урок</th>";
    for (size_t c = 0; c < school.sheets.size(); ++c) {
        page << "<th scope=\"col\">";
        page.Link(files[c], school.sheets[c].className);
        page << "</th>";
    }
    page << "</tr></thead>\n<tbody>\n";
    const std::string span = std::to_string(school.sheets.size() + 1);
    for (int day = 1; day <= data::kDays; ++day) {
        bool someone = false;
        for (const week::ClassSheet& sheet : school.sheets)
            someone = someone || sheet.days[static_cast<size_t>(day - 1)].lessonCount > 0;
        if (!someone) continue;
        page << "<tr><th scope=\"colgroup\" colspan=\"" << span << "\" class=\"dayhead\">";
        page.Text(data::DayName(day));
        page << "</th></tr>\n";
        for (int lesson = 1; lesson <= data::kLessonsPerDay; ++lesson) {
            page << "<tr><th scope=\"row\">" << std::to_string(lesson) << "</th>";
            for (const week::ClassSheet& sheet : school.sheets) {
                page << "<td>";
                page.Text(OverviewCellText(sheet, {day, lesson}, true));
                page << "</td>";
            }
            page << "</tr>\n";
        }
    }
    page << "</tbody>\n</table>\n</div>\n";
    return page.Finish();
}

std::string SubstitutionsPage(const std::vector<week::DaySheet>& days, const QDate& made) {
    Page page("Замены", made);
    for (const week::DaySheet& day : days) {
        page << "<h2>";
        page.Text(day.title);
        page << "</h2>\n";
        if (!day.absent.empty()) {
            page << "<p>Отсутствуют: ";
            for (size_t i = 0; i < day.absent.size(); ++i) {
                if (i > 0) page << "; ";
                page.Text(day.absent[i]);
            }
            page << ".</p>\n";
        }
        if (day.lines.empty()) continue;
        page << "<div class=\"scroll\">\n<table>\n<thead><tr><th scope=\"col\">Время</th>"
                "<th scope=\"col\">Класс</th><th scope=\"col\">Урок</th>"
                "<th scope=\"col\">Отсутствует</th><th scope=\"col\">Заменяет</th>"
                "<th scope=\"col\">Примечание</th></tr></thead>\n<tbody>\n";
        for (const week::SheetSubstitution& line : day.lines) {
            page << "<tr><td>";
            page.Text(line.time);
            page << "</td><th scope=\"row\">";
            page.Text(line.className);
            page << "</th><td>" << std::to_string(line.lesson) << ". ";
            page.Text(line.lessonText);
            page << "</td><td>";
            page.Text(line.absent);
            page << "</td><td>";
            page.Text(line.substitute);
            page << "</td><td>";
            page.Text(line.note);
            page << "</td></tr>\n";
        }
        page << "</tbody>\n</table>\n</div>\n";
    }
    return page.Finish();
}

void LinkList(Page& page, const std::vector<std::pair<std::string, std::string>>& links) {
    page << "<ul class=\"links\">\n";
    for (const auto& [file, text] : links) {
        page << "<li>";
        page.Link(file, text);
        page << "</li>\n";
    }
    page << "</ul>\n";
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                // Control characters have no place in a page's text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                    escaped += ' ';
                else
                    escaped += c;
        }
    }
    return escaped;
}

std::string WebFileName(const std::string& prefix, const std::string& name) {
    std::string spelled;
    for (const char32_t c : QString::fromStdString(name).toLower().toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
            spelled += static_cast<char>(c);
        else
            spelled += LatinOf(c);
    }
    // Runs of hyphens made one, none at either end.
    std::string tidy;
    for (const char c : spelled) {
        if (c == '-' && (tidy.empty() || tidy.back() == '-')) continue;
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == '-') tidy.pop_back();
    if (tidy.size() > 60) tidy.resize(60);
    while (!tidy.empty() && tidy.back() == '-') tidy.pop_back();
    if (tidy.empty()) tidy = "x";
    return prefix + "-" + tidy + ".html";
}

std::vector<WebFile> WebPages(const week::WholeSchool& school, const WebExtras& extras,
                              const QDate& made) {
    std::vector<WebFile> files;
    PageNames names;
    std::vector<std::string> classFiles;
    classFiles.reserve(school.sheets.size());
    for (const week::ClassSheet& sheet : school.sheets)
        classFiles.push_back(names.Take("klass", sheet.className));

    const data::NameLess less = NameOrder().Less();
    std::optional<week::TeacherTable> table;
    std::vector<week::TeacherWeek> teacherWeeks;
    if (school.teachers) {
        table.emplace(*school.teachers);
        teacherWeeks = week::TeacherWeeks(school.sheets, *school.teachers, less);
    }
    std::vector<week::RoomWeek> roomWeeks;
    if (school.rooms) {
        roomWeeks = week::RoomWeeks(school.sheets, *school.rooms,
                                    school.teachers ? &*school.teachers : nullptr, less);
    }

    // The index: the classes by grade, the other pages, the bell times.
    Page index("Расписание уроков", made, true);
    std::map<int, std::vector<std::pair<std::string, std::string>>> byGrade;
    for (size_t i = 0; i < school.sheets.size(); ++i) {
        const std::string& name = school.sheets[i].className;
        byGrade[week::GradeOf(name).value_or(0)].push_back({classFiles[i], name});
    }
    index << "<h2>Классы</h2>\n";
    for (const auto& [grade, links] : byGrade) {
        index << "<h3>";
        index << (grade == 0 ? std::string("Другие") : std::to_string(grade) + "-е классы");
        index << "</h3>\n";
        LinkList(index, links);
    }
    std::vector<std::pair<std::string, std::string>> whole = {
        {"setka.html", "Вся школа на одной странице"}};
    if (!extras.substitutions.empty()) whole.push_back({"zameny.html", "Замены"});
    index << "<h2>Расписание школы</h2>\n";
    LinkList(index, whole);

    std::vector<std::pair<std::string, std::string>> teacherLinks;
    std::vector<WebFile> teacherFiles;
    for (const week::TeacherWeek& week : teacherWeeks) {
        const std::string file = names.Take("uchitel", week.teacher);
        teacherLinks.push_back({file, week.teacher});
        teacherFiles.push_back(
            {file, LinesPage("Расписание учителя: " + week.teacher, week.days, made)});
    }
    if (!teacherLinks.empty()) {
        index << "<h2>Учителя</h2>\n";
        LinkList(index, teacherLinks);
    }
    std::vector<std::pair<std::string, std::string>> roomLinks;
    std::vector<WebFile> roomFiles;
    for (const week::RoomWeek& week : roomWeeks) {
        const std::string file = names.Take("kabinet", week.room);
        roomLinks.push_back({file, week.heading});
        roomFiles.push_back({file, LinesPage("Расписание: " + week.heading, week.days, made)});
    }
    if (!roomLinks.empty()) {
        index << "<h2>Кабинеты</h2>\n";
        LinkList(index, roomLinks);
    }

    index << "<h2>Звонки</h2>\n<table>\n<thead><tr><th scope=\"col\" class=\"number\">Урок</th>"
             "<th scope=\"col\">Первая смена</th><th scope=\"col\">Вторая смена</th></tr></thead>\n"
             "<tbody>\n";
    for (int position = 1; position <= data::kBellsPerShift; ++position) {
        index << "<tr><th scope=\"row\" class=\"number\">" << std::to_string(position) << "</th>";
        for (int shift = 1; shift <= data::kShifts; ++shift) {
            index << "<td>";
            index.Text(std::string(week::Trimmed(school.bells.At(shift, position))));
            index << "</td>";
        }
        index << "</tr>\n";
    }
    index << "</tbody>\n</table>\n";

    files.push_back({kWebIndex, index.Finish()});
    files.push_back({kWebStyle, std::string(kStyle)});
    for (size_t i = 0; i < school.sheets.size(); ++i)
        files.push_back(
            {classFiles[i], ClassPage(school.sheets[i], table ? &*table : nullptr, made)});
    files.push_back({"setka.html", GridPage(school, classFiles, made)});
    for (WebFile& file : teacherFiles) files.push_back(std::move(file));
    for (WebFile& file : roomFiles) files.push_back(std::move(file));
    if (!extras.substitutions.empty())
        files.push_back({"zameny.html", SubstitutionsPage(extras.substitutions, made)});
    return files;
}

}  // namespace output
