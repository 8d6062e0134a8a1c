#include "data/text_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2, RENAME_NOREPLACE
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "data/text_codec.h"
#include "data/write_faults.h"

namespace data {
namespace {

[[noreturn]] void Fail(const std::string& fileName, FileOperation operation, int errorNumber) {
    throw FileError(fileName, operation, FailureOf(errorNumber), errorNumber);
}

// What the message of an error says when the program itself refuses the file.
const char* RefusalText(FileFailure failure) {
    switch (failure) {
        case FileFailure::IsDirectory:
            return "a folder stands in place of the file";
        case FileFailure::IsDevice:
            return "a device stands in place of the file";
        case FileFailure::IsPipe:
            return "a named pipe stands in place of the file";
        case FileFailure::IsSocket:
            return "a socket stands in place of the file";
        case FileFailure::TooLarge:
            return "the file is larger than a school file can be";
        default:
            return "the file cannot be used";
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Closes a file descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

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

// A school file opened to be read, and its size when it was opened.
struct OpenFile {
    int fd;
    std::uint64_t size;
};

// Opens a school file to read it. Only a regular file is opened: what stands at the path is
// looked at first (following links) and again once opened, since something else may have been
// put there in between; the open does not wait, so a named pipe put there never holds it.
OpenFile OpenToRead(const SchoolFolder& folder, const std::string& fileName, ReadExtent extent) {
    const std::string path = folder.PathOf(fileName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) Fail(fileName, FileOperation::Open, errno);
    RequireRegular(fileName, st.st_mode);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) Fail(fileName, FileOperation::Open, errno);
    if (::fstat(fd.get(), &st) != 0) Fail(fileName, FileOperation::Open, errno);
    RequireRegular(fileName, st.st_mode);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (extent == ReadExtent::Whole && size > kMaxFileBytes) {
        throw FileError(fileName, FileOperation::Open, FileFailure::TooLarge, 0);
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(fileName, FileOperation::Open, errno);
    }
    return {fd.release(), size};
}

constexpr size_t kChunk = 65536;  // bytes read from a file at a time

// Reads the next bytes of a file into `buffer`; 0 at its end. `taken` counts the bytes read so
// far: a file that gives more than kMaxFileBytes is refused. Throws FileError (Read).
size_t ReadSome(int fd, const std::string& fileName, char* buffer, size_t size,
                std::uint64_t& taken) {
    for (;;) {
        ssize_t n = ::read(fd, buffer, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(fileName, FileOperation::Read, errno);
        }
        taken += static_cast<std::uint64_t>(n);
        if (taken > kMaxFileBytes) {
            throw FileError(fileName, FileOperation::Read, FileFailure::TooLarge, 0);
        }
        return static_cast<size_t>(n);
    }
}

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

// The name mkstemp makes the temporary file by: hidden, beside the file it replaces.
std::string TemporaryPattern(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + base + ".XXXXXX";
}

std::string Utf8ToBytes(const std::string& text) {
    if (auto bytes = EncodeCp1251(text)) return *std::move(bytes);
    // Name the first line that cannot be written.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!CanEncodeCp1251(line)) throw UnstorableValue(line, StoreProblem::NotInCodePage);
        start = end + 2;
    }
    throw UnstorableValue(text, StoreProblem::NotInCodePage);
}

}  // namespace

FileFailure FailureOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return FileFailure::NotFound;
        case EACCES:
        case EPERM:
            return FileFailure::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFailure::DiskFull;
        case EISDIR:
            return FileFailure::IsDirectory;
        case EROFS:
            return FileFailure::ReadOnly;
        default:
            return FileFailure::Other;
    }
}

FileError::FileError(std::string fileName, FileOperation operation, FileFailure failure,
                     int errorNumber)
    : std::runtime_error(fileName + ": " +
                         (errorNumber != 0 ? std::string(std::strerror(errorNumber))
                                           : std::string(RefusalText(failure)))),
      fileName_(std::move(fileName)),
      operation_(operation),
      failure_(failure),
      errorNumber_(errorNumber) {}

UnstorableValue::UnstorableValue(std::string value, StoreProblem problem)
    : std::runtime_error("value cannot be stored: " + value),
      value_(std::move(value)),
      problem_(problem) {}

namespace {

bool NeedsQuotes(std::string_view text) {
    if (text.empty()) return false;
    return text.find(',') != std::string_view::npos || IsBlank(text.front()) ||
           IsBlank(text.back()) || text.front() == '"';
}

}  // namespace

void RequireStorable(std::string_view text, ValueKind kind) {
    StoreProblem problem = CheckValue(text, kind);
    if (problem != StoreProblem::None) throw UnstorableValue(std::string(text), problem);
}

StoreProblem CheckValue(std::string_view text, ValueKind kind) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return StoreProblem::LineBreak;
    if (!CanEncodeCp1251(text)) return StoreProblem::NotInCodePage;
    if (kind == ValueKind::Field && NeedsQuotes(text) && text.find('"') != std::string_view::npos) {
        return StoreProblem::QuoteInQuoted;
    }
    if (kind == ValueKind::BellTime && text == "*") return StoreProblem::Separator;
    return StoreProblem::None;
}

std::string FieldForFile(std::string_view text) {
    RequireStorable(text, ValueKind::Field);
    if (!NeedsQuotes(text)) return std::string(text);
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

double NumberOf(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    size_t intDigits = i - start;
    if (i < text.size() && text[i] == '.') {
        ++i;
        size_t fracStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (intDigits == 0 && i == fracStart) return 0;
    } else if (intDigits == 0) {
        return 0;
    }
    double value = 0;
    std::from_chars(text.data() + start, text.data() + i, value);
    return negative ? -value : value;
}

std::string CountText(unsigned count) {
    // Built by appending: the shorter `" " + std::to_string(count)` draws a false -Wrestrict
    // warning from GCC 12 at -O3.
    std::string text = " ";
    text += std::to_string(count);
    return text;
}

// The file a reader reads on from as its values and lines are asked for.
class TextReader::FileSource {
  public:
    FileSource(int fd, std::string fileName) : fd_(fd), fileName_(std::move(fileName)) {}

    // Appends the next bytes of the file to `text`, decoded; false at its end.
    bool ReadOn(std::string& text) {
        char buffer[kChunk];
        size_t n = ReadSome(fd_.get(), fileName_, buffer, sizeof buffer, taken_);
        if (n == 0) return false;
        text += DecodeCp1251(std::string_view(buffer, n));
        return true;
    }

  private:
    Descriptor fd_;
    std::string fileName_;
    std::uint64_t taken_ = 0;
};

TextReader::TextReader() = default;
TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

TextReader TextReader::FromBytes(std::string_view bytes) {
    TextReader reader;
    reader.text_ = DecodeCp1251(bytes);
    return reader;
}

TextReader TextReader::FromFile(const SchoolFolder& folder, const std::string& fileName,
                                ReadExtent extent) {
    TextReader reader;
    reader.source_ =
        std::make_unique<FileSource>(OpenToRead(folder, fileName, extent).fd, fileName);
    return reader;
}

bool TextReader::ReadOn() {
    if (!source_) return false;
    if (source_->ReadOn(text_)) return true;
    source_.reset();  // the whole file is read: closed at once
    return false;
}

bool TextReader::Has(size_t index) {
    while (index >= text_.size()) {
        if (!ReadOn()) return false;
    }
    return true;
}

template <class Keep>
size_t TextReader::SkipWhile(size_t from, Keep keep) {
    for (;;) {
        const char* text = text_.data();
        const size_t size = text_.size();
        while (from < size && keep(text[from])) ++from;
        if (from < size || !ReadOn()) return from;
    }
}

bool TextReader::AtEnd() { return !Has(pos_); }

void TextReader::DropReadText() {
    // Only text read from a file is dropped: bytes at hand are held by the caller anyway.
    if (source_ && pos_ >= kChunk && pos_ >= text_.size() / 2) {
        text_.erase(0, pos_);
        pos_ = 0;
    }
}

bool TextReader::AtLineEnd() { return Has(pos_) && IsLineEnd(text_[pos_]); }

void TextReader::SkipLineEnd() {
    if (!Has(pos_)) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (Has(pos_) && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
}

std::string TextReader::ReadValue() {
    DropReadText();
    pos_ = SkipWhile(pos_, IsBlank);
    if (!Has(pos_)) return {};
    if (AtLineEnd()) {
        SkipLineEnd();
        return {};
    }
    auto inValue = [](char c) { return c != ',' && !IsLineEnd(c); };
    std::string value;
    if (text_[pos_] == '"') {
        // A quoted value runs to its closing quote; a missing one ends it at the line end.
        size_t start = ++pos_;
        pos_ = SkipWhile(pos_, [](char c) { return c != '"' && !IsLineEnd(c); });
        value.assign(text_, start, pos_ - start);
        if (Has(pos_) && text_[pos_] == '"') ++pos_;
        // Whatever follows the closing quote up to the comma or line end is not part of a value.
        pos_ = SkipWhile(pos_, inValue);
    } else {
        size_t start = pos_;
        pos_ = SkipWhile(pos_, inValue);
        size_t end = pos_;
        while (end > start && IsBlank(text_[end - 1])) --end;
        value.assign(text_, start, end - start);
    }
    if (Has(pos_) && text_[pos_] == ',') {
        ++pos_;
    } else {
        SkipLineEnd();
    }
    return value;
}

std::string TextReader::ReadLine() {
    DropReadText();
    size_t start = pos_;
    pos_ = SkipWhile(pos_, [](char c) { return !IsLineEnd(c); });
    std::string line = text_.substr(start, pos_ - start);
    SkipLineEnd();
    return line;
}

void TextWriter::PrintLine(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
}

void TextWriter::PrintLine(std::int64_t number) {
    if (number >= 0) text_.push_back(' ');
    text_.append(std::to_string(number));
    text_.append(" \r\n");
}

std::string TextWriter::Bytes() const { return Utf8ToBytes(text_); }

std::string ReadFileBytes(const SchoolFolder& folder, const std::string& fileName) {
    const OpenFile file = OpenToRead(folder, fileName, ReadExtent::Whole);
    Descriptor fd(file.fd);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(file.size));  // at most kMaxFileBytes
    std::uint64_t taken = 0;
    char buffer[kChunk];
    while (size_t n = ReadSome(fd.get(), fileName, buffer, sizeof buffer, taken)) {
        bytes.append(buffer, n);
    }
    return bytes;
}

namespace {

// Gives the temporary file `fd` (open, `oldSize` bytes long) the permissions of the file at
// `path` and `bytes` from its start, cutting off what lies beyond them, syncs and closes it and
// renames it over `path`. Returns 0 or the errno of the failed step, with `operation` the step's
// (Write or Rename); `fd` is closed either way and the temporary file is left where it is.
int FillAndRename(int fd, off_t oldSize, const std::string& tempName, const std::string& path,
                  const std::string& fileName, std::string_view bytes, FileOperation& operation) {
    operation = FileOperation::Write;
    int err = 0;
    if (::fchmod(fd, ModeFor(path)) != 0) err = errno;
    if (err == 0) err = WriteAll(fd, bytes, fileName);
    if (err == 0 && oldSize > static_cast<off_t>(bytes.size()) &&
        ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        err = errno;
    }
    if (err == 0) err = SyncFile(fd, fileName);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) {
        operation = FileOperation::Rename;
        err = WriteFaultAt(WriteStep::Rename, fileName);
        if (err == 0 && ::rename(tempName.c_str(), path.c_str()) != 0) err = errno;
    }
    return err;
}

// ReplaceFile once its fault seam was asked of the opening: through a new temporary file.
void ReplaceThroughNewFile(const std::string& path, const std::string& fileName,
                           std::string_view bytes) {
    std::string tempName = TemporaryPattern(path);
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) Fail(fileName, FileOperation::Write, errno);
    FileOperation operation = FileOperation::Write;
    if (int err = FillAndRename(fd, 0, tempName, path, fileName, bytes, operation)) {
        ::unlink(tempName.c_str());
        Fail(fileName, operation, err);
    }
}

// A spare file taken over for a replacing write: moved to a temporary name beside the file and
// open, with what is needed to put it back as it was.
struct Spare {
    int fd = -1;
    std::string tempName;
    std::string bytes;  // its bytes before the write
    mode_t mode = 0;
};

// Whether a file may give its node to a replacing write: a regular file of this user with no
// other name, which the write may take whole and give back.
bool Reusable(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
           static_cast<std::uint64_t>(st.st_size) <= kMaxFileBytes;
}

// A free name of the form mkstemp gives beside `path` ("." + its name + "." + six letters or
// digits), for the spare to be moved to.
std::string TemporaryName(const std::string& path) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = TemporaryPattern(path);
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the system's random bytes, the time, the process and a count of the names
        // made still vary it; a name taken already is passed over by the caller.
        static std::uint64_t made = 0;
        const std::uint64_t mixed = (static_cast<std::uint64_t>(::time(nullptr)) * 2654435761u) ^
                                    (static_cast<std::uint64_t>(::getpid()) << 20) ^ ++made;
        for (size_t i = 0; i < sizeof random; ++i) {
            random[i] = static_cast<unsigned char>(mixed >> (i * 8));
        }
    }
    for (size_t i = 0; i < sizeof random; ++i) {
        name[name.size() - sizeof random + i] = kLetters[random[i] % (sizeof kLetters - 1)];
    }
    return name;
}

// Moves the spare back from its temporary name to `sparePath`, never over another file; when
// it cannot go back, takes it away rather than leave a temporary file.
void ReturnToName(const Spare& spare, const std::string& sparePath, bool whole) {
    if (whole && ::renameat2(AT_FDCWD, spare.tempName.c_str(), AT_FDCWD, sparePath.c_str(),
                             RENAME_NOREPLACE) == 0) {
        return;
    }
    ::unlink(spare.tempName.c_str());
}

// Puts the spare back under `sparePath` with the bytes and permissions it had (ReturnToName).
void PutBack(Spare& spare, const std::string& sparePath) {
    int fd = spare.fd >= 0 ? spare.fd
                           : ::open(spare.tempName.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    spare.fd = -1;
    bool back = fd >= 0;
    if (back) {
        back = ::pwrite(fd, spare.bytes.data(), spare.bytes.size(), 0) ==
                   static_cast<ssize_t>(spare.bytes.size()) &&
               ::ftruncate(fd, static_cast<off_t>(spare.bytes.size())) == 0 &&
               ::fchmod(fd, spare.mode) == 0 && ::fsync(fd) == 0;
        if (::close(fd) != 0) back = false;
    }
    ReturnToName(spare, sparePath, back);
}

// Takes over the spare at `sparePath` for replacing the file at `path`: moves it to a free
// temporary name beside that file (never over another file), opens it and reads its bytes.
// Nothing when it cannot be taken; it then stays where it is.
std::optional<Spare> TakeSpare(const std::string& sparePath, const std::string& path) {
    struct stat st {};
    if (::lstat(sparePath.c_str(), &st) != 0 || !Reusable(st)) return std::nullopt;
    Spare spare;
    for (int attempt = 0;; ++attempt) {
        std::string tempName = TemporaryName(path);
        if (::renameat2(AT_FDCWD, sparePath.c_str(), AT_FDCWD, tempName.c_str(),
                        RENAME_NOREPLACE) == 0) {
            spare.tempName = std::move(tempName);
            break;
        }
        // Another file system, one without this kind of renaming, the spare gone: a new file
        // is made instead.
        if (errno != EEXIST || attempt == 100) return std::nullopt;
    }
    spare.fd = ::open(spare.tempName.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // What was moved is looked at again: it is the file opened that is written.
    bool taken = spare.fd >= 0 && ::fstat(spare.fd, &st) == 0 && Reusable(st);
    if (taken) {
        spare.mode = st.st_mode & 07777;
        spare.bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (taken && done < spare.bytes.size()) {
            const ssize_t n = ::pread(spare.fd, spare.bytes.data() + done,
                                      spare.bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                taken = false;
            } else {
                done += static_cast<size_t>(n);
            }
        }
    }
    if (!taken) {
        if (spare.fd >= 0) ::close(spare.fd);
        spare.fd = -1;
        // Back under its name; the bytes were not touched.
        ReturnToName(spare, sparePath, true);
        return std::nullopt;
    }
    return spare;
}

}  // namespace

void ReplaceFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes) {
    const std::string path = ReplacedPath(fileName, folder.PathOf(fileName));
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Write, fault);
    }
    ReplaceThroughNewFile(path, fileName, bytes);
}

bool ReplaceFileReusing(const SchoolFolder& folder, const std::string& fileName,
                        std::string_view bytes, const std::string& spareName) {
    const std::string path = ReplacedPath(fileName, folder.PathOf(fileName));
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Write, fault);
    }
    const std::string sparePath = folder.PathOf(spareName);
    std::optional<Spare> spare = TakeSpare(sparePath, path);
    if (!spare) {
        ReplaceThroughNewFile(path, fileName, bytes);
        return false;
    }
    FileOperation operation = FileOperation::Write;
    const int fd = std::exchange(spare->fd, -1);
    const auto oldSize = static_cast<off_t>(spare->bytes.size());
    if (int err = FillAndRename(fd, oldSize, spare->tempName, path, fileName, bytes, operation)) {
        PutBack(*spare, sparePath);
        Fail(fileName, operation, err);
    }
    return true;
}

void AppendToFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes) {
    const std::string path = folder.PathOf(fileName);
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Append, fault);
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Fail(fileName, FileOperation::Append, errno);
    struct stat st {};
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

std::vector<std::string> ReadEveryValue(TextReader& reader, const std::string& fileName) {
    std::vector<std::string> values;
    while (!reader.AtEnd()) {
        if (values.size() == kMaxListValues)
            throw FileError(fileName, FileOperation::Read, FileFailure::TooLarge, 0);
        values.push_back(reader.ReadValue());
    }
    return values;
}

}  // namespace data
