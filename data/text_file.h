// The primitives every format uses: reading values and lines from bytes, collecting lines into
// bytes, the two text conversions, the check that a text can be stored and read back unchanged,
// and the three file operations (read whole, replace safely, append) with the error they raise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_folder.h"

namespace data {

// The file operation that failed.
enum class FileOperation {
    Open,    // opening a file to read it
    Read,    // reading its bytes
    Write,   // writing a file that replaces another (the temporary file: made, written, synced)
    Rename,  // putting the written temporary file in place of the file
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
    FolderIsFile,  // a file stands where the folder a file is written into goes
    TooLarge,      // the file holds more than kMaxFileBytes, or more than its reader may take
    Other,
};

// The most bytes a reader takes from a file. The registry and the lesson file, read whole, are
// refused when larger; the other readers take only the start their format needs and refuse a
// file that has not given it within as many bytes.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;  // 64 MiB
// The most values a list read whole (the registry, the lesson file) may give: far more than any
// school names, and few enough that a file of little else than commas cannot take memory
// dozens of times its size.
inline constexpr std::size_t kMaxListValues = 1'000'000;

// How much of a file its reader takes.
enum class ReadExtent {
    AsNeeded,  // as much of its start as the format needs
    Whole,     // all of it; a file larger than kMaxFileBytes is refused before a byte is read
};

// Raised by every failed file operation where it fails; carries the bare file name (the name
// shown to the user, never the path), the operation and the reason. The error number is the
// system's, or 0 when the program itself refuses the file (what stands there, its size).
class FileError : public std::runtime_error {
  public:
    FileError(std::string fileName, FileOperation operation, FileFailure failure, int errorNumber);
    const std::string& fileName() const { return fileName_; }
    FileOperation operation() const { return operation_; }
    FileFailure failure() const { return failure_; }
    int errorNumber() const { return errorNumber_; }

  private:
    std::string fileName_;
    FileOperation operation_;
    FileFailure failure_;
    int errorNumber_;
};

// The failure a system error number stands for.
[[nodiscard]] FileFailure FailureOf(int errorNumber);

// How a value is read back from its file.
enum class ValueKind {
    Field,     // read with ReadValue: registry names, start times and lesson names in class files,
               // lesson names in the lesson file
    Line,      // read with ReadLine: a whole line
    BellTime,  // a line of the bell file, where "*" alone is the shift separator
};

// Why a text cannot be stored.
enum class StoreProblem {
    None,
    QuoteInQuoted,  // it must be written in quotes but holds a double quote itself
    LineBreak,      // it holds CR or LF
    NotInCodePage,  // a character Windows-1251 has no byte for
    Separator,      // a bell time that is exactly "*"
};

// Whether `text` can be written as a value of the given kind and read back unchanged.
[[nodiscard]] StoreProblem CheckValue(std::string_view text, ValueKind kind);

// Raised before anything is written when a value cannot be stored.
class UnstorableValue : public std::runtime_error {
  public:
    UnstorableValue(std::string value, StoreProblem problem);
    const std::string& value() const { return value_; }
    StoreProblem problem() const { return problem_; }

  private:
    std::string value_;
    StoreProblem problem_;
};

// Throws UnstorableValue when CheckValue finds a problem with `text` as a value of `kind`.
void RequireStorable(std::string_view text, ValueKind kind);

// The form in which a ReadValue field is written: quoted when a comma, a space or tab at either
// end, or a leading double quote would change it on reading. Throws UnstorableValue.
std::string FieldForFile(std::string_view text);

// The leading number of a text after leading spaces; 0 when there is none.
[[nodiscard]] double NumberOf(std::string_view text);

// A lesson count as the class file holds it: a space followed by the decimal digits.
std::string CountText(unsigned count);

// Hands out the values and lines of Windows-1251 bytes, from bytes at hand or from a file read
// as they are asked for.
class TextReader {
  public:
    static TextReader FromBytes(std::string_view bytes);
    // Opens the folder's file; only a regular file is read, never more than kMaxFileBytes of it.
    // Throws FileError: Open when it cannot be opened or something else stands there, Read when
    // reading fails (TooLarge past the limit), TooLarge at Open for a Whole file over the limit.
    static TextReader FromFile(const SchoolFolder& folder, const std::string& fileName,
                               ReadExtent extent);

    TextReader(TextReader&&) noexcept;
    TextReader& operator=(TextReader&&) noexcept;
    ~TextReader();

    // Whether nothing is left; a file reader may read on to tell.
    [[nodiscard]] bool AtEnd();
    // The next delimited value: blanks around it dropped, up to a comma or the line end; a value
    // in double quotes keeps its commas and blanks.
    std::string ReadValue();
    // The whole next line without its line end.
    std::string ReadLine();

  private:
    class FileSource;

    TextReader();
    // Reads the next bytes of the file onto text_; false when there are no more.
    bool ReadOn();
    // Whether text_ holds position `index`, reading on from the file as far as needed.
    bool Has(size_t index);
    // The first position from `from` on whose character `keep` does not take, reading on as far
    // as needed; the end of the text when there is none.
    template <class Keep>
    size_t SkipWhile(size_t from, Keep keep);
    bool AtLineEnd();
    void SkipLineEnd();
    // Drops the text already handed out once it is most of what is held.
    void DropReadText();

    std::string text_;  // the bytes decoded to UTF-8, from the first not yet dropped
    size_t pos_ = 0;
    std::unique_ptr<FileSource> source_;  // the file still being read, if any
};

// Collects lines in memory and hands them out as Windows-1251 bytes.
class TextWriter {
  public:
    // A line of text: the text unchanged and CR LF.
    void PrintLine(std::string_view text);
    // A line of a number: a space (or the minus sign), the digits, a space and CR LF.
    void PrintLine(std::int64_t number);
    // The Windows-1251 bytes so far. Throws UnstorableValue for a character outside the code page.
    std::string Bytes() const;

  private:
    std::string text_;
};

// The whole file's bytes; only a regular file of at most kMaxFileBytes is read. Throws FileError
// (Open, Read; TooLarge past the limit).
std::string ReadFileBytes(const SchoolFolder& folder, const std::string& fileName);

// Replaces the file whole: writes a temporary file beside it and renames it over the file, so a
// failure leaves the previous content and no temporary file. Throws FileError (Write, Rename).
void ReplaceFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes);

// Replaces the file whole as ReplaceFile does, with one difference: the new bytes go into the
// node of `spareName`, a file of the program's own in the school folder that it was about to
// remove (the oldest copy of the file), rather than into a new temporary file, which spares the
// file system making one node and freeing another. The spare is first moved beside the file
// under a temporary name, so a program stopped midway leaves a temporary file and never a spare
// written over under its own name; its bytes are then written over in place. When the write
// fails, the spare gets back its bytes, permissions and name. A spare that cannot be taken over
// (gone, not a regular file, one with other names, another user's, on another file system) is
// left as it is, and the file is replaced through a new temporary file. Returns whether the spare
// was taken: it is then the file. The fault seam's steps are those of ReplaceFile. Throws
// FileError (Write, Rename).
[[nodiscard]] bool ReplaceFileReusing(const SchoolFolder& folder, const std::string& fileName,
                                      std::string_view bytes, const std::string& spareName);

// Appends to the file, creating it when it is missing; the bytes go in whole or not at all.
// Throws FileError (Append).
void AppendToFile(const SchoolFolder& folder, const std::string& fileName, std::string_view bytes);

// Every value the reader has left, in order. A file that gives more than kMaxListValues is
// refused: FileError(fileName, Read, TooLarge).
std::vector<std::string> ReadEveryValue(TextReader& reader, const std::string& fileName);

}  // namespace data
