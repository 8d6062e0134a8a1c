#include "output/pdf_file.h"

#include <QBuffer>
#include <QPdfWriter>
#include <cerrno>

#include "data/file_error.h"
#include "output/output_file.h"

namespace output {

bool WritePdf(const data::SchoolFolder& school, const QString& path,
              const std::vector<week::ClassSheet>& sheets, const QDate& printed,
              const PageProgress& progress) {
    RequireOutputTarget(school, path);
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    bool cancelled = false;
    PageProgress watched;
    if (progress) {
        watched = [&](int done, int total) {
            cancelled = !progress(done, total);
            return !cancelled;
        };
    }
    bool finished;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("raspisanie"));
        writer.setTitle(sheets.size() == 1 ? QStringLiteral("Расписание уроков: %1")
                                                 .arg(QString::fromStdString(sheets[0].className))
                                           : QStringLiteral("Расписание уроков"));
        SetUpClassPage(writer);
        finished = DrawClassPages(writer, sheets, printed, watched);
    }
    if (cancelled) return false;
    // Drawing into memory fails only when the memory runs out.
    if (!finished)
        throw data::FileError(PathText(path), data::FileOperation::Write, data::FileFailure::Other,
                              ENOMEM);
    ReplaceOutput(school, path,
                  std::string_view(document.constData(), static_cast<size_t>(document.size())));
    return true;
}

}  // namespace output
