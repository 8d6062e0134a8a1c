// The error every failed file operation raises, what failed and why, and the one Russian
// sentence every window, page and the command line tell it in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace data {

// The file operation that failed.
enum class FileOperation {
    Open,    // opening a file to read it
    Read,    // reading its bytes
    Write,   // writing a file that replaces another (the temporary file: made, written, synced)
    Rename,  // putting the written temporary file in place of the file, or taking a file away
    Append,  // appending to a file (opening, writing or syncing it)
};

// Why a file operation failed.
enum class FileFailure {
    NotFound,
    AccessDenied,
    DiskFull,
    IsDirectory,  // a folder stands where the file goes
    ReadOnly,
    IsDevice,      // a character or block device stands where a file to read goes
    IsPipe,        // a named pipe stands where a file to read goes
    IsSocket,      // a socket stands where a file to read goes
    NoFolder,      // the folder a file is written into is missing
    FolderIsFile,  // a file stands where the folder a file is written into goes (or the folder
                   // itself is asked for)
    TooLarge,      // the file holds more than kMaxFileBytes, or more than its reader may take
    TooManyLines,  // the file holds more lines than its reader takes (kMaxListValues)
    BadContent,    // the file holds what its format cannot take; the error's detail says what
    Other,
};

// The most bytes a reader takes from a file. The registry and the lesson file, read whole, are
// refused when larger; the other readers take only the start their format needs and refuse a
// file that has not given it within as many bytes.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;  // 64 MiB
// The most lines (or values) a reader takes from a file, however short they are.
inline constexpr std::size_t kMaxFileLines = 1'000'000;

// Raised by every failed file operation where it fails; carries the file's name as the user is
// shown it (a school file's bare name, never its path), the operation and the reason. The error
// number is the system's, or 0 when the program itself refuses the file (what stands there, its
// size, what it holds).
class FileError : public std::runtime_error {
  public:
    FileError(std::string fileName, FileOperation operation, FileFailure failure, int errorNumber);
    // A file whose bytes its format cannot take (BadContent at Read): `detail` says in Russian
    // what is wrong where, as the end of a sentence: "в строке 5 длительность урока «abc» — не
    // целое число минут".
    FileError(std::string fileName, std::string detail);
    const std::string& fileName() const { return fileName_; }
    FileOperation operation() const { return operation_; }
    FileFailure failure() const { return failure_; }
    int errorNumber() const { return errorNumber_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string fileName_;
    FileOperation operation_;
    FileFailure failure_;
    int errorNumber_;
    std::string detail_;
};

// The failure a system error number stands for.
[[nodiscard]] FileFailure FailureOf(int errorNumber);

// The reason for a system error number: a reason of its own for every number a file operation
// meets, a general one with the number for the others.
[[nodiscard]] std::string SystemErrorReason(int errorNumber);

// The reason for a failed file operation, as the end of a sentence: "файл не найден".
[[nodiscard]] std::string FailureReason(const FileError& error);

// The most characters of a text from a file that a message, a caption or a list shows: more
// than any real class name, lesson name or time, and still one line on the screen.
inline constexpr size_t kShownLength = 120;

// The file's name as a message shows it: whole when it is at most kShownLength characters (as
// the toolkit counts them, a character outside the basic plane as two), otherwise its start and
// "…" within as many.
[[nodiscard]] std::string ShownFileName(const std::string& fileName);

// «Не удалось открыть файл «7Б.txt»: файл не найден.» and its kin, the one wording of a failed
// file operation: the verb follows the operation that failed ("открыть" for reading, "записать"
// for writing), and the file goes by its ShownFileName.
[[nodiscard]] std::string DescribeFileError(const FileError& error);

}  // namespace data
