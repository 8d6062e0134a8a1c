// How the school's files hold their values: reading values and lines from Windows-1251 bytes,
// collecting lines into bytes, the check that a text can be stored and read back unchanged,
// quoting, and the two text conversions of numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_error.h"
#include "data/file_operations.h"
#include "data/school_folder.h"

namespace data {

// The most values a list read whole (the registry, the lesson file) may give: far more than any
// school names, and few enough that a file of little else than commas cannot take memory
// dozens of times its size.
inline constexpr std::size_t kMaxListValues = kMaxFileLines;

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
    // Opens the folder's file as FileToRead does; the file is read as its values are asked for.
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
    std::unique_ptr<FileToRead> source_;  // the file still being read, if any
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

// Every value the reader has left, in order. A file that gives more than kMaxListValues is
// refused: FileError(fileName, Read, TooLarge).
std::vector<std::string> ReadEveryValue(TextReader& reader, const std::string& fileName);

}  // namespace data
