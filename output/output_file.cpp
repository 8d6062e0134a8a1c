#include "output/output_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "data/file_operations.h"
#include "data/school_folder.h"

namespace output {

std::string PathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

void RequireWritable(const QString& path) {
    const std::string name = PathText(path);
    // Only a regular file is ever replaced: a device, a pipe or a socket in its place (or at the
    // end of a link standing there) would be swapped for a file, and the system lose it.
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        data::FileFailure failure = data::FileFailure::Other;
        int error = 0;
        if (S_ISDIR(st.st_mode)) {
            failure = data::FileFailure::IsDirectory;
            error = EISDIR;
        } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
            failure = data::FileFailure::IsDevice;
        } else if (S_ISFIFO(st.st_mode)) {
            failure = data::FileFailure::IsPipe;
        } else if (S_ISSOCK(st.st_mode)) {
            failure = data::FileFailure::IsSocket;
        }
        throw data::FileError(name, data::FileOperation::Write, failure, error);
    }
    const QFileInfo target(path);
    // The folder as the path names it: from the current folder, whatever its own path.
    const QFileInfo folder(target.path());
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
    const data::SchoolFolder here{std::filesystem::path()};
    // An export stopped before its rename may have left its temporary file beside the target.
    data::RemoveLeftoverTemporaries(here, PathText(path));
    data::ReplaceFile(here, PathText(path), bytes);
}

}  // namespace output
