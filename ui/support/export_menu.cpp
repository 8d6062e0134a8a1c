#include "ui/support/export_menu.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "output/class_pages.h"
#include "output/export_messages.h"
#include "output/export_refusal.h"
#include "output/overview_pages.h"
#include "output/pdf_file.h"
#include "output/room_pages.h"
#include "output/school_pages.h"
#include "output/substitution_pages.h"
#include "output/teacher_pages.h"
#include "output/web_folder.h"
#include "output/web_pages.h"
#include "output/xlsx_file.h"
#include "ui/support/failure.h"
#include "ui/support/shown_text.h"

namespace ui {
namespace {

using output::SchoolPages;

// The question is titled as every message of the program is; the entry's own name titles the
// dialogs that follow it.
std::optional<ExportScope> AskScopeBox(QWidget* parent, const QString& /*entry*/,
                                       const QString& classShown) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Расписание уроков"),
                    QStringLiteral("Что вывести?"), QMessageBox::NoButton, parent);
    QPushButton* one =
        box.addButton(QStringLiteral("Класс «%1»").arg(classShown), QMessageBox::AcceptRole);
    one->setObjectName(QStringLiteral("classShownButton"));
    one->setEnabled(!classShown.isEmpty());
    QPushButton* all = box.addButton(QStringLiteral("Вся школа"), QMessageBox::AcceptRole);
    all->setObjectName(QStringLiteral("wholeSchoolButton"));
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(classShown.isEmpty() ? all : one);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == one) return ExportScope::ClassShown;
    if (box.clickedButton() == all) return ExportScope::WholeSchool;
    return std::nullopt;
}

std::optional<ExportScope> AskTeachersBox(QWidget* parent, const QString& /*entry*/,
                                          const QString& teacherChosen) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Расписание уроков"),
                    QStringLiteral("Что вывести?"), QMessageBox::NoButton, parent);
    QPushButton* one =
        box.addButton(QStringLiteral("Учитель «%1»").arg(teacherChosen), QMessageBox::AcceptRole);
    one->setObjectName(QStringLiteral("teacherChosenButton"));
    one->setEnabled(!teacherChosen.isEmpty());
    QPushButton* all = box.addButton(QStringLiteral("Все учителя"), QMessageBox::AcceptRole);
    all->setObjectName(QStringLiteral("allTeachersButton"));
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(teacherChosen.isEmpty() ? all : one);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == one) return ExportScope::ClassShown;
    if (box.clickedButton() == all) return ExportScope::WholeSchool;
    return std::nullopt;
}

std::optional<ExportScope> AskRoomsBox(QWidget* parent, const QString& /*entry*/,
                                       const QString& roomChosen) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Расписание уроков"),
                    QStringLiteral("Что вывести?"), QMessageBox::NoButton, parent);
    QPushButton* one = box.addButton(roomChosen, QMessageBox::AcceptRole);
    one->setObjectName(QStringLiteral("roomChosenButton"));
    one->setEnabled(!roomChosen.isEmpty());
    if (roomChosen.isEmpty()) one->setText(QStringLiteral("Выбранный кабинет"));
    QPushButton* all = box.addButton(QStringLiteral("Все кабинеты"), QMessageBox::AcceptRole);
    all->setObjectName(QStringLiteral("allRoomsButton"));
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(roomChosen.isEmpty() ? all : one);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == one) return ExportScope::ClassShown;
    if (box.clickedButton() == all) return ExportScope::WholeSchool;
    return std::nullopt;
}

QString AskSaveNameDialog(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, QFileInfo(suggested).absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString AskFolderDialog(QWidget* parent, const QString& title, const QString& suggested) {
    return QFileDialog::getExistingDirectory(parent, title, suggested);
}

bool AskPrinterDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    return dialog.exec() == QDialog::Accepted;
}

void PreviewDialog(QWidget* parent, QPrinter& printer,
                   const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.resize(1000, 720);
    dialog.exec();
}

// Hides the window the entry was called from while the entry's windows are open and brings it
// back when the entry ends, however it ends.
class HiddenWhileOpen {
  public:
    HiddenWhileOpen(QWidget* parent, const std::function<void()>& bringBack)
        : window_(parent ? parent->window() : nullptr), bringBack_(bringBack) {
        if (window_) window_->hide();
    }
    ~HiddenWhileOpen() {
        if (bringBack_)
            bringBack_();
        else if (window_)
            window_->show();
    }
    HiddenWhileOpen(const HiddenWhileOpen&) = delete;
    HiddenWhileOpen& operator=(const HiddenWhileOpen&) = delete;

  private:
    QWidget* window_;
    std::function<void()> bringBack_;
};

// The pages of the scope, or nothing when they could not be read (reported).
std::optional<SchoolPages> PagesOf(QWidget* parent, const data::SchoolFolder& folder,
                                   ExportScope scope, const std::string& classShown) {
    std::optional<SchoolPages> pages;
    if (!output::RunDescribing(
            [&] {
                pages = scope == ExportScope::WholeSchool
                            ? output::PagesOf(output::ReadSchoolToHandOut(folder))
                            : output::ReadOneClass(folder, classShown, false);
            },
            [&](const QString& message) { ShowError(parent, message); }))
        return std::nullopt;
    return pages;
}

// Asks for the scope and reads its pages; nothing when the user cancels or a file failed.
std::optional<SchoolPages> ChooseAndRead(QWidget* parent, const data::SchoolFolder& folder,
                                         const std::string& classShown, const QString& title,
                                         ExportScope* chosen = nullptr) {
    std::optional<ExportScope> scope = Dialogs().askScope(parent, title, Text(classShown));
    if (!scope) return std::nullopt;
    if (chosen) *chosen = *scope;
    return PagesOf(parent, folder, *scope, classShown);
}

void TellMissing(QWidget* parent, const SchoolPages& pages) {
    if (!pages.missing.empty()) ShowError(parent, output::DescribeMissing(pages.missing));
}

// A progress dialog for many pages, shown only when the work takes longer than a moment.
class PageProgressDialog {
  public:
    PageProgressDialog(QWidget* parent, const QString& label, int total)
        : dialog_(label, QStringLiteral("Отмена"), 0, total, parent) {
        dialog_.setWindowTitle(QStringLiteral("Расписание уроков"));
        // Wide enough for the whole title beside the window manager's buttons.
        dialog_.setMinimumWidth(dialog_.fontMetrics().horizontalAdvance(dialog_.windowTitle()) +
                                160);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(400);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }
    // The work is done: the dialog goes before anything is said about it, and for good: its
    // timer would otherwise show it again, at its last value, over the message that follows.
    void Close() {
        dialog_.reset();
        dialog_.hide();
    }
    output::PageProgress callback() {
        return [this](int done, int total) {
            // The pages of the school's grid are counted only once they are laid out.
            if (dialog_.maximum() != total) dialog_.setMaximum(total);
            dialog_.setValue(done);
            return !dialog_.wasCanceled();
        };
    }

  private:
    QProgressDialog dialog_;
};

// A file name every file system takes, a memory stick's included: the characters some of them
// refuse (a path separator, ":", "*", "?", quotes, "<", ">", "|", control characters) become "_",
// and dots and spaces at the end, which some drop, go.
QString FileNameFor(const std::string& className) {
    QString name = Text(className);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'_';
    }
    while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
    return name.isEmpty() ? QStringLiteral("Расписание") : name;
}

QPrinter* NewPrinter(const SchoolPages& pages) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    output::SetUpClassPage(*printer);
    printer->setDocName(pages.sheets.size() == 1
                            ? QStringLiteral("Расписание уроков %1")
                                  .arg(FileNameFor(pages.sheets.front().className))
                            : QStringLiteral("Расписание уроков"));
    return printer;
}

// Tells what was saved where and offers to open it; "ОК" is the default.
void TellSaved(QWidget* parent, const QString& path, const QString& counted) {
    const Choice notice{QStringLiteral("Сохранено в файл «%1»: %2.")
                            .arg(Shown(QDir::toNativeSeparators(path)), counted),
                        {QStringLiteral("Открыть"), QStringLiteral("ОК")},
                        1,
                        1,
                        true};
    if (Choose(parent, notice) != 0 || Dialogs().openFile(path)) return;
    ShowError(parent, QStringLiteral("Файл «%1» сохранён, но открыть его не удалось: на компьютере "
                                     "нет программы для файлов такого вида.")
                          .arg(Shown(QDir::toNativeSeparators(path))));
}

bool OpenWithDesktop(const QString& path) {
    // The desktop's opener starts whether or not any program takes the file and says nothing
    // back, so the desktop is asked first which program opens files of its kind.
    const QString kind = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), kind});
    if (query.waitForStarted(3000) && query.waitForFinished(5000) &&
        query.exitStatus() == QProcess::NormalExit &&
        query.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString InFolder(const data::SchoolFolder& folder, const QString& fileName) {
    return QDir(QString::fromStdString(folder.Root().string())).absoluteFilePath(fileName);
}

// The teachers' pages asked for: the chosen teacher's or every one; nothing when the user cancels
// or there is no teacher (said). `all` tells which was chosen.
std::optional<std::vector<week::TeacherWeek>> ChooseTeachers(
    QWidget* parent, const std::vector<week::TeacherWeek>& weeks, const std::string& chosen,
    const QString& title, bool* all = nullptr) {
    if (weeks.empty()) {
        ShowError(parent, output::DescribeRefusal(output::ExportRefusal(
                              output::ExportRefusal::Reason::NoTeachers, {})));
        return std::nullopt;
    }
    auto found = std::find_if(weeks.begin(), weeks.end(), [&](const week::TeacherWeek& week) {
        return week.teacher == chosen;
    });
    const QString offered = found == weeks.end() ? QString() : Shown(chosen);
    std::optional<ExportScope> scope = Dialogs().askTeachers(parent, title, offered);
    if (!scope) return std::nullopt;
    if (all) *all = *scope == ExportScope::WholeSchool || found == weeks.end();
    if (*scope == ExportScope::WholeSchool || found == weeks.end()) return weeks;
    return std::vector<week::TeacherWeek>{*found};
}

QPrinter* NewTeacherPrinter(const std::vector<week::TeacherWeek>& weeks) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    output::SetUpClassPage(*printer);
    printer->setDocName(
        weeks.size() == 1
            ? QStringLiteral("Расписание учителя %1").arg(FileNameFor(weeks.front().teacher))
            : QStringLiteral("Расписание учителей"));
    return printer;
}

// The rooms' pages asked for: the chosen room's or every one; nothing when the user cancels or
// the school has no room (said). `all` tells which was chosen.
std::optional<std::vector<week::RoomWeek>> ChooseRooms(QWidget* parent,
                                                       const std::vector<week::RoomWeek>& weeks,
                                                       const std::string& chosen,
                                                       const QString& title, bool* all = nullptr) {
    if (weeks.empty()) {
        ShowError(parent, output::DescribeRefusal(
                              output::ExportRefusal(output::ExportRefusal::Reason::NoRooms, {})));
        return std::nullopt;
    }
    auto found = std::find_if(weeks.begin(), weeks.end(),
                              [&](const week::RoomWeek& week) { return week.room == chosen; });
    const QString offered = found == weeks.end() ? QString() : Shown(found->heading);
    std::optional<ExportScope> scope = Dialogs().askRooms(parent, title, offered);
    if (!scope) return std::nullopt;
    if (all) *all = *scope == ExportScope::WholeSchool || found == weeks.end();
    if (*scope == ExportScope::WholeSchool || found == weeks.end()) return weeks;
    return std::vector<week::RoomWeek>{*found};
}

QPrinter* NewRoomPrinter(const std::vector<week::RoomWeek>& weeks) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    output::SetUpClassPage(*printer);
    printer->setDocName(
        weeks.size() == 1
            ? QStringLiteral("Расписание кабинета %1").arg(FileNameFor(weeks.front().heading))
            : QStringLiteral("Расписание кабинетов"));
    return printer;
}

}  // namespace

ExportDialogs& Dialogs() {
    static ExportDialogs dialogs{AskScopeBox,     AskSaveNameDialog, AskPrinterDialog,
                                 PreviewDialog,   OpenWithDesktop,   AskTeachersBox,
                                 AskFolderDialog, AskRoomsBox};
    return dialogs;
}

void PrintClass(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
                const std::function<void()>& bringBack) {
    HiddenWhileOpen hidden(parent, bringBack);
    std::optional<SchoolPages> pages =
        ChooseAndRead(parent, folder, classShown, QStringLiteral("Печать"));
    if (!pages) return;
    std::unique_ptr<QPrinter> printer(NewPrinter(*pages));
    if (!Dialogs().askPrinter(parent, *printer)) return;
    PageProgressDialog progress(parent, QStringLiteral("Печать расписания…"),
                                static_cast<int>(pages->sheets.size()));
    if (!output::DrawClassPages(*printer, pages->sheets, QDate::currentDate(),
                                progress.callback())) {
        printer->abort();
        return;
    }
    progress.Close();
    TellMissing(parent, *pages);
}

void PreviewClass(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
                  const std::function<void()>& bringBack) {
    HiddenWhileOpen hidden(parent, bringBack);
    std::optional<SchoolPages> pages =
        ChooseAndRead(parent, folder, classShown, QStringLiteral("Предварительный просмотр"));
    if (!pages) return;
    TellMissing(parent, *pages);
    std::unique_ptr<QPrinter> printer(NewPrinter(*pages));
    const QDate printed = QDate::currentDate();
    Dialogs().preview(parent, *printer, [&](QPrinter* target) {
        output::DrawClassPages(*target, pages->sheets, printed);
    });
}

void SavePdf(QWidget* parent, const data::SchoolFolder& folder, const std::string& classShown,
             const std::function<void()>& bringBack) {
    HiddenWhileOpen hidden(parent, bringBack);
    ExportScope scope = ExportScope::ClassShown;
    std::optional<SchoolPages> pages =
        ChooseAndRead(parent, folder, classShown, QStringLiteral("Сохранить в PDF"), &scope);
    if (!pages) return;
    QString suggested = scope == ExportScope::WholeSchool
                            ? QStringLiteral("Расписание.pdf")
                            : FileNameFor(classShown) + QStringLiteral(".pdf");
    QString path = Dialogs().askSaveName(
        parent, QStringLiteral("Сохранить в PDF"), InFolder(folder, suggested),
        QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    PageProgressDialog progress(parent, QStringLiteral("Сохранение расписания в PDF…"),
                                static_cast<int>(pages->sheets.size()));
    bool written = false;
    if (!output::RunDescribing(
            [&] {
                written = output::WritePdf(folder, path, pages->sheets, QDate::currentDate(),
                                           progress.callback());
            },
            [&](const QString& message) {
                progress.Close();
                ShowError(parent, message);
            }) ||
        !written) {
        return;  // reported, or cancelled
    }
    progress.Close();
    TellMissing(parent, *pages);
    TellSaved(parent, path, QStringLiteral("страниц %1").arg(pages->sheets.size()));
}

void SaveXlsx(QWidget* parent, const data::SchoolFolder& folder,
              const std::function<void()>& bringBack) {
    HiddenWhileOpen hidden(parent, bringBack);
    std::optional<week::WholeSchool> school;
    if (!output::RunDescribing([&] { school = output::ReadSchoolToHandOut(folder); },
                               [&](const QString& message) { ShowError(parent, message); }))
        return;
    QString path = Dialogs().askSaveName(parent, QStringLiteral("Сохранить для Excel"),
                                         InFolder(folder, QStringLiteral("Расписание.xlsx")),
                                         QStringLiteral("Электронная таблица (*.xlsx)"),
                                         QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    int sheets = 0;
    if (!output::RunDescribing([&] { sheets = output::WriteXlsx(folder, path, *school); },
                               [&](const QString& message) { ShowError(parent, message); }))
        return;
    if (!school->missing.empty()) ShowError(parent, output::DescribeMissing(school->missing));
    TellSaved(parent, path, QStringLiteral("листов %1").arg(sheets));
}

void PublishForSite(QWidget* parent, const data::SchoolFolder& folder,
                    const std::function<void()>& bringBack) {
    HiddenWhileOpen hidden(parent, bringBack);
    std::optional<week::WholeSchool> school;
    if (!output::RunDescribing([&] { school = output::ReadSchoolToHandOut(folder); },
                               [&](const QString& message) { ShowError(parent, message); }))
        return;
    const QString target = Dialogs().askFolder(parent, QStringLiteral("Опубликовать для сайта"),
                                               InFolder(folder, QStringLiteral("Сайт")));
    if (target.isEmpty()) return;
    int files = 0;
    if (!output::RunDescribing(
            [&] {
                const QDate today = QDate::currentDate();
                files = output::PublishWebPages(
                    folder, target,
                    output::WebPages(*school, output::ReadWebExtras(folder, today), today));
            },
            [&](const QString& message) { ShowError(parent, message); }))
        return;
    if (!school->missing.empty()) ShowError(parent, output::DescribeMissing(school->missing));
    static_cast<void>(
        Choose(parent, {QStringLiteral("Страницы для сайта сохранены в папку «%1»: файлов %2. "
                                       "Загрузите содержимое папки на сайт школы как есть.")
                            .arg(Shown(QDir::toNativeSeparators(target)))
                            .arg(files),
                        {QStringLiteral("ОК")},
                        0,
                        0,
                        true}));
}

// Tells which class files were not read, whose lessons the teachers' pages do not show.
void TellMissingLessons(QWidget* parent, const std::vector<std::string>& missing) {
    if (!missing.empty()) ShowError(parent, output::DescribeMissingLessons(missing));
}

void PrintTeachers(QWidget* parent, const std::vector<week::TeacherWeek>& weeks,
                   const std::vector<std::string>& missing, const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    const auto pages = ChooseTeachers(parent, weeks, chosen, QStringLiteral("Печать"));
    if (!pages) return;
    std::unique_ptr<QPrinter> printer(NewTeacherPrinter(*pages));
    if (!Dialogs().askPrinter(parent, *printer)) return;
    PageProgressDialog progress(parent, QStringLiteral("Печать расписания…"),
                                static_cast<int>(pages->size()));
    if (!output::DrawTeacherPages(*printer, *pages, missing, QDate::currentDate(),
                                  progress.callback())) {
        printer->abort();
        return;
    }
    progress.Close();
    TellMissingLessons(parent, missing);
}

void PreviewTeachers(QWidget* parent, const std::vector<week::TeacherWeek>& weeks,
                     const std::vector<std::string>& missing, const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    const auto pages =
        ChooseTeachers(parent, weeks, chosen, QStringLiteral("Предварительный просмотр"));
    if (!pages) return;
    TellMissingLessons(parent, missing);
    std::unique_ptr<QPrinter> printer(NewTeacherPrinter(*pages));
    const QDate printed = QDate::currentDate();
    Dialogs().preview(parent, *printer, [&](QPrinter* target) {
        output::DrawTeacherPages(*target, *pages, missing, printed);
    });
}

void SaveTeachersPdf(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<week::TeacherWeek>& weeks,
                     const std::vector<std::string>& missing, const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    bool all = true;
    const auto pages =
        ChooseTeachers(parent, weeks, chosen, QStringLiteral("Сохранить в PDF"), &all);
    if (!pages) return;
    const QString suggested = all ? QStringLiteral("Учителя.pdf")
                                  : FileNameFor(pages->front().teacher) + QStringLiteral(".pdf");
    const QString path = Dialogs().askSaveName(
        parent, QStringLiteral("Сохранить в PDF"), InFolder(folder, suggested),
        QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    PageProgressDialog progress(parent, QStringLiteral("Сохранение расписания в PDF…"),
                                static_cast<int>(pages->size()));
    int written = 0;
    if (!output::RunDescribing(
            [&] {
                written = output::WriteTeacherPdf(folder, path, *pages, missing,
                                                  QDate::currentDate(), progress.callback());
            },
            [&](const QString& message) {
                progress.Close();
                ShowError(parent, message);
            }) ||
        written == 0) {
        return;  // reported, or cancelled
    }
    progress.Close();
    TellMissingLessons(parent, missing);
    TellSaved(parent, path, QStringLiteral("страниц %1").arg(written));
}

void PrintRooms(QWidget* parent, const std::vector<week::RoomWeek>& weeks,
                const std::vector<std::string>& missing, const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    const auto pages = ChooseRooms(parent, weeks, chosen, QStringLiteral("Печать"));
    if (!pages) return;
    std::unique_ptr<QPrinter> printer(NewRoomPrinter(*pages));
    if (!Dialogs().askPrinter(parent, *printer)) return;
    PageProgressDialog progress(parent, QStringLiteral("Печать расписания…"),
                                static_cast<int>(pages->size()));
    if (!output::DrawRoomPages(*printer, *pages, missing, QDate::currentDate(),
                               progress.callback())) {
        printer->abort();
        return;
    }
    progress.Close();
    TellMissingLessons(parent, missing);
}

void PreviewRooms(QWidget* parent, const std::vector<week::RoomWeek>& weeks,
                  const std::vector<std::string>& missing, const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    const auto pages =
        ChooseRooms(parent, weeks, chosen, QStringLiteral("Предварительный просмотр"));
    if (!pages) return;
    TellMissingLessons(parent, missing);
    std::unique_ptr<QPrinter> printer(NewRoomPrinter(*pages));
    const QDate printed = QDate::currentDate();
    Dialogs().preview(parent, *printer, [&](QPrinter* target) {
        output::DrawRoomPages(*target, *pages, missing, printed);
    });
}

void SaveRoomsPdf(QWidget* parent, const data::SchoolFolder& folder,
                  const std::vector<week::RoomWeek>& weeks, const std::vector<std::string>& missing,
                  const std::string& chosen) {
    HiddenWhileOpen hidden(parent, {});
    bool all = true;
    const auto pages = ChooseRooms(parent, weeks, chosen, QStringLiteral("Сохранить в PDF"), &all);
    if (!pages) return;
    const QString suggested = all ? QStringLiteral("Кабинеты.pdf")
                                  : FileNameFor(pages->front().heading) + QStringLiteral(".pdf");
    const QString path = Dialogs().askSaveName(
        parent, QStringLiteral("Сохранить в PDF"), InFolder(folder, suggested),
        QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    PageProgressDialog progress(parent, QStringLiteral("Сохранение расписания в PDF…"),
                                static_cast<int>(pages->size()));
    int written = 0;
    if (!output::RunDescribing(
            [&] {
                written = output::WriteRoomPdf(folder, path, *pages, missing, QDate::currentDate(),
                                               progress.callback());
            },
            [&](const QString& message) {
                progress.Close();
                ShowError(parent, message);
            }) ||
        written == 0) {
        return;  // reported, or cancelled
    }
    progress.Close();
    TellMissingLessons(parent, missing);
    TellSaved(parent, path, QStringLiteral("страниц %1").arg(written));
}

void PrintOverview(QWidget* parent, const std::vector<week::ClassSheet>& classes,
                   const output::OverviewChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    output::SetUpClassPage(printer);
    printer.setDocName(QString::fromUtf8(output::kOverviewTitle));
    if (!Dialogs().askPrinter(parent, printer)) return;
    PageProgressDialog progress(parent, QStringLiteral("Печать сводного расписания…"), 0);
    if (!output::DrawOverviewPages(printer, classes, choice, QDate::currentDate(),
                                   progress.callback()))
        printer.abort();
}

void PreviewOverview(QWidget* parent, const std::vector<week::ClassSheet>& classes,
                     const output::OverviewChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    output::SetUpClassPage(printer);
    printer.setDocName(QString::fromUtf8(output::kOverviewTitle));
    const QDate printed = QDate::currentDate();
    Dialogs().preview(parent, printer, [&](QPrinter* target) {
        output::DrawOverviewPages(*target, classes, choice, printed);
    });
}

void SaveOverviewPdf(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<week::ClassSheet>& classes,
                     const output::OverviewChoice& choice) {
    QString path =
        Dialogs().askSaveName(parent, QStringLiteral("Сохранить в PDF"),
                              InFolder(folder, QStringLiteral("Сводное расписание.pdf")),
                              QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    PageProgressDialog progress(parent, QStringLiteral("Сохранение сводного расписания в PDF…"), 0);
    int pages = 0;
    if (!output::RunDescribing(
            [&] {
                pages = output::WriteOverviewPdf(folder, path, classes, choice,
                                                 QDate::currentDate(), progress.callback());
            },
            [&](const QString& message) {
                progress.Close();
                ShowError(parent, message);
            }) ||
        pages == 0) {
        return;  // reported, or cancelled
    }
    progress.Close();
    TellSaved(parent, path, QStringLiteral("страниц %1").arg(pages));
}

namespace {

QPrinter* NewSheetPrinter(const output::TableDocument& document) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    output::SetUpSheetPage(*printer);
    printer->setDocName(document.title);
    return printer;
}

}  // namespace

void PrintDaySheet(QWidget* parent, const week::DaySheet& sheet) {
    const output::TableDocument document = output::DaySheetDocument(sheet);
    std::unique_ptr<QPrinter> printer(NewSheetPrinter(document));
    if (!Dialogs().askPrinter(parent, *printer)) return;
    if (!output::DrawTableDocument(*printer, document, QDate::currentDate())) printer->abort();
}

void PreviewDaySheet(QWidget* parent, const week::DaySheet& sheet) {
    const output::TableDocument document = output::DaySheetDocument(sheet);
    std::unique_ptr<QPrinter> printer(NewSheetPrinter(document));
    const QDate printed = QDate::currentDate();
    Dialogs().preview(parent, *printer, [&](QPrinter* target) {
        output::DrawTableDocument(*target, document, printed);
    });
}

void SaveDaySheetPdf(QWidget* parent, const data::SchoolFolder& folder, const week::DaySheet& sheet,
                     const QString& suggested) {
    const QString path = Dialogs().askSaveName(
        parent, QStringLiteral("Сохранить в PDF"), InFolder(folder, suggested),
        QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    if (!output::RunDescribing(
            [&] { output::WriteDaySheetPdf(folder, path, sheet, QDate::currentDate()); },
            [&](const QString& message) { ShowError(parent, message); }))
        return;
    TellSaved(parent, path, QStringLiteral("замен %1").arg(sheet.lines.size()));
}

}  // namespace ui
