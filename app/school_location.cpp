#include "app/school_location.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "data/failure_reason.h"
#include "data/new_school.h"
#include "data/text_file.h"
#include "output/export_messages.h"

namespace app {
namespace {

// The reason a folder operation failed, as the end of a Russian sentence: the folder's own
// words where they read better, the file operations' reasons otherwise.
QString Reason(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return QStringLiteral("такой папки нет");
        case ENOTDIR:
        case EEXIST:
            return QStringLiteral("на её месте или на пути к ней находится файл");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет доступа");
        case EROFS:
            return QStringLiteral("диск защищён от записи");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("на диске нет места");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинное имя");
        default:
            return QString::fromStdString(data::SystemErrorReason(errorNumber));
    }
}

QString CannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось открыть папку «%1»: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

QString MySchoolPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return QString();
    return QDir(documents).filePath(QStringLiteral("Расписание"));
}

QString PrepareMySchool(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral(
            "Не удалось найти папку документов пользователя для папки «Расписание».");
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), ec);
    if (ec) {
        return QStringLiteral("Не удалось создать папку «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), Reason(ec.value()));
    }
    return SchoolFolderProblem(path);
}

QString SchoolFolderProblem(const QString& path) {
    if (path.isEmpty()) return CannotOpen(path, Reason(ENOENT));
    const QByteArray name = QFile::encodeName(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(name.toStdString(), ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return CannotOpen(path, Reason(ENOENT));
    if (ec) return CannotOpen(path, Reason(ec.value()));
    if (!std::filesystem::is_directory(status))
        return CannotOpen(path, QStringLiteral("это не папка, а файл"));
    // Reading the files, replacing them and making the temporary files beside them.
    if (::access(name.constData(), R_OK | W_OK | X_OK) != 0) return CannotOpen(path, Reason(errno));
    return QString();
}

int ChooseSchoolFolder(CommandLine& command, std::ostream& err) {
    auto fail = [&err](const QString& message) {
        err << message.toStdString() << '\n';
        return kExitFailed;
    };
    if (command.mySchool && command.folderGiven) {
        err << "Папку школы нельзя указать вместе с --my-school.\n";
        return kExitUsage;
    }
    if (command.mySchool) {
        const QString path = MySchoolPath();
        if (const QString problem = PrepareMySchool(path); !problem.isEmpty()) return fail(problem);
        command.folder = QFile::encodeName(path).toStdString();
        try {
            static_cast<void>(data::CreateNewSchool(data::SchoolFolder(command.folder)));
        } catch (const data::FileError& e) {
            return fail(output::DescribeFileError(e));
        }
        return kExitDone;
    }
    if (command.folderGiven) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(command.folder));
        if (const QString problem = SchoolFolderProblem(path); !problem.isEmpty())
            return fail(problem);
    }
    return kExitDone;
}

}  // namespace app
