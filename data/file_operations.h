// The plain operations on the school folder's files: reading one (a regular file only, never
// more than kMaxFileBytes of it), replacing one whole through a temporary file, appending to one
// and taking one away. Each raises FileError where it fails and asks the write-fault seam
// (data/write_faults.h) before each step of a write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/file_error.h"
#include "data/school_folder.h"

namespace data {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// How much of a file its reader takes.
enum class ReadExtent {
    AsNeeded,  // as much of its start as the format needs
    Whole,     // all of it; a file larger than kMaxFileBytes is refused before a byte is read
};

// A school file open to be read, as its reader asks for its bytes. Only a regular file is
// opened: what stands at the path is looked at first (following links) and again once opened,
// since something else may have been put there in between; the open does not wait, so a named
// pipe put there never holds it.
class FileToRead {
  public:
    // Throws FileError: Open when it cannot be opened or something else stands there, TooLarge
    // at Open for a Whole file over the limit.
    FileToRead(const SchoolFolder& folder, const std::string& fileName, ReadExtent extent);
    ~FileToRead();
    FileToRead(const FileToRead&) = delete;
    FileToRead& operator=(const FileToRead&) = delete;

    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }
    // Reads the next bytes into `buffer`; 0 at the file's end. A file that gives more than
    // kMaxFileBytes in all is refused. Throws FileError (Read; TooLarge past the limit).
    size_t ReadSome(char* buffer, size_t bufferSize);

  private:
    int fd_ = -1;
    std::string fileName_;
    std::uint64_t size_ = 0;
    std::uint64_t taken_ = 0;  // bytes read so far
};

// The whole file's bytes; only a regular file of at most kMaxFileBytes is read. Throws FileError
// (Open, Read; TooLarge past the limit).
std::string ReadFileBytes(const SchoolFolder& folder, const std::string& fileName);

// Replaces the file whole: writes a temporary file beside it and renames it over the file, so a
// failure leaves the previous content and no temporary file. The temporary file has no name
// (O_TMPFILE) until just before the rename where the file system allows, so that a program
// stopped while writing leaves nothing; elsewhere it is hidden, "." + the name + "." and six
// letters. A symbolic link in its place stays a link: the file it points to is replaced. Throws
// FileError (Write, Rename).
void ReplaceFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes);

// Takes away what stopped replaces of the file (ReplaceFile) left beside it: the hidden regular
// files of this user named as its temporary files are. One that cannot be taken away stays.
// Throws FileError (Write) only when a link standing in the file's place cannot be followed, as
// ReplaceFile would.
void RemoveLeftoverTemporaries(const SchoolFolder& folder, const std::string& fileName);

// Appends to the file, creating it when it is missing; the bytes go in whole or not at all.
// Throws FileError (Append).
void AppendToFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes);

// Takes the file (or the link standing in its place) away; a file that is not there is no
// failure. The write-fault seam is asked as at a Rename step. Throws FileError (Rename).
void RemoveFile(const SchoolFolder& folder, const std::string& fileName);

}  // namespace data
