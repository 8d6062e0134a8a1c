// A fresh temporary folder made the current folder for one test, and small file helpers.
#pragma once

#include <string>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string previous_;
};

// Writes the bytes exactly as given.
void WriteBytes(const std::string& fileName, const std::string& bytes);
// The file's bytes; throws std::runtime_error when it cannot be read.
std::string ReadBytes(const std::string& fileName);
bool Exists(const std::string& fileName);
// Names of the entries of a folder, "." and ".." left out, sorted.
std::string ListFolder(const std::string& folder = ".");

}  // namespace testing_support
