#include "data/text_codec.h"

#include <iconv.h>

#include <cerrno>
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

// The characters of bytes 0x80 to 0xBF; bytes 0xC0 to 0xFF are А to я, U+0410 to U+044F, in
// order. Byte 0x98, which Windows-1251 leaves unassigned, becomes U+0098 so that it is written
// back as the same byte.
constexpr char16_t kHighBytes[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

constexpr unsigned char kUnassigned = 0x98;
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";  // U+0098

}  // namespace

std::string DecodeCp1251(std::string_view bytes) {
    // A table rather than the converter: files are read far more often than written, and the
    // converter's two stages took most of the time of reading a large registry.
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out.push_back(byte);
            continue;
        }
        const char16_t c =
            b >= 0xC0 ? static_cast<char16_t>(0x0410 + (b - 0xC0)) : kHighBytes[b - 0x80];
        if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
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
