// The three file primitives every reader and writer uses, the two text conversions, the errors
// a file operation raises, and the check that a text can be stored and read back unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

// Why a file operation failed.
enum class FileFailure {
    NotFound,
    AccessDenied,
    DiskFull,
    IsDirectory,
    ReadOnly,
    Other,
};

// Raised by every failed open, read, write or rename; carries the file name and the reason.
class FileError : public std::runtime_error {
  public:
    FileError(std::string fileName, FileFailure failure, int errorNumber);
    const std::string& fileName() const { return fileName_; }
    FileFailure failure() const { return failure_; }
    int errorNumber() const { return errorNumber_; }

  private:
    std::string fileName_;
    FileFailure failure_;
    int errorNumber_;
};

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
StoreProblem CheckValue(std::string_view text, ValueKind kind);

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

// The form in which a ReadValue field is written: quoted when a comma, a space or tab at either
// end, or a leading double quote would change it on reading. Throws UnstorableValue.
std::string FieldForFile(std::string_view text);

// `NumberOf`: the leading number of a text after leading spaces; 0 when there is none.
double NumberOf(std::string_view text);

// `CountText`: a space followed by the decimal digits.
std::string CountText(unsigned count);

// Reads a whole file at once and hands out its values and lines. The file is opened, read and
// closed by the constructor.
class TextReader {
  public:
    explicit TextReader(const std::string& fileName);
    // For tests and in-memory use: reads from Windows-1251 bytes already at hand.
    static TextReader FromBytes(std::string_view bytes);

    bool AtEnd() const { return pos_ >= text_.size(); }
    // `ReadValue`: the next delimited value (see the file format rules).
    std::string ReadValue();
    // `ReadLine`: the whole next line without its line end.
    std::string ReadLine();

  private:
    TextReader() = default;
    bool AtLineEnd() const;
    void SkipLineEnd();

    std::string text_;  // the file's text in UTF-8
    size_t pos_ = 0;
};

// Collects lines in memory and writes them in one go.
class TextWriter {
  public:
    // `PrintLine` of a text: the text unchanged and CR LF.
    void PrintLine(std::string_view text);
    // `PrintLine` of a number: a space (or the minus sign), the digits, a space and CR LF.
    void PrintLine(std::int64_t number);
    // The Windows-1251 bytes so far. Throws UnstorableValue for a character outside the code page.
    std::string Bytes() const;

    // Replaces the file whole: writes a temporary file beside it and renames it over the file, so
    // a failure leaves the previous content. Throws FileError or UnstorableValue.
    void WriteFile(const std::string& fileName) const;
    // Appends to the file, creating it when it is missing. Throws FileError or UnstorableValue.
    void AppendToFile(const std::string& fileName) const;

  private:
    std::string text_;
};

// A place in a file write where a test can make the disk fail or stop the process.
enum class WriteStep {
    Open,    // opening the temporary file or the file appended to
    Write,   // writing the bytes
    Sync,    // flushing them to the disk
    Rename,  // putting the temporary file in place of the target
};

// Called before each step with the target file name; a non-zero result is taken as the errno
// of a failure at that step. Empty in the program; tests set it.
using WriteFaultHook = std::function<int(WriteStep step, const std::string& fileName)>;
void SetWriteFaultHook(WriteFaultHook hook);

}  // namespace data
