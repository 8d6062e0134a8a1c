#include "data/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "data/write_faults.h"

namespace data {
namespace {

[[noreturn]] void Fail(const std::string& fileName, FileOperation operation, int errorNumber) {
    throw FileError(fileName, operation, FailureOf(errorNumber), errorNumber);
}

// Refuses what stands at a school file's place when it is not a regular file, naming what it is;
// the error names `operation` as the one that failed.
void RequireRegular(const std::string& fileName, mode_t mode,
                    FileOperation operation = FileOperation::Open) {
    if (S_ISREG(mode)) return;
    FileFailure failure = FileFailure::Other;
    if (S_ISDIR(mode)) {
        // Reported as the system reports it when a folder is opened to be written.
        throw FileError(fileName, operation, FileFailure::IsDirectory, EISDIR);
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) failure = FileFailure::IsDevice;
    if (S_ISFIFO(mode)) failure = FileFailure::IsPipe;
    if (S_ISSOCK(mode)) failure = FileFailure::IsSocket;
    throw FileError(fileName, operation, failure, 0);
}

constexpr size_t kChunk = 65536;  // bytes read from a file at a time

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes, const std::string& fileName) {
    if (int fault = WriteFaultAt(WriteStep::Write, fileName)) return fault;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int SyncFile(int fd, const std::string& fileName) {
    if (int fault = WriteFaultAt(WriteStep::Sync, fileName)) return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The permissions a new file gets: those of the file it replaces, or the usual ones.
mode_t ModeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The links a path is followed through before it is given up as a loop, as the system does.
constexpr int kMostLinks = 40;

// The file a replacing write puts its bytes in place of: the path itself, or, when a symbolic
// link stands there, the file the link points to, followed through every link on the way, so
// that the link stays a link. The file pointed to need not exist. Throws FileError (Write): a
// link that cannot be read, a loop of links, or something other than a regular file pointed to.
std::string ReplacedPath(const std::string& fileName, const std::string& path) {
    std::string target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // Only a file reached through a link is looked at: whatever stands in the school
            // folder itself is replaced as before, but a link never leads the write onto a
            // folder or a device elsewhere.
            if (target != path && ::stat(target.c_str(), &st) == 0) {
                RequireRegular(fileName, st.st_mode, FileOperation::Write);
            }
            return target;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = 0;
        for (;;) {
            n = ::readlink(target.c_str(), link.data(), link.size());
            if (n < 0) Fail(fileName, FileOperation::Write, errno);
            if (static_cast<size_t>(n) < link.size()) break;
            link.resize(link.size() * 2);  // the link grew since it was looked at
        }
        link.resize(static_cast<size_t>(n));
        if (link.starts_with('/')) {
            target = std::move(link);
        } else {
            const size_t slash = target.rfind('/');
            target =
                (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
    }
    Fail(fileName, FileOperation::Write, ELOOP);
}

// The letters of the six that end a temporary file's name, as mkstemp picks them.
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporaryLetters = 6;
// The longest name of a file the file systems take, in bytes.
constexpr size_t kLongestName = 255;

// What the names of the temporary files of the file named `base` begin with: "." + the name +
// ".", before the six letters. A name too long for that to fit (a copy's name may take all 255
// bytes) keeps as many of its first bytes as fit, cut before a letter's first byte.
std::string TemporaryStart(std::string_view base) {
    const size_t room = kLongestName - 2 - kTemporaryLetters;
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base = base.substr(0, cut);
    }
    // Appended in steps: `"." + std::string(base)` draws a false -Wrestrict warning from GCC 12
    // at -O3.
    std::string start = ".";
    start += base;
    start += '.';
    return start;
}

// The name mkstemp makes the temporary file by: hidden, beside the file it replaces.
std::string TemporaryPattern(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + TemporaryStart(base) + "XXXXXX";
}

// A new file without a name in the folder of `path`, open to be written; -1 with errno when the
// file system makes none (EOPNOTSUPP, or EISDIR and EINVAL from older systems) or the folder
// takes no file.
int OpenUnnamed(const std::string& path) {
    if (!UnnamedTemporaries()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives the unnamed file `fd` a free name of the temporary pattern beside `path`, set in
// `tempName`; 0 or the errno of the failure.
int GiveName(int fd, const std::string& path, std::string& tempName) {
    const std::string byNumber = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TemporaryPattern(path);
        unsigned char random[kTemporaryLetters] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            return errno != 0 ? errno : EIO;
        }
        for (size_t i = 0; i < kTemporaryLetters; ++i) {
            tempName[tempName.size() - kTemporaryLetters + i] =
                kNameLetters[random[i] % kNameLetters.size()];
        }
        // Through the process's own view of its files, which every user may link; the file
        // itself where that is missing (allowed to a privileged user only).
        int linked =
            ::linkat(AT_FDCWD, byNumber.c_str(), AT_FDCWD, tempName.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) {
            linked = ::linkat(fd, "", AT_FDCWD, tempName.c_str(), AT_EMPTY_PATH);
        }
        if (linked == 0) return 0;
        if (errno != EEXIST) {
            const int err = errno;
            tempName.clear();
            return err;
        }
    }
    tempName.clear();
    return EEXIST;
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

FileToRead::FileToRead(const SchoolFolder& folder, const std::string& fileName, ReadExtent extent)
    : fileName_(fileName) {
    const std::string path = folder.PathOf(fileName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) Fail(fileName, FileOperation::Open, errno);
    RequireRegular(fileName, st.st_mode);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) Fail(fileName, FileOperation::Open, errno);
    if (::fstat(fd.get(), &st) != 0) Fail(fileName, FileOperation::Open, errno);
    RequireRegular(fileName, st.st_mode);
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (extent == ReadExtent::Whole && size_ > kMaxFileBytes) {
        throw FileError(fileName, FileOperation::Open, FileFailure::TooLarge, 0);
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(fileName, FileOperation::Open, errno);
    }
    fd_ = fd.release();
}

FileToRead::~FileToRead() {
    if (fd_ >= 0) ::close(fd_);
}

size_t FileToRead::ReadSome(char* buffer, size_t bufferSize) {
    for (;;) {
        ssize_t n = ::read(fd_, buffer, bufferSize);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(fileName_, FileOperation::Read, errno);
        }
        taken_ += static_cast<std::uint64_t>(n);
        if (taken_ > kMaxFileBytes) {
            throw FileError(fileName_, FileOperation::Read, FileFailure::TooLarge, 0);
        }
        return static_cast<size_t>(n);
    }
}

std::string ReadFileBytes(const SchoolFolder& folder, const std::string& fileName) {
    FileToRead file(folder, fileName, ReadExtent::Whole);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(file.size()));  // at most kMaxFileBytes
    char buffer[kChunk];
    while (size_t n = file.ReadSome(buffer, sizeof buffer)) bytes.append(buffer, n);
    return bytes;
}

void ReplaceFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes) {
    const std::string path = ReplacedPath(fileName, folder.PathOf(fileName));
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Write, fault);
    }
    // The new bytes go into a file without a name where the file system makes one, named just
    // before it is renamed over the file, so a program stopped while writing leaves nothing;
    // elsewhere into a hidden temporary file beside it.
    std::string tempName;
    int fd = OpenUnnamed(path);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            Fail(fileName, FileOperation::Write, errno);
        }
        tempName = TemporaryPattern(path);
        fd = ::mkstemp(tempName.data());
        if (fd < 0) Fail(fileName, FileOperation::Write, errno);
    }
    FileOperation operation = FileOperation::Write;
    int err = 0;
    if (::fchmod(fd, ModeFor(path)) != 0) err = errno;
    if (err == 0) err = WriteAll(fd, bytes, fileName);
    if (err == 0) err = SyncFile(fd, fileName);
    if (err == 0) {
        operation = FileOperation::Rename;
        err = WriteFaultAt(WriteStep::Rename, fileName);
        if (err == 0 && unnamed) err = GiveName(fd, path, tempName);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tempName.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        if (!tempName.empty()) ::unlink(tempName.c_str());
        Fail(fileName, operation, err);
    }
}

void RemoveLeftoverTemporaries(const SchoolFolder& folder, const std::string& fileName) {
    const std::string path = ReplacedPath(fileName, folder.PathOf(fileName));
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = TemporaryStart(base);
    DIR* entries = ::opendir(dir.c_str());
    if (!entries) return;  // the replace that follows reports what is wrong with the folder
    const int dirFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) continue;
        const std::string_view letters = name.substr(prefix.size());
        if (letters.find_first_not_of(kNameLetters) != std::string_view::npos) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // One that cannot be taken away stays; it hinders nothing.
        static_cast<void>(::unlinkat(dirFd, entry->d_name, 0));
    }
    ::closedir(entries);
}

void AppendToFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes) {
    const std::string path = folder.PathOf(fileName);
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Append, fault);
    }
    // Only a regular file is appended to: a pipe, a device or a socket in its place is refused
    // by name, before and again once opened, and the open does not wait for a pipe's reader.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) RequireRegular(fileName, st.st_mode, FileOperation::Append);
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) Fail(fileName, FileOperation::Append, errno);
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        RequireRegular(fileName, st.st_mode, FileOperation::Append);
    }
    off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    int err = WriteAll(fd, bytes, fileName);
    if (err == 0) err = SyncFile(fd, fileName);
    if (err != 0 && before >= 0) {
        // The entry goes in whole or not at all: cut off whatever part of it reached the file.
        if (::ftruncate(fd, before) != 0) {
            // Nothing more can be done; the error below reports the failed write.
        }
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) Fail(fileName, FileOperation::Append, err);
}

void RemoveFile(const SchoolFolder& folder, const std::string& fileName) {
    if (int fault = WriteFaultAt(WriteStep::Rename, fileName)) {
        Fail(fileName, FileOperation::Rename, fault);
    }
    if (::unlink(folder.PathOf(fileName).c_str()) != 0 && errno != ENOENT) {
        Fail(fileName, FileOperation::Rename, errno);
    }
}

}  // namespace data
