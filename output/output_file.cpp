#include "output/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "data/file_operations.h"
#include "data/school_folder.h"

namespace output {

std::string PathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

void RequireWritable(const QString& path) {
    const std::string name = PathText(path);
    const QFileInfo target(path);
    if (target.isDir())
        throw data::FileError(name, data::FileOperation::Write, data::FileFailure::IsDirectory,
                              EISDIR);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        throw data::FileError(name, data::FileOperation::Write, data::FileFailure::NoFolder,
                              ENOENT);
    if (!folder.isDir())
        throw data::FileError(name, data::FileOperation::Write, data::FileFailure::FolderIsFile,
                              ENOTDIR);
}

void ReplaceOutput(const QString& path, std::string_view bytes) {
    RequireWritable(path);
    // A folder named by nothing: the path is taken as the user gave it, from the current folder.
    data::ReplaceFile(data::SchoolFolder(std::filesystem::path()), PathText(path), bytes);
}

}  // namespace output
