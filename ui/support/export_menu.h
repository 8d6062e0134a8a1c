// What the main window's "&Файл" menu does to hand timetables out: "&Печать…",
// "Пред&варительный просмотр…", "Сохранить в P&DF…" and "Сохранить для &Excel…". Each entry
// hides the window it is called from while its own windows are open and brings it back at the
// end; a file that cannot be read or written is reported in Russian and the program goes on.
// The toolkit's dialogs speak Russian through the translation ui::SetUpApplication installs.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/school_folder.h"
#include "output/overview_pages.h"
#include "week/class_sheet.h"
#include "week/rooms.h"
#include "week/substitutions.h"
#include "week/teachers.h"

class QPrinter;
class QWidget;

namespace ui {

// Which classes an entry hands out.
enum class ExportScope {
    ClassShown,   // the class the main window shows
    WholeSchool,  // every class of the registry, one page each
};

// "&Печать…": asks for the class shown or the whole school, then opens the toolkit's print
// dialog and prints. `parent` is the main window; `classShown` the class it shows (its class
// file is read as it is, listed or not). `bringBack` shows the main window again afterwards
// (by default it is simply shown).
void PrintClass(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
                const std::function<void()>& bringBack = {});

// "Пред&варительный просмотр…": the same choice, then the same pages in the toolkit's preview,
// from which they can be printed too.
void PreviewClass(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
                  const std::function<void()>& bringBack = {});

// "Сохранить в P&DF…": the same choice, then a file name (starting in the school folder with
// "<класс>.pdf" or "Расписание.pdf"); a whole school that takes longer than a moment shows a
// progress dialog that can cancel it, leaving nothing behind.
void SavePdf(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
             const std::function<void()>& bringBack = {});

// "Сохранить для &Excel…": the whole school as a spreadsheet, the overview's sheet first and
// then one per class; the file name starts in the school folder as "Расписание.xlsx".
void SaveXlsx(QWidget* parent, const data::SchoolFolder& folder,
              const std::function<void()>& bringBack = {});

// «Опубликовать для сайта…»: the whole school as web pages for the school's site, into a folder
// the user chooses (a new, empty or earlier publication's folder), then says how many files it
// wrote and which class files were not read.
void PublishForSite(QWidget* parent, const data::SchoolFolder& folder,
                    const std::function<void()>& bringBack = {});

// The teachers window's "Печать…", "Предварительный просмотр…" and "Сохранить в PDF…": ask for
// the teacher chosen or every teacher (askTeachers), then go on as the class entries do with the
// teachers' pages of `weeks` (the weeks as the window holds them, in its order). `chosen` is the
// teacher the window shows, or empty. `missing` are the class files that could not be read: the
// pages name them, and the user is told.
void PrintTeachers(QWidget* parent, const std::vector<week::TeacherWeek>& weeks,
                   const std::vector<std::string>& missing, const std::string& chosen);
void PreviewTeachers(QWidget* parent, const std::vector<week::TeacherWeek>& weeks,
                     const std::vector<std::string>& missing, const std::string& chosen);
// The file name starts in the school folder as "<учитель>.pdf" or "Учителя.pdf".
void SaveTeachersPdf(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<week::TeacherWeek>& weeks,
                     const std::vector<std::string>& missing, const std::string& chosen);

// The rooms window's "Печать…", "Предварительный просмотр…" and "Сохранить в PDF…": ask for
// the room chosen or every room (askRooms), then go on with the rooms' pages of `weeks`, a room's
// week that does not fit its page going on over the next. `chosen` is the room the window shows,
// or empty; `missing` the class files that could not be read, as for the teachers. The file name
// starts in the school folder as "<кабинет>.pdf" or "Кабинеты.pdf".
void PrintRooms(QWidget* parent, const std::vector<week::RoomWeek>& weeks,
                const std::vector<std::string>& missing, const std::string& chosen);
void PreviewRooms(QWidget* parent, const std::vector<week::RoomWeek>& weeks,
                  const std::vector<std::string>& missing, const std::string& chosen);
void SaveRoomsPdf(QWidget* parent, const data::SchoolFolder& folder,
                  const std::vector<week::RoomWeek>& weeks, const std::vector<std::string>& missing,
                  const std::string& chosen);

// The overview window's «Печать…», «Предварительный просмотр…» and «Сохранить в PDF…»: the
// school's grid as the window shows it (its day, the bell times or not), over `parent`, which
// stays open; the file name starts in the school folder as "Сводное расписание.pdf".
void PrintOverview(QWidget* parent, const std::vector<week::ClassSheet>& classes,
                   const output::OverviewChoice& choice);
void PreviewOverview(QWidget* parent, const std::vector<week::ClassSheet>& classes,
                     const output::OverviewChoice& choice);
void SaveOverviewPdf(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<week::ClassSheet>& classes,
                     const output::OverviewChoice& choice);

// The substitutions window's «Печать…», «Предварительный просмотр…» and «Сохранить в PDF…»:
// the day's sheet as the window holds it, over `parent`, which stays open; the file name starts
// in the school folder as `suggested` («Замены 12.01.2027.pdf»).
void PrintDaySheet(QWidget* parent, const week::DaySheet& sheet);
void PreviewDaySheet(QWidget* parent, const week::DaySheet& sheet);
void SaveDaySheetPdf(QWidget* parent, const data::SchoolFolder& folder, const week::DaySheet& sheet,
                     const QString& suggested);

// The dialogs the entries ask through; tests replace them. Each default opens the toolkit's own.
struct ExportDialogs {
    // The class shown or the whole school; nothing when the user cancels. The class choice is
    // offered only for a class with a name.
    std::function<std::optional<ExportScope>(QWidget* parent, const QString& title,
                                             const QString& classShown)>
        askScope;
    // The file to save to, starting at `suggested`; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter, const QString& suffix)>
        askSaveName;
    // The print dialog on the printer; true when the user prints.
    std::function<bool(QWidget* parent, QPrinter& printer)> askPrinter;
    // The preview of the printer's pages, drawn by `paint` whenever the preview needs them.
    std::function<void(QWidget* parent, QPrinter& printer,
                       const std::function<void(QPrinter* printer)>& paint)>
        preview;
    // Opens a file just saved with the desktop's viewer for its kind; false when the computer
    // has no program for it, or none could be started.
    std::function<bool(const QString& path)> openFile;
    // The teacher chosen (ExportScope::ClassShown) or every teacher (WholeSchool); nothing when
    // the user cancels. The one teacher is offered only when one is chosen.
    std::function<std::optional<ExportScope>(QWidget* parent, const QString& title,
                                             const QString& teacherChosen)>
        askTeachers;
    // The folder to write into, starting at `suggested`; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested)>
        askFolder;
    // The room chosen (ExportScope::ClassShown) or every room (WholeSchool), as askTeachers.
    std::function<std::optional<ExportScope>(QWidget* parent, const QString& title,
                                             const QString& roomChosen)>
        askRooms;
};
ExportDialogs& Dialogs();

}  // namespace ui
