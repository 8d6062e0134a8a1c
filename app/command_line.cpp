#include "app/command_line.h"

#include "app/table_import.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>

#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "output/export_messages.h"
#include "output/export_refusal.h"
#include "output/output_file.h"
#include "output/overview_pages.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/room_pages.h"
#include "output/school_pages.h"
#include "output/shown_text.h"
#include "output/substitution_pages.h"
#include "output/teacher_pages.h"
#include "output/web_folder.h"
#include "output/web_pages.h"
#include "output/xlsx_file.h"
#include "week/school_check.h"
#include "week/whole_school.h"

#ifndef RASP_VERSION
#error "RASP_VERSION is set by the build from the project's version"
#endif

namespace app {
namespace {

using Action = CommandLine::Action;
using output::Text;

// A text for the terminal: the control characters a file may hold (an escape sequence that
// retitles or clears the terminal, a bell) shown as \x1B and \u009B rather than acted on; the
// line feeds that end the program's own lines stay.
std::string ForTerminal(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // The second range of control characters, U+0080 to U+009F, two bytes in UTF-8.
            const auto code = static_cast<unsigned char>(text[++i]);
            shown += "\\u00";
            shown += kHex[code >> 4];
            shown += kHex[code & 0xF];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}
std::string ForTerminal(const QString& text) { return ForTerminal(text.toStdString()); }

CommandLine Wrong(std::string problem) {
    CommandLine command;
    command.action = Action::Usage;
    command.problem = std::move(problem);
    return command;
}

// Writes the file the option asks for and tells how it went; returns the exit status.
// `lessonsMissing` is set by `write` when the classes not read are lessons missing from the
// teachers' pages rather than pages of their own.
template <class Write>
int Export(const std::string& path, const char* unit, std::ostream& out, std::ostream& err,
           Write&& write) {
    std::vector<std::string> missing;
    bool lessonsMissing = false;
    int count = 0;
    if (!output::RunDescribing(
            [&] { count = write(missing, lessonsMissing); },
            [&](const QString& message) { err << ForTerminal(message) << "\n"; }))
        return kExitFailed;
    if (std::string_view(unit) == "файлов")
        out << "Страницы для сайта записаны в папку «" << ForTerminal(path)
            << "», файлов: " << count << "\n";
    else
        out << "Файл «" << ForTerminal(path) << "» записан, " << unit << ": " << count << "\n";
    if (missing.empty()) return kExitDone;
    err << ForTerminal(lessonsMissing ? output::DescribeMissingLessons(missing)
                                      : output::DescribeMissing(missing))
        << "\n";
    return kExitPartial;
}

// Whether the two paths lead to one file: the same once resolved, or the same file on the disk
// (a hard link).
bool SameTarget(const std::string& first, const std::string& second) {
    const std::filesystem::path a = output::ResolvedTarget(first);
    if (!a.empty() && a == output::ResolvedTarget(second)) return true;
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int RunExport(const CommandLine& command, std::ostream& out, std::ostream& err) {
    QFileInfo root(Text(command.folder));
    if (!root.isDir()) {
        err << "Папка школы «" << ForTerminal(command.folder) << "» не найдена.\n";
        return kExitFailed;
    }
    const data::SchoolFolder folder(command.folder);
    // The whole school is read once, when the first output asks for it, for both outputs.
    std::optional<week::WholeSchool> read;
    const auto school = [&]() -> const week::WholeSchool& {
        if (!read) read = output::ReadSchoolToHandOut(folder);
        return *read;
    };
    int status = kExitDone;
    if (!command.substitutions.empty()) {
        // The day's sheet for the staff room: no class pages, so no unreadable class to report.
        const data::Date date = data::DateFromText(command.substitutions).value();
        status = Export(command.pdfFile, "замен", out, err, [&](std::vector<std::string>&, bool&) {
            const week::DaySheet sheet = output::ReadDaySheet(folder, date);
            output::WriteDaySheetPdf(folder, Text(command.pdfFile), sheet);
            if (sheet.unreadLines > 0)
                err << ForTerminal(output::UnreadLinesText(sheet.unreadLines)) << "\n";
            return static_cast<int>(sheet.lines.size());
        });
        if (status == kExitFailed) return status;
    } else if (!command.pdfFile.empty()) {
        status = Export(
            command.pdfFile, "страниц", out, err,
            [&](std::vector<std::string>& missing, bool& lessonsMissing) {
                if (command.teachers) {
                    const auto weeks = output::TeacherWeeksOf(school());
                    if (!weeks || weeks->empty())
                        throw output::ExportRefusal(output::ExportRefusal::Reason::NoTeachers, {});
                    missing = school().missing;
                    lessonsMissing = true;
                    return output::WriteTeacherPdf(folder, Text(command.pdfFile), *weeks,
                                                   school().missing);
                }
                if (command.rooms) {
                    const auto weeks = output::RoomWeeksOf(school());
                    if (!weeks || weeks->empty())
                        throw output::ExportRefusal(output::ExportRefusal::Reason::NoRooms, {});
                    missing = school().missing;
                    return output::WriteRoomPdf(folder, Text(command.pdfFile), *weeks,
                                                school().missing);
                }
                if (command.overview) {
                    missing = school().missing;
                    return output::WriteOverviewPdf(folder, Text(command.pdfFile), school().sheets,
                                                    {});
                }
                if (command.classGiven) {
                    const output::SchoolPages one =
                        output::ReadOneClass(folder, command.className, true);
                    output::WritePdf(folder, Text(command.pdfFile), one.sheets);
                    return static_cast<int>(one.sheets.size());
                }
                output::WritePdf(folder, Text(command.pdfFile), school().sheets);
                missing = school().missing;
                return static_cast<int>(school().sheets.size());
            });
        if (status == kExitFailed) return status;
    }
    if (!command.xlsxFile.empty()) {
        int xlsx = Export(
            command.xlsxFile, "листов", out, err, [&](std::vector<std::string>& missing, bool&) {
                const int sheets = output::WriteXlsx(folder, Text(command.xlsxFile), school());
                missing = school().missing;
                return sheets;
            });
        if (xlsx != kExitDone) status = xlsx;
    }
    if (!command.htmlFolder.empty()) {
        int html = Export(
            command.htmlFolder, "файлов", out, err, [&](std::vector<std::string>& missing, bool&) {
                const QDate today = QDate::currentDate();
                const int files = output::PublishWebPages(
                    folder, Text(command.htmlFolder),
                    output::WebPages(school(), output::ReadWebExtras(folder, today), today));
                missing = school().missing;
                return files;
            });
        if (html != kExitDone) status = html;
    }
    return status;
}

// The check's date and the school's lesson length: the date given, or today.
week::CheckOptions CheckOptionsOf(const CommandLine& command) {
    week::CheckOptions options;
    options.date = command.date.empty() ? week::CalendarDate::Today()
                                        : week::CalendarDate::Parse(command.date).value();
    return options;
}

// Prints the check's list; 4 when it found problems, else 3 when some class files could not be
// read, else 0. A registry, a bell file or a teachers file that cannot be read ends it with 1.
int RunCheck(const CommandLine& command, std::ostream& out, std::ostream& err) {
    QFileInfo root(Text(command.folder));
    if (!root.isDir()) {
        err << "Папка школы «" << ForTerminal(command.folder) << "» не найдена.\n";
        return kExitFailed;
    }
    const data::SchoolFolder folder(command.folder);
    week::SchoolCheck check;
    if (!output::RunDescribing(
            [&] {
                check = week::CheckSchool(week::ReadWholeSchool(folder), CheckOptionsOf(command));
            },
            [&](const QString& message) { err << ForTerminal(message) << "\n"; }))
        return kExitFailed;
    out << ForTerminal(week::CheckReport(check));
    if (check.Problems() > 0) return kExitProblems;
    return check.HasUnreadable() ? kExitPartial : kExitDone;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine command;
    bool help = false;
    bool version = false;
    bool restore = false;
    bool check = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            if (command.folderGiven) return Wrong("лишний аргумент «" + argument + "»");
            command.folder = argument;
            command.folderGiven = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument;
        std::string value;
        bool hasValue = false;
        if (size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        // Each returns what is wrong with the option, or an empty text.
        auto flag = [&](bool& target) -> std::string {
            if (hasValue) return "параметр " + name + " не принимает значения";
            target = true;
            return {};
        };
        auto takeValue = [&](std::string& target) -> std::string {
            if (!hasValue) {
                if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
                    return "после " + name + " нужно значение";
                value = arguments[++i];
            }
            if (value.empty()) return "после " + name + " нужно значение";
            if (!target.empty()) return "параметр " + name + " указан дважды";
            target = value;
            return {};
        };
        std::string problem;
        if (name == "--help") {
            problem = flag(help);
        } else if (name == "--version") {
            problem = flag(version);
        } else if (name == "--my-school") {
            problem = flag(command.mySchool);
        } else if (name == "--restore") {
            problem = flag(restore);
        } else if (name == "--pdf") {
            problem = takeValue(command.pdfFile);
        } else if (name == "--xlsx") {
            problem = takeValue(command.xlsxFile);
        } else if (name == "--html") {
            problem = takeValue(command.htmlFolder);
        } else if (name == "--overview") {
            problem = flag(command.overview);
        } else if (name == "--check") {
            problem = flag(check);
        } else if (name == "--class") {
            problem = takeValue(command.className);
            command.classGiven = true;
        } else if (name == "--teachers") {
            problem = flag(command.teachers);
        } else if (name == "--rooms") {
            problem = flag(command.rooms);
        } else if (name == "--import") {
            problem = takeValue(command.importFile);
        } else if (name == "--sheet") {
            problem = takeValue(command.sheet);
        } else if (name == "--second-shift") {
            std::string list;
            problem = takeValue(list);
            command.secondShiftGiven = true;
            for (size_t from = 0; problem.empty() && from <= list.size();) {
                size_t comma = list.find(',', from);
                if (comma == std::string::npos) comma = list.size();
                std::string one = list.substr(from, comma - from);
                while (!one.empty() && one.front() == ' ') one.erase(0, 1);
                while (!one.empty() && one.back() == ' ') one.pop_back();
                if (!one.empty()) command.secondShift.push_back(one);
                from = comma + 1;
            }
        } else if (name == "--replace") {
            problem = flag(command.replace);
        } else if (name == "--substitutions") {
            problem = takeValue(command.substitutions);
            if (problem.empty() && !data::DateFromText(command.substitutions))
                problem = "после --substitutions нужна дата ДД.ММ.ГГГГ, а не «" +
                          command.substitutions + "»";
        } else if (name == "--date") {
            problem = takeValue(command.date);
            if (problem.empty() && !week::CalendarDate::Parse(command.date))
                problem = "после --date нужна дата в виде ДД.ММ.ГГГГ, а не «" + command.date + "»";
        } else {
            problem = "неизвестный параметр «" + argument + "»";
        }
        if (!problem.empty()) return Wrong(problem);
    }
    if (command.classGiven && command.pdfFile.empty())
        return Wrong("параметр --class действует только вместе с --pdf");
    if (command.overview && command.pdfFile.empty())
        return Wrong("параметр --overview действует только вместе с --pdf");
    if (command.overview && command.classGiven)
        return Wrong("параметры --overview и --class не действуют вместе");
    if (check && !command.htmlFolder.empty())
        return Wrong("параметр --check не действует вместе с --html");
    if (restore && !command.htmlFolder.empty())
        return Wrong("параметр --restore не действует вместе с --html");
    if (check && (!command.pdfFile.empty() || !command.xlsxFile.empty()))
        return Wrong("параметр --check не действует вместе с --pdf и --xlsx");
    if (restore && (check || !command.pdfFile.empty() || !command.xlsxFile.empty()))
        return Wrong("параметр --restore не действует вместе с --pdf, --xlsx и --check");
    if (command.teachers && command.pdfFile.empty())
        return Wrong("параметр --teachers действует только вместе с --pdf");
    if (command.teachers && command.classGiven)
        return Wrong("параметры --class и --teachers нельзя указать вместе");
    if (command.teachers && command.overview)
        return Wrong("параметры --overview и --teachers не действуют вместе");
    if (command.rooms && command.pdfFile.empty())
        return Wrong("параметр --rooms действует только вместе с --pdf");
    if (command.rooms && (command.classGiven || command.overview || command.teachers))
        return Wrong("параметр --rooms не действует вместе с --class, --overview и --teachers");
    if (!command.substitutions.empty() && command.pdfFile.empty())
        return Wrong("параметр --substitutions действует только вместе с --pdf");
    if (!command.substitutions.empty() &&
        (command.classGiven || command.overview || command.teachers || command.rooms))
        return Wrong(
            "параметр --substitutions не действует вместе с --class, --overview, --teachers "
            "и --rooms");
    const bool importing = !command.importFile.empty();
    if ((command.secondShiftGiven || command.replace || !command.sheet.empty()) && !importing)
        return Wrong(
            "параметры --sheet, --second-shift и --replace действуют только вместе с "
            "--import");
    if (importing && (check || restore || !command.pdfFile.empty() || !command.xlsxFile.empty() ||
                      !command.htmlFolder.empty()))
        return Wrong(
            "параметр --import не действует вместе с --pdf, --xlsx, --html, --check и --restore");
    if (!command.date.empty() && !check)
        return Wrong("параметр --date действует только вместе с --check");
    if (help)
        command.action = Action::Help;
    else if (version)
        command.action = Action::Version;
    else if (restore)
        command.action = Action::Restore;
    else if (check)
        command.action = Action::Check;
    else if (importing)
        command.action = Action::Import;
    else if (!command.pdfFile.empty() || !command.xlsxFile.empty() || !command.htmlFolder.empty())
        command.action = Action::Export;
    return command;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string UsageText() {
    return "Использование: raspisanie [ПАПКА] [--my-school]\n"
           "                          [--pdf ФАЙЛ [--class КЛАСС | --overview | --teachers |\n"
           "                                       --rooms | --substitutions ДАТА]]\n"
           "                          [--xlsx ФАЙЛ] [--html ПАПКА] [--check [--date ДД.ММ.ГГГГ]]\n"
           "                          [--help] [--version]\n"
           "               raspisanie [ПАПКА] [--my-school] --restore\n"
           "               raspisanie [ПАПКА] [--my-school] --import ФАЙЛ [--sheet ИМЯ]\n"
           "                          [--second-shift КЛАСС,КЛАСС…] [--replace]\n"
           "\n"
           "Без параметров открывает главное окно. ПАПКА — папка с файлами школы\n"
           "(по умолчанию текущая).\n"
           "\n"
           "  --pdf ФАЙЛ       сохранить расписание всей школы в PDF, по странице на класс\n"
           "  --class КЛАСС    вместе с --pdf: только этот класс из списка классов\n"
           "  --overview       вместе с --pdf: сводное расписание всей школы, все классы\n"
           "                   рядом, вместо страниц классов\n"
           "  --teachers       вместе с --pdf: расписания учителей, по странице на учителя\n"
           "  --rooms          вместе с --pdf: расписания кабинетов, по странице на кабинет\n"
           "  --substitutions ДД.ММ.ГГГГ\n"
           "                   вместе с --pdf: лист замен на этот день\n"
           "  --xlsx ФАЙЛ      сохранить расписание всей школы в электронную таблицу .xlsx:\n"
           "                   сводное расписание на первом листе, лист «Учителя», если в\n"
           "                   школе есть учителя, лист «Кабинеты», если есть кабинеты,\n"
           "                   затем по листу на класс\n"
           "  --html ПАПКА     сохранить расписание страницами для сайта школы в папку:\n"
           "                   новую, пустую или с прошлой публикацией\n"
           "  --check          проверить расписание по санитарным нормам и напечатать\n"
           "                   замечания\n"
           "  --import ФАЙЛ    прочитать расписание всей школы из таблицы .csv: строка\n"
           "                   классов, столбцы дней и номеров уроков; одно изменение,\n"
           "                   которое можно отменить\n"
           "  --sheet ИМЯ      вместе с --import: лист таблицы\n"
           "  --second-shift КЛАСС,КЛАСС…\n"
           "                   вместе с --import: эти классы учатся во второй смене\n"
           "  --replace        вместе с --import: заменить классы, которые уже есть\n"
           "  --date ДД.ММ.ГГГГ  вместе с --check: проверить по нормам, действующим в этот\n"
           "                   день (по умолчанию сегодня)\n"
           "  --my-school      открыть папку своей школы\n"
           "  --restore        открыть только окно восстановления из копии, чтобы вернуть\n"
           "                   файлы школы, без которых главное окно не открывается\n"
           "  --help           показать эту справку\n"
           "  --version        показать версию программы\n"
           "\n"
           "Коды завершения: 0 — готово; 1 — файл школы не прочитан или файл не записан;\n"
           "2 — неверные параметры; 3 — файлы некоторых классов не прочитаны, их страницы\n"
           "говорят об этом; 4 — проверка (--check) нашла нарушения норм; 5 — классы из\n"
           "таблицы (--import) уже есть в школе, а --replace не указан.\n";
}

std::string VersionText() { return std::string("raspisanie ") + RASP_VERSION + "\n"; }

int RunCommand(const CommandLine& command, std::ostream& out, std::ostream& err) {
    switch (command.action) {
        case Action::Help:
            out << UsageText();
            return kExitDone;
        case Action::Version:
            out << VersionText();
            return kExitDone;
        case Action::Usage:
            err << "raspisanie: " << ForTerminal(command.problem) << "\n\n" << UsageText();
            return kExitUsage;
        case Action::Export:
            // Two outputs to one file would leave only the second, both reported written.
            if (!command.pdfFile.empty() && !command.xlsxFile.empty() &&
                SameTarget(command.pdfFile, command.xlsxFile)) {
                CommandLine wrong = command;
                wrong.action = Action::Usage;
                wrong.problem =
                    "--pdf и --xlsx указывают на один и тот же файл «" + command.xlsxFile + "»";
                return RunCommand(wrong, out, err);
            }
            return RunExport(command, out, err);
        case Action::Check:
            return RunCheck(command, out, err);
        case Action::Import:
            if (!command.sheet.empty()) {
                err << "У таблицы .csv нет листов: параметр --sheet для неё не нужен.\n";
                return kExitFailed;
            }
            return RunImport(
                {command.folder, command.importFile, command.secondShift, command.replace}, out,
                err);
        case Action::StartWindow:
        case Action::Restore:
            break;
    }
    return kExitDone;
}

int RunWithoutWindow(const CommandLine& command, int argc, char** argv) {
    if (command.action != Action::Export) return RunCommand(command, std::cout, std::cerr);
    // An export draws its pages without a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the program's own messages only; the toolkit's notes (such as a
    // missing runtime folder under a nightly job) are dropped, its critical errors kept.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    // Pages are drawn in the program's faces; no window, style or toolkit text is needed.
    QGuiApplication application(argc, argv);
    output::SubstituteMissingFaces();
    return RunCommand(command, std::cout, std::cerr);
}

}  // namespace app
