#include "output/web_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "data/file_error.h"
#include "data/school_files.h"
#include "data/substitution_file.h"
#include "data/write_faults.h"
#include "output/export_refusal.h"
#include "output/output_file.h"

namespace output {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& shown, data::FileOperation operation, int error) {
    throw data::FileError(shown, operation, data::FailureOf(error), error);
}

// Whether `inner` is `outer` or lies inside it.
bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// A name the list may hold: a file of the folder itself, not a path.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
           name.front() != '.';
}

// The names of the earlier publication's list; nothing when the folder holds no list.
std::optional<std::set<std::string>> EarlierList(const fs::path& folder, const std::string& shown) {
    const fs::path list = folder / kWebList;
    struct stat st {};
    if (::lstat(list.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail(shown + "/" + kWebList, data::FileOperation::Open, errno);
    }
    if (!S_ISREG(st.st_mode)) Fail(shown + "/" + kWebList, data::FileOperation::Open, EISDIR);
    std::ifstream in(list);
    if (!in) Fail(shown + "/" + kWebList, data::FileOperation::Open, errno != 0 ? errno : EIO);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (PlainName(line)) names.insert(line);
    }
    return names;
}

// Refuses a file of the publication that is no regular file: a link, a folder, a device.
void RequirePlainFile(const fs::path& path, const std::string& shown) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;  // not there yet
    if (S_ISLNK(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        throw data::FileError(shown, data::FileOperation::Write, data::FileFailure::IsDevice, 0);
    if (S_ISDIR(st.st_mode))
        throw data::FileError(shown, data::FileOperation::Write, data::FileFailure::IsDirectory, 0);
    if (!S_ISREG(st.st_mode))
        throw data::FileError(shown, data::FileOperation::Write, data::FileFailure::Other, 0);
}

// Writes the bytes into a new file at `path`.
void WriteNew(const fs::path& path, const std::string& name, const std::string& bytes,
              const std::string& shown) {
    if (const int fault = data::WriteFaultAt(data::WriteStep::Open, name))
        Fail(shown, data::FileOperation::Write, fault);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(shown, data::FileOperation::Write, errno);
    size_t done = 0;
    int error = data::WriteFaultAt(data::WriteStep::Write, name);
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = errno;
        else
            done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) Fail(shown, data::FileOperation::Write, error);
}

// A folder beside the publication's files that holds the new ones until they are put in place;
// taken away with whatever is left in it.
class AsideFolder {
  public:
    AsideFolder(const fs::path& folder, const std::string& shown) {
        std::string pattern = (folder / ".raspisanie-new-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail(shown, data::FileOperation::Write, errno);
        path_ = pattern;
    }
    ~AsideFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    AsideFolder(const AsideFolder&) = delete;
    AsideFolder& operator=(const AsideFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

WebExtras ReadWebExtras(const data::SchoolFolder& school, const QDate& today) {
    WebExtras extras;
    const data::SubstitutionFile file = data::ReadSubstitutionFile(school);
    for (int ahead = 0; ahead < 7; ++ahead) {
        const QDate day = today.addDays(ahead);
        const data::Date date{day.year(), day.month(), day.day()};
        const week::DateEntries entries = week::EntriesOf(file, date);
        if (entries.absences.empty() && entries.substitutions.empty()) continue;
        extras.substitutions.push_back(
            week::MakeDaySheet(week::ReadSchoolDay(school, date), entries));
    }
    return extras;
}

int PublishWebPages(const data::SchoolFolder& school, const QString& folder,
                    const std::vector<WebFile>& files) {
    const std::string shown = PathText(folder);
    fs::path target = ResolvedTarget(fs::path(shown));
    if (target.empty()) Fail(shown, data::FileOperation::Write, ENOENT);
    const fs::path root = ResolvedTarget(school.Root());
    if (!root.empty() && (target == root || Within(target, root / data::kBackupFolder)))
        throw ExportRefusal(ExportRefusal::Reason::SchoolFolderTarget, shown);

    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_directory(status))
        throw data::FileError(shown, data::FileOperation::Write, data::FileFailure::FolderIsFile,
                              0);
    if (!fs::exists(status)) {
        fs::create_directories(target, error);
        if (error) Fail(shown, data::FileOperation::Write, error.value());
    }
    const std::optional<std::set<std::string>> earlier = EarlierList(target, shown);
    if (!earlier) {
        for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
            static_cast<void>(entry);
            throw ExportRefusal(ExportRefusal::Reason::FolderNotEmpty, shown);
        }
        if (error) Fail(shown, data::FileOperation::Open, error.value());
    }
    std::set<std::string> written;
    for (const WebFile& file : files) {
        written.insert(file.name);
        RequirePlainFile(target / file.name, shown + "/" + file.name);
    }
    if (earlier) {
        for (const std::string& name : *earlier)
            RequirePlainFile(target / name, shown + "/" + name);
    }

    // Everything is written aside first: a failure leaves the earlier publication as it was.
    const AsideFolder aside(target, shown);
    std::string list;
    for (const WebFile& file : files) {
        WriteNew(aside.path() / file.name, file.name, file.bytes, shown + "/" + file.name);
        list += file.name + "\n";
    }
    WriteNew(aside.path() / kWebList, kWebList, list, shown + "/" + kWebList);

    for (const WebFile& file : files) {
        if (::rename((aside.path() / file.name).c_str(), (target / file.name).c_str()) != 0)
            Fail(shown + "/" + file.name, data::FileOperation::Write, errno);
    }
    if (earlier) {
        for (const std::string& name : *earlier) {
            if (written.count(name) == 0 && ::unlink((target / name).c_str()) != 0 &&
                errno != ENOENT)
                Fail(shown + "/" + name, data::FileOperation::Write, errno);
        }
    }
    if (::rename((aside.path() / kWebList).c_str(), (target / kWebList).c_str()) != 0)
        Fail(shown + "/" + kWebList, data::FileOperation::Write, errno);
    return static_cast<int>(files.size());
}

}  // namespace output
