#include "output/hyphenation.h"

#include <hyphen.h>

#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace output {
namespace {

// The patterns as Debian's hyphen-ru installs them, in KOI8-R.
constexpr const char* kPatterns = "/usr/share/hyphen/hyph_ru_RU.dic";
// Letters on either side of a break at the least: no letter stands alone on a line.
constexpr int kLeastLetters = 2;

// The patterns, loaded at the first word to break; nothing when they are not installed.
HyphenDict* Patterns() {
    static std::unique_ptr<HyphenDict, void (*)(HyphenDict*)> patterns(nullptr, hnj_hyphen_free);
    static std::once_flag loaded;
    std::call_once(loaded, [] { patterns.reset(hnj_hyphen_load(kPatterns)); });
    return patterns.get();
}

// The KOI8-R byte of a small Russian letter; 0 for any other character.
char Koi8(QChar c) {
    // KOI8-R puts the small letters at 0xC0..0xDF in the order of this line, and ё at 0xA3.
    static const QString kOrder = QStringLiteral("юабцдефгхийклмнопярстужвьызшэщчъ");
    if (c == QChar(0x0451)) return static_cast<char>(0xA3);
    const qsizetype at = kOrder.indexOf(c);
    return at < 0 ? '\0' : static_cast<char>(0xC0 + at);
}

// The places of a part without hyphens, from `offset` in the whole word.
void PlacesOfPart(const QString& part, qsizetype offset, std::vector<qsizetype>& places) {
    if (part.size() < 2 * kLeastLetters) return;
    QByteArray bytes;
    for (const QChar c : part.toLower()) {
        const char byte = Koi8(c);
        if (byte == '\0') return;
        bytes.append(byte);
    }
    HyphenDict* patterns = Patterns();
    if (patterns == nullptr) return;
    QByteArray marks(bytes.size() + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int failed = hnj_hyphen_hyphenate3(
        patterns, bytes.constData(), static_cast<int>(bytes.size()), marks.data(), nullptr, &rep,
        &pos, &cut, kLeastLetters, kLeastLetters, kLeastLetters, kLeastLetters);
    // The Russian patterns change no letters at a break; should a list come, it is let go.
    if (rep != nullptr) {
        for (qsizetype i = 0; i < bytes.size(); ++i) std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed != 0) return;
    for (qsizetype i = kLeastLetters - 1; i + kLeastLetters < bytes.size(); ++i) {
        if ((marks[i] & 1) != 0) places.push_back(offset + i + 1);
    }
}

}  // namespace

std::vector<qsizetype> HyphenPlaces(const QString& word) {
    std::vector<qsizetype> places;
    // Punctuation at either end («(английский)», «анализа,») is no part of the word.
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && !word[begin].isLetter()) ++begin;
    while (end > begin && !word[end - 1].isLetter()) --end;
    qsizetype from = begin;
    for (qsizetype i = begin; i <= end; ++i) {
        if (i < end && word[i] != QLatin1Char('-')) continue;
        PlacesOfPart(word.mid(from, i - from), from, places);
        if (i < end && i + 1 < end) places.push_back(i + 1);
        from = i + 1;
    }
    return places;
}

}  // namespace output
