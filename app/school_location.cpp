#include "app/school_location.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "data/new_school.h"
#include "data/school_folder.h"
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

// The reason a folder was refused: a file in its place, or its error number's.
QString Reason(const data::FileError& error) {
    if (error.failure() == data::FileFailure::FolderIsFile) {
        return QStringLiteral("это не папка, а файл");
    }
    return Reason(error.errorNumber());
}

// The folder's name in an error: the path as the user gave it.
std::string NameOf(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

[[noreturn]] void FailOpen(const QString& path, int errorNumber) {
    throw data::FileError(NameOf(path), data::FileOperation::Open, data::FailureOf(errorNumber),
                          errorNumber);
}

}  // namespace

QString MySchoolPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return QString();
    return QDir(documents).filePath(QStringLiteral("Расписание"));
}

void PrepareMySchool(const QString& path) {
    if (path.isEmpty()) {
        throw data::FileError(std::string(), data::FileOperation::Write,
                              data::FileFailure::NotFound, 0);
    }
    std::error_code ec;
    // Whether anything was made does not matter: the folder is checked below either way.
    static_cast<void>(
        std::filesystem::create_directories(QFile::encodeName(path).toStdString(), ec));
    if (ec) {
        throw data::FileError(NameOf(path), data::FileOperation::Write, data::FailureOf(ec.value()),
                              ec.value());
    }
    RequireSchoolFolder(path);
    // The user's own school gets a new school made in it at once.
    if (FolderReadOnly(path)) {
        const int reason = errno;
        throw data::FileError(NameOf(path), data::FileOperation::Write, data::FailureOf(reason),
                              reason);
    }
}

void RequireSchoolFolder(const QString& path) {
    if (path.isEmpty()) FailOpen(path, ENOENT);
    const QByteArray name = QFile::encodeName(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(name.toStdString(), ec);
    if (status.type() == std::filesystem::file_type::not_found) FailOpen(path, ENOENT);
    if (ec) FailOpen(path, ec.value());
    if (!std::filesystem::is_directory(status)) {
        throw data::FileError(NameOf(path), data::FileOperation::Open,
                              data::FileFailure::FolderIsFile, 0);
    }
    // Reading the files: a folder the program may only read is opened for reading.
    if (::access(name.constData(), R_OK | X_OK) != 0) FailOpen(path, errno);
}

bool FolderReadOnly(const QString& path) {
    return data::SchoolFolder(QFile::encodeName(path).toStdString()).ReadOnly();
}

QString DescribeFolderError(const data::FileError& error) {
    const QString path = QString::fromStdString(error.fileName());
    if (error.operation() == data::FileOperation::Write) {
        if (path.isEmpty()) {
            return QStringLiteral(
                "Не удалось найти папку документов пользователя для папки «Расписание».");
        }
        return QStringLiteral("Не удалось создать папку «%1»: %2.").arg(path, Reason(error));
    }
    return QStringLiteral("Не удалось открыть папку «%1»: %2.").arg(path, Reason(error));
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
        try {
            PrepareMySchool(path);
        } catch (const data::FileError& e) {
            return fail(DescribeFolderError(e));
        }
        command.folder = QFile::encodeName(path).toStdString();
        try {
            // Whether a new school was made or one was there already, the folder is ready.
            static_cast<void>(data::CreateNewSchool(data::SchoolFolder(command.folder)));
        } catch (const data::FileError& e) {
            return fail(output::Text(data::DescribeFileError(e)));
        }
        return kExitDone;
    }
    if (command.folderGiven) {
        try {
            RequireSchoolFolder(QFile::decodeName(QByteArray::fromStdString(command.folder)));
        } catch (const data::FileError& e) {
            return fail(DescribeFolderError(e));
        }
    }
    return kExitDone;
}

}  // namespace app
