#include "output/shown_text.h"

#include <algorithm>

namespace output {
namespace {

// The first `keep` characters of a text known to be longer than shown, and "…".
QString Cut(const QString& text, qsizetype limit) {
    qsizetype keep = std::max<qsizetype>(limit - 1, 0);
    // A character outside the basic plane is two halves: never keep one of them alone.
    if (keep > 0 && keep <= text.size() && text.at(keep - 1).isHighSurrogate()) --keep;
    return text.left(keep) + QChar(0x2026);
}

}  // namespace

QString Shown(const QString& text, qsizetype limit) {
    return text.size() <= limit ? text : Cut(text, limit);
}

QString Shown(const std::string& text, qsizetype limit) {
    // A UTF-8 character takes at most four bytes: these many bytes hold more characters than
    // are shown, so a longer text is never converted whole.
    const auto bytes = static_cast<size_t>(std::max<qsizetype>(limit, 0) + 1) * 4;
    if (text.size() <= bytes) return Shown(QString::fromStdString(text), limit);
    return Cut(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)), limit);
}

}  // namespace output
