// The folder that holds the school's files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace data {

// The folder that holds the school's files; handed down from start-up (the process's current
// folder, "."), never hidden state. Every file function takes it with the bare file name.
class SchoolFolder {
  public:
    explicit SchoolFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // The path a file of the folder is opened by: the root and the file name.
    std::string PathOf(std::string_view fileName) const;
    // Whether something stands in the folder under that name (a file, a folder, a link to
    // something); what cannot be looked at counts as not there.
    bool Holds(std::string_view fileName) const;
    // Whether the program may not write into the folder (its rights, or a disk mounted for
    // reading only, which says so to the system's administrator too): the school is then opened
    // for reading.
    [[nodiscard]] bool ReadOnly() const;

  private:
    std::filesystem::path root_;
};

}  // namespace data
