/*
 * Turns class timetables into a PDF or a spreadsheet on disk. The reading half checks the class
 * list and the bell times and yields SchoolPages; the two writers take the sheets from it and a
 * target path. Both writers first ask Obstacle whether the path can work at all, then fill a
 * temporary file and put it in the target's place as the last step. File errors from the data
 * layer and from the system are reworded for the user and leave as ExportError. The PDF writer
 * leaves the temporary file to QSaveFile, while the spreadsheet writer manages its own, because
 * its library writes to a file name.
 */
#include "ui/school_export.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "ui/failure.h"

namespace ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason);
}

// Why writing `path` failed with the system error: in the words every other file error of the
// program is told in.
QString CannotWriteErrno(const QString& path, int error) {
    // An error number without a case below stays Other; the number itself is passed on as well, so
    // the description can still draw on it.
    data::FileFailure failure = data::FileFailure::Other;
    switch (error) {
        case ENOENT:
            failure = data::FileFailure::NotFound;
            break;
        case EACCES:
            failure = data::FileFailure::AccessDenied;
            break;
        case ENOSPC:
            failure = data::FileFailure::DiskFull;
            break;
        case EISDIR:
            failure = data::FileFailure::IsDirectory;
            break;
        case EROFS:
            failure = data::FileFailure::ReadOnly;
            break;
        default:
            break;
    }
    return DescribeFileError(
        data::FileError(path.toStdString(), data::FileOperation::Write, failure, error));
}

// Why a file cannot go to `path` before anything is written, or an empty text when nothing
// stands in its way that can be seen beforehand.
QString Obstacle(const QString& path) {
    // The order of the checks picks the message: a folder in the target's place comes first, then
    // a missing parent, then a parent that is a plain file. For /a/b/x.pdf the parent looked at is
    // /a/b. Access rights and free space are not looked at, so an empty answer is no promise that
    // writing will succeed.
    QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("на месте файла находится папка");
    QFileInfo folder(target.absolutePath());
    if (!folder.exists()) return QStringLiteral("папка «%1» не найдена").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("«%1» — это файл, а не папка").arg(folder.filePath());
    return {};
}

// Removes what was written of the temporary file and raises the error for the target.
[[noreturn]] void Fail(const QString& temporaryPath, const QString& path, const QString& reason) {
    QFile::remove(temporaryPath);
    throw ExportError(CannotWrite(path, reason));
}

// The error number arrives by value, so removing the file here cannot change it, as it could
// change errno.
[[noreturn]] void FailErrno(const QString& temporaryPath, const QString& path, int error) {
    QFile::remove(temporaryPath);
    throw ExportError(CannotWriteErrno(path, error));
}

void RequireWritable(const QString& path) {
    QString obstacle = Obstacle(path);
    if (!obstacle.isEmpty()) throw ExportError(CannotWrite(path, obstacle));
}

// Rewords a read failure as ExportError, so callers of the export functions need not know the data
// layer's error type.
data::BellTimes BellsOf(const data::SchoolFolder& folder) {
    data::BellTimes bells;
    try {
        data::ReadBellFile(folder, bells);
    } catch (const data::FileError& error) {
        throw ExportError(DescribeFileError(error));
    }
    return bells;
}

std::vector<std::string> RegistryOf(const data::SchoolFolder& folder) {
    try {
        return data::ReadRegistry(folder);
    } catch (const data::FileError& error) {
        throw ExportError(DescribeFileError(error));
    }
}

// The text of a lesson's cell: the bell time and the lesson, as the page shows them.
std::string CellText(const week::SheetLesson& lesson) {
    // With one part missing the other stands alone, without a stray space; with both missing the
    // result is empty and WriteSheet draws a blank cell.
    if (lesson.bell.empty()) return lesson.name;
    if (lesson.name.empty()) return lesson.bell;
    return lesson.bell + " " + lesson.name;
}

// The cell styles shared by all sheets of one workbook. The workbook owns them, so the pointers
// are valid only until workbook_close.
struct XlsxFormats {
    lxw_format* title;
    lxw_format* className;
    lxw_format* head;
    lxw_format* label;
    lxw_format* cell;
    lxw_format* problem;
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
    return f;
}

// Lays out one class on its sheet. Rows and columns count from zero: title in row 0, class name in
// row 1, day captions in row 3, start times in row 4, and lesson n in row 4 + n, so lesson 3 lands
// in row 7. Column 0 holds the labels.
void WriteSheet(lxw_worksheet* sheet, const XlsxFormats& f, const week::ClassSheet& page) {
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);  // A4
    // Scales the sheet to print on a single page, however tall the wrapped cells grow.
    worksheet_fit_to_pages(sheet, 1, 1);
    worksheet_set_column(sheet, 0, 0, 16, nullptr);
    worksheet_set_column(sheet, 1, data::kDays, 26, nullptr);
    worksheet_write_string(sheet, 0, 0, page.title.c_str(), f.title);
    worksheet_write_string(sheet, 1, 0, page.className.c_str(), f.className);
    worksheet_set_row(sheet, 1, 27, nullptr);
    // A class that could not be read keeps its title and name, with the reason where the table
    // would start.
    if (!page.problem.empty()) {
        worksheet_write_string(sheet, 3, 0, page.problem.c_str(), f.problem);
        return;
    }
    constexpr lxw_row_t kHeadRow = 3;
    worksheet_write_blank(sheet, kHeadRow, 0, f.label);
    worksheet_write_string(sheet, kHeadRow + 1, 0, "Начало уроков", f.label);
    for (int row = 1; row <= data::kLessonsPerDay; ++row)
        worksheet_write_number(sheet, static_cast<lxw_row_t>(kHeadRow + 1 + row), 0, row, f.label);
    for (const week::SheetDay& day : page.days) {
        // The day number is the column itself, so days must count from 1; a 0 would overwrite the
        // labels.
        auto column = static_cast<lxw_col_t>(day.day);
        worksheet_write_string(sheet, kHeadRow, column, day.caption.c_str(), f.head);
        worksheet_write_string(sheet, kHeadRow + 1, column, day.startTime.c_str(), f.cell);
        for (int row = 1; row <= data::kLessonsPerDay; ++row) {
            auto r = static_cast<lxw_row_t>(kHeadRow + 1 + row);
            // Lessons count from 1 but the array from 0. Rows past the day's lessonCount get an
            // empty text, and the array is not read for them.
            std::string text = row <= day.lessonCount
                                   ? CellText(day.lessons[static_cast<size_t>(row - 1)])
                                   : std::string();
            // A blank cell written with a format still gets its border, which keeps the grid whole
            // on short days.
            if (text.empty())
                worksheet_write_blank(sheet, r, column, f.cell);
            else
                worksheet_write_string(sheet, r, column, text.c_str(), f.cell);
        }
    }
    // Keeps the rows down to the day captions and the label column in view; the start times scroll
    // with the lessons.
    worksheet_freeze_panes(sheet, kHeadRow + 1, 1);
}

}  // namespace

// The text is kept twice: as UTF-8 for what() and as a QString for message().
ExportError::ExportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

SchoolPages ReadWholeSchool(const data::SchoolFolder& folder) {
    std::vector<std::string> classes = week::SchoolClasses(RegistryOf(folder));
    if (classes.empty())
        throw ExportError(QStringLiteral("В списке классов «%1» нет ни одного класса.")
                              .arg(QString::fromLatin1(data::kRegistryFile)));
    data::BellTimes bells = BellsOf(folder);
    // The callback supplies the wording for a class file that cannot be read, so one bad file
    // becomes a page with a problem and does not stop the export.
    week::SchoolSheets school = week::MakeSchoolSheets(
        folder, classes, bells,
        [](const data::FileError& error) { return DescribeFileError(error).toStdString(); });
    return SchoolPages{std::move(school.sheets), std::move(school.missing)};
}

SchoolPages ReadOneClass(const data::SchoolFolder& folder, const std::string& className,
                         bool mustBeListed) {
    // Without this demand the registry is not read at all, so an unreadable one does not matter.
    // The name must match exactly.
    if (mustBeListed) {
        std::vector<std::string> registry = RegistryOf(folder);
        if (std::find(registry.begin(), registry.end(), className) == registry.end())
            throw ExportError(QStringLiteral("Класса «%1» нет в списке классов «%2».")
                                  .arg(Text(className), QString::fromLatin1(data::kRegistryFile)));
    }
    data::BellTimes bells = BellsOf(folder);
    try {
        // Unlike in the whole school, an unreadable class file is an error here, so the missing
        // list is always empty.
        return SchoolPages{{week::ReadClassSheet(folder, className, bells)}, {}};
    } catch (const data::FileError& error) {
        throw ExportError(DescribeFileError(error));
    }
}

// Expects at least one name: an empty list would take the plural sentence with nothing in the
// place of the names.
QString DescribeMissing(const std::vector<std::string>& missing) {
    QStringList names;
    for (const std::string& name : missing) names << QStringLiteral("«%1»").arg(Text(name));
    if (names.size() == 1)
        return QStringLiteral(
                   "Не удалось прочитать файл класса %1; его страница говорит об этом, "
                   "остальные классы сохранены.")
            .arg(names.front());
    return QStringLiteral(
               "Не удалось прочитать файлы классов %1; их страницы говорят об этом, "
               "остальные классы сохранены.")
        .arg(names.join(QStringLiteral(", ")));
}

bool WritePdf(const QString& path, const std::vector<week::ClassSheet>& sheets,
              const QDate& printed, const PageProgress& progress) {
    RequireWritable(path);
    // QSaveFile writes beside the target and replaces it only on commit(); leaving without a
    // commit keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QString obstacle = Obstacle(path);
        throw ExportError(CannotWrite(path, obstacle.isEmpty() ? file.errorString() : obstacle));
    }
    // Drawing returns false for a stop and for a failure alike. The wrapper records the progress
    // answer, so that only a stop asked for by the user returns false from here. Without a
    // progress function it stays empty.
    bool cancelled = false;
    PageProgress watched;
    if (progress) {
        watched = [&](int done, int total) {
            cancelled = !progress(done, total);
            return !cancelled;
        };
    }
    // The inner block ends the writer's life before the file is checked and committed: the writer
    // completes the PDF as it is destroyed, and it needs the file still open.
    bool finished;
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("raspisanie"));
        writer.setTitle(sheets.size() == 1
                            ? QStringLiteral("Расписание уроков: %1").arg(Text(sheets[0].className))
                            : QStringLiteral("Расписание уроков"));
        SetUpClassPage(writer);
        finished = DrawClassPages(writer, sheets, printed, watched);
    }
    if (!finished) {
        file.cancelWriting();
        if (cancelled) return false;
        throw ExportError(CannotWrite(path, file.errorString()));
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        // The folder may have changed since the first check, and a reason found there is plainer
        // than the system's text.
        QString obstacle = Obstacle(path);
        throw ExportError(CannotWrite(path, obstacle.isEmpty() ? file.errorString() : obstacle));
    }
    return true;
}

void WriteXlsx(const QString& path, const std::vector<week::ClassSheet>& sheets) {
    RequireWritable(path);
    QFileInfo target(path);
    // The temporary file is hidden beside the target, so the rename stays on one disk.
    QTemporaryFile temporary(
        QDir(target.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // On success the rename takes the temporary name away; on failure Fail and FailErrno remove
    // the file. An error exit added after this line must go through one of them.
    temporary.setAutoRemove(false);
    if (!temporary.open()) throw ExportError(CannotWrite(path, temporary.errorString()));
    // The real name, with the XXXXXX filled in, is known only after opening. The library then
    // opens the file by that name itself.
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporaryPath);
    auto fail = [&](const QString& reason) { Fail(temporaryPath, path, reason); };

    lxw_workbook* book = workbook_new(temporaryName.constData());
    if (!book) Fail(temporaryPath, path, QStringLiteral("не хватает памяти"));
    XlsxFormats formats = MakeFormats(book);
    std::vector<std::string> classNames;
    classNames.reserve(sheets.size());
    for (const week::ClassSheet& page : sheets) classNames.push_back(page.className);
    // Names and pages are matched by index, so there must be one name per page, in the same order.
    std::vector<std::string> names = week::SheetNames(classNames);
    for (size_t i = 0; i < sheets.size(); ++i) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, names[i].c_str());
        if (!sheet) {
            // Closing frees the workbook but also writes its file, so it has to come before fail()
            // removes that file.
            workbook_close(book);
            fail(QStringLiteral("лист «%1» не удалось создать").arg(Text(names[i])));
        }
        WriteSheet(sheet, formats, sheets[i]);
    }
    // The library writes the spreadsheet file only now, so disk errors show up here and not while
    // the sheets are filled. The book, its sheets and the formats are gone afterwards, whatever
    // the result.
    lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        int error = errno;
        // These two codes mean a file could not be created, so the system error says why; the
        // others are told in the library's own words.
        if (closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_CREATING_TMPFILE)
            FailErrno(temporaryPath, path, error);
        fail(QString::fromUtf8(lxw_strerror(closed)));
    }

    // On the disk before it takes the target's place, so a crash leaves the old or the new file.
    QFile written(temporaryPath);
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        FailErrno(temporaryPath, path, errno);
    written.close();
    // The temporary file is private to its writer; the file in place gets the permissions of the
    // file it replaces, or those a new file gets.
    struct stat previous {};
    mode_t mode;
    if (::stat(QFile::encodeName(path).constData(), &previous) == 0) {
        // Drops the file type and keeps the permission bits: 0100640 becomes 0640.
        mode = previous.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so the next line puts it back at once. With a
        // mask of 022 a new file gets 0666 & ~022 = 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Done before the rename, so the file appears in place with its final permissions, and a
    // failure here leaves the previous file untouched.
    if (::chmod(temporaryName.constData(), mode) != 0) FailErrno(temporaryPath, path, errno);
    // Replaces the previous file in one step; until it succeeds, the target has not been touched.
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        FailErrno(temporaryPath, path, errno);
}

}  // namespace ui
