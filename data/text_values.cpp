/*
 * Turns text values into Windows-1251 file bytes and back, holding everything in between as UTF-8.
 * On the way in, a TextReader decodes bytes into text_, and its value and line calls advance one
 * shared position, pulling another chunk from the file only when a scan reaches the end of what is
 * held. On the way out, a TextWriter gathers lines and encodes them together at the end. The
 * checks before writing mirror the reading rules, so a change to how ReadValue splits or trims
 * must be matched in NeedsQuotes and CheckValue.
 */
#include "data/text_values.h"

#include <charconv>
#include <utility>

#include "data/text_codec.h"

namespace data {
namespace {

constexpr size_t kChunk = 65536;  // bytes read from a file at a time

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Encodes the whole text in one go; only when that fails is it split at CR LF, so that the
// exception carries the offending line instead of everything collected.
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

// True where ReadValue would alter the bare text: it would split "a,b", trim " a" and take a
// leading quote as an opening one. The empty test also keeps front() and back() valid.
bool NeedsQuotes(std::string_view text) {
    if (text.empty()) return false;
    return text.find(',') != std::string_view::npos || IsBlank(text.front()) ||
           IsBlank(text.back()) || text.front() == '"';
}

}  // namespace

// The base is initialised before the members, so the message copies value before it is moved from.
UnstorableValue::UnstorableValue(std::string value, StoreProblem problem)
    : std::runtime_error("value cannot be stored: " + value),
      value_(std::move(value)),
      problem_(problem) {}

void RequireStorable(std::string_view text, ValueKind kind) {
    StoreProblem problem = CheckValue(text, kind);
    if (problem != StoreProblem::None) throw UnstorableValue(std::string(text), problem);
}

StoreProblem CheckValue(std::string_view text, ValueKind kind) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return StoreProblem::LineBreak;
    if (!CanEncodeCp1251(text)) return StoreProblem::NotInCodePage;
    // A quote inside a bare value is harmless: a"b reads back whole. In a"b,c the added quotes
    // would make ReadValue stop at the inner one and return only a.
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

// The sign is taken by hand because from_chars rejects a leading plus. The digits are bounded
// first, so "-2.5x" gives -2.5 and "1e5" gives 1.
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
    // For a number beyond the range of double, from_chars leaves value at 0.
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
    reader.source_ = std::make_unique<FileToRead>(folder, fileName, extent);
    return reader;
}

bool TextReader::ReadOn() {
    if (!source_) return false;
    char buffer[kChunk];
    if (const size_t n = source_->ReadSome(buffer, sizeof buffer)) {
        // Each Windows-1251 character is one byte, so a chunk boundary cannot split one.
        text_ += DecodeCp1251(std::string_view(buffer, n));
        return true;
    }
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
        // Fetched again on every round, since ReadOn may reallocate text_.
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
        // At least about half of the text goes each time, so the bytes moved down stay in
        // proportion to those dropped.
        text_.erase(0, pos_);
        pos_ = 0;
    }
}

bool TextReader::AtLineEnd() { return Has(pos_) && IsLineEnd(text_[pos_]); }

void TextReader::SkipLineEnd() {
    if (!Has(pos_)) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        // Has may read the next chunk here, so a CR LF split between two chunks still counts as
        // one line end.
        if (Has(pos_) && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
}

std::string TextReader::ReadValue() {
    // Must come before any position is taken: erasing shifts text_, while the scans below only
    // append to it.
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
        // For "a, b" x,c with those quotes in the file, this stops at the second quote; the value
        // is a, b and the stray x is skipped.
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
    // Only one separator is consumed, so a comma right before a line end leaves an empty value for
    // the next call.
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
    // The padding is dropped on reading: NumberOf skips the leading space and stops at the
    // trailing one.
    if (number >= 0) text_.push_back(' ');
    text_.append(std::to_string(number));
    text_.append(" \r\n");
}

std::string TextWriter::Bytes() const { return Utf8ToBytes(text_); }

std::vector<std::string> ReadEveryValue(TextReader& reader, const std::string& fileName) {
    std::vector<std::string> values;
    while (!reader.AtEnd()) {
        // Tested only while something is left, so a file of exactly kMaxListValues values is
        // accepted.
        if (values.size() == kMaxListValues)
            throw FileError(fileName, FileOperation::Read, FileFailure::TooLarge, 0);
        values.push_back(reader.ReadValue());
    }
    return values;
}

}  // namespace data
