#include "output/output_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "data/backups.h"
#include "data/file_operations.h"
#include "data/school_files.h"
#include "output/export_refusal.h"

namespace output {
namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The entry of the folder (a school's, or its backup folder) that is the file `target`, named
// with `prefix`; only the entries `counts` takes are looked at.
template <class Counts>
std::optional<std::string> EntryThatIs(const std::string& folder, const struct stat& target,
                                       const std::string& prefix, Counts&& counts) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !counts(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(entries), entry->d_name, &st, 0) == 0 && SameFile(st, target)) {
            found = prefix + name;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

// The name of the school's own file that writing `path` would replace or make, or nothing.
std::optional<std::string> SchoolFileAt(const data::SchoolFolder& school, const std::string& path) {
    const std::string root = school.Root().empty() ? "." : school.Root().string();
    const std::string backup = school.PathOf(data::kBackupFolder);
    struct stat rootStat {};
    if (::stat(root.c_str(), &rootStat) != 0) return std::nullopt;
    struct stat backupStat {};
    const bool hasBackup = ::stat(backup.c_str(), &backupStat) == 0 && S_ISDIR(backupStat.st_mode);
    const std::filesystem::path target = ResolvedTarget(path);
    if (target.empty()) return std::nullopt;
    // By its folder and name: a file of the school's kinds there, whether it exists or not.
    const std::string name = target.filename().string();
    struct stat folder {};
    if (::stat(target.parent_path().c_str(), &folder) == 0) {
        if (SameFile(folder, rootStat) && (data::KindOfFile(name) != data::SchoolFileKind::Other ||
                                           data::IsOwnFileInAnyCase(name)))
            return name;
        if (hasBackup && SameFile(folder, backupStat)) return data::CopyPath(name);
    }
    // By the file itself: another name of one of the school's files.
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0) return std::nullopt;
    if (hasBackup && SameFile(file, backupStat)) return std::string(data::kBackupFolder);
    std::optional<std::string> found = EntryThatIs(root, file, {}, [](const std::string& entry) {
        return data::KindOfFile(entry) != data::SchoolFileKind::Other;
    });
    if (!found && hasBackup) {
        found =
            EntryThatIs(backup, file, data::CopyPath({}), [](const std::string&) { return true; });
    }
    return found;
}

}  // namespace

std::filesystem::path ResolvedTarget(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path target = path;
    for (int links = 0; links < 40 && std::filesystem::is_symlink(target, failed); ++links) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, failed);
        if (failed) return {};
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, failed);
    return failed ? std::filesystem::path() : resolved;
}

void RequireNoSchoolFile(const data::SchoolFolder& school, const QString& path) {
    if (std::optional<std::string> own = SchoolFileAt(school, PathText(path)))
        throw ExportRefusal(ExportRefusal::Reason::SchoolFile, *own);
}

void RequireOutputTarget(const data::SchoolFolder& school, const QString& path) {
    RequireNoSchoolFile(school, path);
    RequireWritable(path);
}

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

void ReplaceOutput(const data::SchoolFolder& school, const QString& path, std::string_view bytes) {
    RequireOutputTarget(school, path);
    // A folder named by nothing: the path is taken as the user gave it, from the current folder.
    const data::SchoolFolder here{std::filesystem::path()};
    // An export stopped before its rename may have left its temporary file beside the target.
    data::RemoveLeftoverTemporaries(here, PathText(path));
    data::ReplaceFile(here, PathText(path), bytes);
}

}  // namespace output
