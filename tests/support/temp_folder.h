// A fresh temporary folder for one test, and small file helpers. Files are named relative to the
// folder by its members, or by full path through the free functions; the process's current
// folder is never changed.
#pragma once

#include <string>

#include "data/school_folder.h"

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    // Removes the folder with everything in it.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The folder as the school folder the file functions are handed.
    data::SchoolFolder school() const { return data::SchoolFolder(path_); }
    // The full path of a file in the folder.
    std::string PathOf(const std::string& fileName) const;

    // The free functions below, for a file of the folder.
    void Write(const std::string& fileName, const std::string& bytes) const;
    std::string Read(const std::string& fileName) const;
    bool Has(const std::string& fileName) const;
    // The folder's entries, or those of a folder inside it.
    std::string List(const std::string& subfolder = "") const;

  private:
    std::string path_;
};

// Writes the bytes exactly as given.
void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes; throws std::runtime_error when it cannot be read.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// Names of the entries of a folder, "." and ".." left out, sorted, one space between.
std::string ListFolder(const std::string& folder);
// The copies in the school folder's backup folder, as ListFolder gives them: every name there
// but the history of changes.
std::string ListCopies(const TempFolder& school);

}  // namespace testing_support
