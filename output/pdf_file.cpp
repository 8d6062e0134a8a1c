#include "output/pdf_file.h"

#include <QBuffer>
#include <QPdfWriter>
#include <cerrno>

#include "data/file_error.h"
#include "output/output_file.h"
#include "output/room_pages.h"
#include "output/substitution_pages.h"
#include "output/teacher_pages.h"

namespace output {

namespace {

// Draws pages into a PDF in memory and puts it at `path` whole; false when the progress answered
// to stop. `draw` draws every page on the writer, telling the progress given to it.
template <class Draw>
int WriteDocument(const data::SchoolFolder& school, const QString& path, const QString& title,
                  const PageProgress& progress, Draw&& draw) {
    RequireOutputTarget(school, path);
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    bool cancelled = false;
    int pages = 0;
    const PageProgress watched = [&](int done, int total) {
        pages = total;
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    bool finished;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("raspisanie"));
        writer.setTitle(title);
        SetUpClassPage(writer);
        finished = draw(writer, watched);
    }
    if (cancelled) return 0;
    // Drawing into memory fails only when the memory runs out.
    if (!finished)
        throw data::FileError(PathText(path), data::FileOperation::Write, data::FileFailure::Other,
                              ENOMEM);
    ReplaceOutput(school, path,
                  std::string_view(document.constData(), static_cast<size_t>(document.size())));
    return pages;
}

}  // namespace

bool WritePdf(const data::SchoolFolder& school, const QString& path,
              const std::vector<week::ClassSheet>& sheets, const QDate& printed,
              const PageProgress& progress) {
    const QString title = sheets.size() == 1 ? QStringLiteral("Расписание уроков: %1")
                                                   .arg(QString::fromStdString(sheets[0].className))
                                             : QStringLiteral("Расписание уроков");
    return WriteDocument(school, path, title, progress,
                         [&](QPdfWriter& writer, const PageProgress& told) {
                             return DrawClassPages(writer, sheets, printed, told);
                         }) > 0;
}

int WriteTeacherPdf(const data::SchoolFolder& school, const QString& path,
                    const std::vector<week::TeacherWeek>& weeks,
                    const std::vector<std::string>& missing, const QDate& printed,
                    const PageProgress& progress) {
    const QString title =
        weeks.size() == 1
            ? QStringLiteral("Расписание учителя: %1").arg(QString::fromStdString(weeks[0].teacher))
            : QStringLiteral("Расписание учителей");
    return WriteDocument(school, path, title, progress,
                         [&](QPdfWriter& writer, const PageProgress& told) {
                             return DrawTeacherPages(writer, weeks, missing, printed, told);
                         });
}

int WriteRoomPdf(const data::SchoolFolder& school, const QString& path,
                 const std::vector<week::RoomWeek>& weeks, const std::vector<std::string>& missing,
                 const QDate& printed, const PageProgress& progress) {
    const QString title = weeks.size() == 1 ? QStringLiteral("Расписание кабинета: %1")
                                                  .arg(QString::fromStdString(weeks[0].heading))
                                            : QStringLiteral("Расписание кабинетов");
    return WriteDocument(school, path, title, progress,
                         [&](QPdfWriter& writer, const PageProgress& told) {
                             return DrawRoomPages(writer, weeks, missing, printed, told);
                         });
}

bool WriteDaySheetPdf(const data::SchoolFolder& school, const QString& path,
                      const week::DaySheet& sheet, const QDate& printed) {
    const TableDocument document = DaySheetDocument(sheet);
    return WriteDocument(school, path, document.title, {},
                         [&](QPdfWriter& writer, const PageProgress& told) {
                             SetUpSheetPage(writer);
                             return DrawTableDocument(writer, document, printed, told);
                         });
}

}  // namespace output
