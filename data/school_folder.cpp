#include "data/school_folder.h"

#include <unistd.h>

#include <utility>

namespace data {

SchoolFolder::SchoolFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::string SchoolFolder::PathOf(std::string_view fileName) const {
    return (root_ / fileName).string();
}

bool SchoolFolder::Holds(std::string_view fileName) const {
    std::error_code error;
    return std::filesystem::exists(PathOf(fileName), error);
}
bool SchoolFolder::ReadOnly() const { return ::access(root_.c_str(), W_OK) != 0; }

}  // namespace data
