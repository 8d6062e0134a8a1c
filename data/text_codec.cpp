#include "data/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace data {
namespace {

// One converter per direction, opened on first use and kept for the run (one thread).
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at a sequence the converter refuses, calls `onInvalid(in, out)`, which must
    // consume input and may append output, or return false to give up.
    template <class OnInvalid>
    bool Run(std::string_view in, std::string& out, OnInvalid onInvalid) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        out.reserve(in.size() * 2);
        char buffer[4096];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            int err = errno;
            out.append(buffer, static_cast<size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (rc != static_cast<size_t>(-1)) continue;
            if (err == E2BIG) continue;
            if (!onInvalid(in, out)) return false;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

  private:
    iconv_t cd_;
};

Converter& Encoder() {
    static Converter c("CP1251", "UTF-8");
    return c;
}

constexpr unsigned char kUnassigned = 0x98;
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";  // U+0098

}  // namespace

// The UTF-8 form of every byte value, up to three bytes each.
struct DecodeTable {
    std::array<std::array<char, 3>, 256> utf8{};
    std::array<unsigned char, 256> length{};
};

std::string DecodeCp1251(std::string_view bytes) {
    // Each byte stands for one character, so the converter is asked once per byte value and
    // its answers are kept: files are read far more often than written, and converting a large
    // registry through the converter's two stages took most of the time of reading it.
    static const DecodeTable table = [] {
        static Converter decoder("UTF-8", "CP1251");
        DecodeTable t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            std::string utf8;
            decoder.Run(std::string_view(&byte, 1), utf8, [](std::string_view& in, std::string& o) {
                // Only 0x98 is unassigned; it becomes U+0098 so that it is written back as the
                // same byte.
                o.append(static_cast<unsigned char>(in.front()) == kUnassigned
                             ? kUnassignedUtf8
                             : std::string_view("\xEF\xBF\xBD"));
                in.remove_prefix(1);
                return true;
            });
            if (utf8.empty() || utf8.size() > 3) {
                throw std::runtime_error("iconv gives no character for a Windows-1251 byte");
            }
            const auto index = static_cast<size_t>(b);
            std::copy(utf8.begin(), utf8.end(), t.utf8[index].begin());
            t.length[index] = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    // Sized first, then filled in place: one allocation, no growth.
    size_t size = 0;
    for (char byte : bytes) size += table.length[static_cast<unsigned char>(byte)];
    std::string out(size, '\0');
    char* to = out.data();
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            *to++ = byte;
        } else {
            std::memcpy(to, table.utf8[b].data(), table.length[b]);
            to += table.length[b];
        }
    }
    return out;
}

std::optional<std::string> EncodeCp1251(std::string_view utf8) {
    std::string out;
    bool ok = Encoder().Run(utf8, out, [](std::string_view& in, std::string& o) {
        if (in.substr(0, kUnassignedUtf8.size()) == kUnassignedUtf8) {
            o.push_back(static_cast<char>(kUnassigned));
            in.remove_prefix(kUnassignedUtf8.size());
            return true;
        }
        return false;
    });
    if (!ok) return std::nullopt;
    return out;
}

bool CanEncodeCp1251(std::string_view utf8) { return EncodeCp1251(utf8).has_value(); }

}  // namespace data
