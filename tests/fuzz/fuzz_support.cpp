#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/text_codec.h"

namespace fuzz {
namespace {

std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

void RemoveScratchFolder() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(ScratchFolder(), ec);
}

}  // namespace

void EnterScratchFolder() {
    if (!ScratchFolder().empty()) return;
    // A memory-backed folder where there is one: every save syncs the disk, and a real disk
    // would make that the whole cost of a run.
    std::filesystem::path base = ::access("/dev/shm", W_OK) == 0
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "raspisanie-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Broken("cannot make a scratch folder");
    ScratchFolder() = pattern;
    std::filesystem::current_path(pattern);
    std::atexit(RemoveScratchFolder);
}

void PutFile(const std::string& fileName, std::string_view bytes) {
    int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Broken("cannot create the input file", fileName);
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) Broken("cannot write the input file", fileName);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    ::close(fd);
}

std::string FileBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) Broken("cannot read back", fileName);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "property broken: %s", what);
    if (!detail.empty())
        std::fprintf(stderr, " [%.*s]", static_cast<int>(detail.size()), detail.data());
    std::fprintf(stderr, "\n");
    std::abort();
}

std::vector<std::string> TypedTexts(std::string_view bytes) {
    std::vector<std::string> texts;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view piece = bytes.substr(0, end);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        texts.push_back(data::DecodeCp1251(piece));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return texts;
}

}  // namespace fuzz
