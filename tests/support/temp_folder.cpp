/*
 * Makes a uniquely named folder when the object is created and removes it when the object goes.
 * The members only turn a name into a full path and hand it to the free functions, which do the
 * reading, writing and listing. Failures to make the folder, read or write are thrown as
 * std::runtime_error, so a test stops there instead of going on with wrong data.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "data/school_files.h"

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "raspisanie-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern must be a writable string and
    // holds the real path only after the call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which in a destructor would end
    // the test program.
    fs::remove_all(path_, ec);
}

std::string TempFolder::PathOf(const std::string& fileName) const {
    // An absolute name would replace the folder instead of being joined to it, so names must be
    // relative.
    return (fs::path(path_) / fileName).string();
}

void TempFolder::Write(const std::string& fileName, const std::string& bytes) const {
    WriteBytes(PathOf(fileName), bytes);
}

std::string TempFolder::Read(const std::string& fileName) const {
    return ReadBytes(PathOf(fileName));
}

bool TempFolder::Has(const std::string& fileName) const { return Exists(PathOf(fileName)); }

std::string TempFolder::List(const std::string& subfolder) const {
    return ListFolder(subfolder.empty() ? path_ : PathOf(subfolder));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends as given, and old content is dropped. Missing parent folders are
    // not created.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that could not be opened is reported here too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return fs::exists(path); }

std::string ListCopies(const TempFolder& school) {
    const fs::path history = fs::path(school.path()) / data::kHistoryFile;
    std::vector<std::string> names;
    // The history's path also tells where the backup folder is. Iterating throws when that folder
    // does not exist.
    for (const auto& entry : fs::directory_iterator(history.parent_path())) {
        if (entry.path().filename() != history.filename())
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::string ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare with a fixed text such as "a.txt
    // b.txt". An empty folder gives "".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

}  // namespace testing_support
