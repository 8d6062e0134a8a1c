#include "data/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "data/text_codec.h"
#include "data/write_faults.h"

namespace data {
namespace {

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

[[noreturn]] void Fail(const std::string& fileName, FileOperation operation, int errorNumber) {
    throw FileError(fileName, operation, FailureOf(errorNumber), errorNumber);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

FileError::FileError(std::string fileName, FileOperation operation, FileFailure failure,
                     int errorNumber)
    : std::runtime_error(fileName + ": " + std::strerror(errorNumber)),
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

TextReader TextReader::FromBytes(std::string_view bytes) {
    TextReader reader;
    reader.text_ = DecodeCp1251(bytes);
    return reader;
}

bool TextReader::AtLineEnd() const {
    return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void TextReader::SkipLineEnd() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
}

std::string TextReader::ReadValue() {
    const size_t size = text_.size();
    while (pos_ < size && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= size) return {};
    if (AtLineEnd()) {
        SkipLineEnd();
        return {};
    }
    std::string value;
    if (text_[pos_] == '"') {
        // A quoted value runs to its closing quote; a missing one ends it at the line end.
        size_t start = ++pos_;
        while (pos_ < size && text_[pos_] != '"' && !AtLineEnd()) ++pos_;
        value.assign(text_, start, pos_ - start);
        if (pos_ < size && text_[pos_] == '"') ++pos_;
        // Whatever follows the closing quote up to the comma or line end is not part of a value.
        while (pos_ < size && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < size && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
        size_t end = pos_;
        while (end > start && IsBlank(text_[end - 1])) --end;
        value.assign(text_, start, end - start);
    }
    if (pos_ < size && text_[pos_] == ',') {
        ++pos_;
    } else {
        SkipLineEnd();
    }
    return value;
}

std::string TextReader::ReadLine() {
    size_t start = pos_;
    while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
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
    const std::string path = folder.PathOf(fileName);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(fileName, FileOperation::Open, errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Fail(fileName, FileOperation::Open, EISDIR);
    }
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail(fileName, FileOperation::Read, err);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void ReplaceFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes) {
    const std::string path = folder.PathOf(fileName);
    std::string tempName = TemporaryPattern(path);
    if (int fault = WriteFaultAt(WriteStep::Open, fileName)) {
        Fail(fileName, FileOperation::Write, fault);
    }
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) Fail(fileName, FileOperation::Write, errno);
    FileOperation operation = FileOperation::Write;
    int err = 0;
    if (::fchmod(fd, ModeFor(path)) != 0) err = errno;
    if (err == 0) err = WriteAll(fd, bytes, fileName);
    if (err == 0) err = SyncFile(fd, fileName);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) {
        operation = FileOperation::Rename;
        err = WriteFaultAt(WriteStep::Rename, fileName);
        if (err == 0 && ::rename(tempName.c_str(), path.c_str()) != 0) err = errno;
    }
    if (err != 0) {
        ::unlink(tempName.c_str());
        Fail(fileName, operation, err);
    }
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

}  // namespace data
