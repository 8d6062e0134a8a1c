// Writes that fail part-way and saves cut short by the end of the process: every file the
// program writes keeps its previous content or gets its new one whole, its copy in the backup
// folder is whole too, nothing is left half done, and the error names the file and the reason.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "data/backups.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/history.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using data::FileFailure;
using data::FileOperation;
using data::SchoolFolder;
using data::WriteStep;
using testing_support::TempFolder;

const char* StepName(WriteStep step) {
    switch (step) {
        case WriteStep::Open:
            return "Open";
        case WriteStep::Write:
            return "Write";
        case WriteStep::Sync:
            return "Sync";
        case WriteStep::Rename:
            return "Rename";
    }
    return "?";
}

// What the editor saves: the week being built and the bell times.
struct Saved {
    data::WeekPlan week;
    data::BellTimes bells;
};

// A week the editor would save: Monday and Tuesday accepted.
void FillWeek(Saved& saved) {
    data::DayPlan& monday = saved.week.Day(1);
    monday.startTime = "8:30";
    monday.lessonCount = data::CountText(2);
    monday.lessons[0] = "Алгебра";
    monday.lessons[1] = "Физика";
    data::DayPlan& tuesday = saved.week.Day(2);
    tuesday.startTime = "9:25";
    tuesday.lessonCount = data::CountText(1);
    tuesday.lessons[0] = "История, России";
    for (int p = 1; p <= data::kBellsPerShift; ++p) {
        saved.bells.At(1, p) = std::to_string(7 + p) + ":30";
        saved.bells.At(2, p) = std::to_string(12 + p) + ":30";
    }
}

// One writer of the program: the file it replaces or appends to, what that file holds before,
// what it holds after a write that goes through, and the write itself.
struct Writer {
    const char* name;
    const char* file;
    std::string before;
    std::string after;
    std::function<void(const SchoolFolder&, const Saved&)> write;
    bool appends = false;
};

const std::string kOldBells =
    "8:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kNewBells =
    "8:30\r\n9:30\r\n10:30\r\n11:30\r\n12:30\r\n13:30\r\n14:30\r\n15:30\r\n*\r\n"
    "13:30\r\n14:30\r\n15:30\r\n16:30\r\n17:30\r\n18:30\r\n19:30\r\n20:30\r\n";
const std::string kOldClass = "13:30\r\n 1\r\n\xD2\xF0\xF3\xE4\r\n";  // 13:30, 1, Труд
const std::string kNewClass =
    "8:30\r\n 2\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\xD4\xE8\xE7\xE8\xEA\xE0\r\n"
    "9:25\r\n 1\r\n\"\xC8\xF1\xF2\xEE\xF0\xE8\xFF, \xD0\xEE\xF1\xF1\xE8\xE8\"\r\n";
const std::string kOldRegistry = "\r\n5\xC0\r\n";                 // 5А
const std::string kNewRegistry = kOldRegistry + "\r\n8\xC1\r\n";  // then 8Б
const std::string kOldColors = " 255 \r\n  12648384 \r\n";

std::vector<Writer> Writers() {
    return {
        {"WriteClassFile", "8Б.txt", kOldClass, kNewClass,
         [](const SchoolFolder& f, const Saved& s) { data::WriteClassFile(f, "8Б", s.week); }},
        {"AppendToRegistry", data::kRegistryFile, kOldRegistry, kNewRegistry,
         [](const SchoolFolder& f, const Saved&) { data::AppendToRegistry(f, "8Б"); }, true},
        {"WriteBellFile", data::kBellFile, kOldBells, kNewBells,
         [](const SchoolFolder& f, const Saved& s) { data::WriteBellFile(f, s.bells); }},
        {"WriteLessonFile", data::kLessonFile, "\xD2\xF0\xF3\xE4\r\n",
         "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n\r\n\"\xC8\xC7\xCE, \xF2\xF0\xF3\xE4\"\r\n",
         [](const SchoolFolder& f, const Saved&) {
             data::WriteLessonFile(f, {"Алгебра", "", "ИЗО, труд"});
         }},
        // «5А,Труд,Иванова» becomes «5А,Труд,Петров».
        {"WriteTeacherFile", data::kTeacherFile,
         "5\xC0,\xD2\xF0\xF3\xE4,\xC8\xE2\xE0\xED\xEE\xE2\xE0\r\n",
         "5\xC0,\xD2\xF0\xF3\xE4,\xCF\xE5\xF2\xF0\xEE\xE2\r\n",
         [](const SchoolFolder& f, const Saved&) {
             data::WriteTeacherFile(f, {{{"5А", "Труд", {"Петров"}}}, {}}, {{"5А"}, {}, {}});
         }},
        {"WriteColorFile", data::kColorFile, kOldColors, " 8421504 \r\n-2147483630\r\n",
         [](const SchoolFolder& f, const Saved&) {
             data::WriteColorFile(f, 8421504, "-2147483630");
         }},
        {"WriteColorNumbers", data::kColorFile, kOldColors, " 8421504 \r\n 12648384 \r\n",
         [](const SchoolFolder& f, const Saved&) {
             data::WriteColorNumbers(f, 8421504, data::kMainWindowText);
         }},
        {"RewriteBackColor", data::kColorFile, kOldColors, " 8421504 \r\n  12648384 \r\n",
         [](const SchoolFolder& f, const Saved&) { data::RewriteBackColor(f, 8421504, "0"); }},
    };
}

// A failure the disk can give at a step, and how the error reports it.
struct Fault {
    WriteStep step;
    int errorNumber;
    FileFailure failure;
};

const Fault kFaults[] = {
    {WriteStep::Open, EACCES, FileFailure::AccessDenied},
    {WriteStep::Open, EROFS, FileFailure::ReadOnly},
    {WriteStep::Write, ENOSPC, FileFailure::DiskFull},
    {WriteStep::Write, EIO, FileFailure::Other},
    {WriteStep::Sync, ENOSPC, FileFailure::DiskFull},  // the bytes are written, then lost
    {WriteStep::Sync, EDQUOT, FileFailure::DiskFull},
    {WriteStep::Rename, EACCES, FileFailure::AccessDenied},
    {WriteStep::Rename, EROFS, FileFailure::ReadOnly},
};

struct FaultCase {
    Writer writer;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.writer.name << " failing at " << StepName(c.fault.step) << " with "
        << std::strerror(c.fault.errorNumber);
}
void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

// Every writer with every fault at each of its steps. The registry's entry, with its copy made
// as a hard link, goes in whole through a temporary file too, so an append has the four steps.
std::vector<FaultCase> FaultCases() {
    std::vector<FaultCase> cases;
    for (const Writer& w : Writers()) {
        for (const Fault& f : kFaults) cases.push_back({w, f});
    }
    return cases;
}

class WriteFaultTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override {
        FillWeek(saved_);
        folder_.Write(writer().file, writer().before);
        listing_ = folder_.List();
    }
    void TearDown() override { data::SetWriteFaultHook(nullptr); }
    const Writer& writer() const { return GetParam().writer; }
    const Fault& fault() const { return GetParam().fault; }

    // The operation the error names for the failing step.
    FileOperation Operation() const {
        if (writer().appends) return FileOperation::Append;
        return fault().step == WriteStep::Rename ? FileOperation::Rename : FileOperation::Write;
    }

    TempFolder folder_;
    const SchoolFolder school_ = folder_.school();
    Saved saved_;
    std::string listing_;
};

// The folder's listing once the backup folder is in it.
std::string WithBackupFolder(const std::string& listing) {
    std::istringstream in(listing);
    std::set<std::string> names{data::kBackupFolder};
    for (std::string name; in >> name;) names.insert(name);
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

TEST_P(WriteFaultTest, KeepsThePreviousFileAndNamesFileAndReason) {
    const bool copies = data::KeepsBackups(writer().file);
    int calls = 0;
    data::SetWriteFaultHook([&](WriteStep step, const std::string& fileName) {
        // The file's copy, written first, is asked about under its name in the backup folder.
        if (copies && fileName.starts_with(std::string(data::kBackupFolder) + "/")) return 0;
        ++calls;
        EXPECT_EQ(fileName, writer().file);
        return step == fault().step ? fault().errorNumber : 0;
    });
    try {
        writer().write(school_, saved_);
        FAIL() << "the failed write was reported as done";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), writer().file);
        EXPECT_EQ(e.operation(), Operation());
        EXPECT_EQ(e.failure(), fault().failure);
        EXPECT_EQ(e.errorNumber(), fault().errorNumber);
        EXPECT_NE(std::string(e.what()).find(writer().file), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::strerror(fault().errorNumber)), std::string::npos)
            << e.what();
    }
    EXPECT_GT(calls, 0);
    EXPECT_EQ(folder_.Read(writer().file), writer().before);
    // Neither a temporary file nor the copy made for the failed write is left behind.
    EXPECT_EQ(folder_.List(), listing_) << "a temporary file or a copy was left behind";

    // The same write with a sound disk goes through, so the failure above kept real work out;
    // the file's previous bytes are now its one copy.
    data::SetWriteFaultHook(nullptr);
    writer().write(school_, saved_);
    EXPECT_EQ(folder_.Read(writer().file), writer().after);
    if (copies) {
        EXPECT_EQ(folder_.List(), WithBackupFolder(listing_));
        const std::vector<data::Backup> backups = data::ListBackups(school_);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(backups[0].fileName, writer().file);
        EXPECT_EQ(data::ReadBackup(school_, backups[0]), writer().before);
    } else {
        EXPECT_EQ(folder_.List(), listing_);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriterEveryStep, WriteFaultTest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) {
                             const Fault& f = info.param.fault;
                             return std::string(info.param.writer.name) + "_" + StepName(f.step) +
                                    "_" + std::to_string(f.errorNumber);
                         });

class FolderInPlaceTest : public ::testing::TestWithParam<Writer> {
  protected:
    TempFolder folder_;
    Saved saved_;
};

// A folder stands where the file goes: nothing is written into or over it.
TEST_P(FolderInPlaceTest, IsReportedAndTheFolderStays) {
    const Writer& w = GetParam();
    FillWeek(saved_);
    std::filesystem::create_directory(folder_.PathOf(w.file));
    folder_.Write(std::string(w.file) + "/inside", "x");
    try {
        w.write(folder_.school(), saved_);
        FAIL() << "writing over a folder was reported as done";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), w.file);
        EXPECT_EQ(e.failure(), FileFailure::IsDirectory);
    }
    EXPECT_EQ(folder_.List(), w.file);
    EXPECT_EQ(folder_.List(w.file), "inside");
    EXPECT_EQ(folder_.Read(std::string(w.file) + "/inside"), "x");
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FolderInPlaceTest, ::testing::ValuesIn(Writers()),
                         [](const auto& info) { return std::string(info.param.name); });

// A device in the registry's place (here one that is always full, behind a link): the append is
// refused by name before a byte goes to it, as a pipe or a socket would be.
TEST(FullDeviceTest, AppendingTheRegistryEntryToADeviceIsRefusedByName) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    TempFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.PathOf(data::kRegistryFile));
    try {
        data::AppendToRegistry(folder.school(), "8Б");
        FAIL() << "the entry was reported as written";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), data::kRegistryFile);
        EXPECT_EQ(e.operation(), FileOperation::Append);
        EXPECT_EQ(e.failure(), FileFailure::IsDevice);
    }
}

// The editor's save, in its order: the bell file, the class file, the registry entry.
void Save(const SchoolFolder& folder, const Saved& saved) {
    // Whether the entry went in is what the tests look at in the history itself.
    static_cast<void>(data::SaveClass(folder, "8Б", saved.week, saved.bells));
}

constexpr int kKilled = 77;

// Whether the name is one of the temporary files a stop between creating and renaming it can
// leave beside its target: "." + the target's name + "." + six characters.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + ".";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

class KilledSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { FillWeek(saved_); }
    void PutOldFiles() {
        for (const auto& [file, bytes] : old_) folder_.Write(file, bytes);
    }
    // Runs the save in a child process that ends at once at its `stopAt`-th write step (never
    // when 0); returns the child's exit status.
    int SaveInChild(int stopAt) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int calls = 0;
            data::SetWriteFaultHook([&](WriteStep, const std::string&) {
                if (++calls == stopAt) ::_exit(kKilled);
                return 0;
            });
            try {
                Save(folder_.school(), saved_);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Beside the files and in the backup folder, a stop can leave only a hidden temporary file,
    // which the program never reads: the copies are files whole before they get their names,
    // so the backup folder holds nothing but the copies listed. The temporary files are taken
    // away for the next stop.
    void ExpectOnlyTemporaryFilesLeft(int stopAt) {
        std::istringstream names(folder_.List());
        for (std::string name; names >> name;) {
            if (old_.count(name) || name == data::kBackupFolder) continue;
            bool temporary = false;
            for (const auto& [file, bytes] : old_) temporary |= IsTemporaryOf(name, file);
            EXPECT_TRUE(temporary) << name << " left by a stop at step " << stopAt;
            if (temporary) std::filesystem::remove(folder_.PathOf(name));
        }
        if (!folder_.Has(data::kBackupFolder)) return;
        std::set<std::string> listed;
        for (const data::Backup& backup : data::ListBackups(folder_.school())) {
            listed.insert(backup.name);
        }
        std::istringstream inBackup(folder_.List(data::kBackupFolder));
        for (std::string name; inBackup >> name;) {
            if (std::string(data::kBackupFolder) + "/" + name == data::kHistoryFile) continue;
            EXPECT_TRUE(listed.count(name))
                << "backup/" << name << " left by a stop at step " << stopAt;
        }
    }

    // The history after a stop: readable, and either without the save's entry or with all of
    // it, written only once every file is new, naming a copy listed of each file in the save
    // order. Returns whether the entry is there.
    bool ExpectHistoryWhole(int stopAt, int newFiles, const std::vector<std::string>& order) {
        const std::vector<data::HistoryEntry> history = data::ReadHistory(folder_.school());
        EXPECT_LE(history.size(), 1u) << "stop at step " << stopAt;
        if (history.empty()) return false;
        EXPECT_EQ(newFiles, static_cast<int>(order.size()))
            << "the entry was written before the files, stop at step " << stopAt;
        const data::HistoryEntry& entry = history.front();
        EXPECT_EQ(entry.what, "Сохранено расписание класса «8Б»");
        std::set<std::string> listed;
        for (const data::Backup& backup : data::ListBackups(folder_.school())) {
            listed.insert(backup.name);
        }
        EXPECT_EQ(entry.files.size(), order.size()) << "stop at step " << stopAt;
        for (size_t i = 0; i < entry.files.size() && i < order.size(); ++i) {
            EXPECT_EQ(entry.files[i].fileName, order[i]);
            EXPECT_TRUE(listed.count(entry.files[i].copyName))
                << entry.files[i].copyName << " is not among the copies, stop at step " << stopAt;
        }
        return true;
    }

    TempFolder folder_;
    Saved saved_;
    const std::map<std::string, std::string> old_ = {
        {data::kBellFile, kOldBells}, {"8Б.txt", kOldClass}, {data::kRegistryFile, kOldRegistry}};
    const std::map<std::string, std::string> new_ = {
        {data::kBellFile, kNewBells}, {"8Б.txt", kNewClass}, {data::kRegistryFile, kNewRegistry}};
};

TEST_F(KilledSaveTest, EveryFileIsOldOrNewAndTheyChangeInTheSaveOrder) {
    const std::vector<std::string> order = {data::kBellFile, "8Б.txt", data::kRegistryFile};
    std::set<int> newFilesSeen;
    std::set<int> copiesSeen;
    std::set<bool> entrySeen;
    int stopAt = 1;
    for (;; ++stopAt) {
        PutOldFiles();
        std::filesystem::remove_all(folder_.PathOf(data::kBackupFolder));
        int status = SaveInChild(stopAt);
        ASSERT_TRUE(status == kKilled || status == 0) << "stopped at step " << stopAt;
        int newFiles = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            std::string bytes = folder_.Read(order[i]);
            bool isNew = bytes == new_.at(order[i]);
            EXPECT_TRUE(isNew || bytes == old_.at(order[i]))
                << order[i] << " is neither old nor new after a stop at step " << stopAt;
            if (isNew) {
                EXPECT_EQ(newFiles, static_cast<int>(i))
                    << order[i] << " changed before an earlier file, stop at step " << stopAt;
                ++newFiles;
            }
        }
        newFilesSeen.insert(newFiles);

        // The copies: each whole, of the old bytes, made in the save order, and made before its
        // file changed; the file the stop came in may have its copy already.
        std::map<std::string, int> copies;
        for (const data::Backup& backup : data::ListBackups(folder_.school())) {
            ++copies[backup.fileName];
            EXPECT_EQ(data::ReadBackup(folder_.school(), backup), old_.at(backup.fileName))
                << backup.name << " is not whole after a stop at step " << stopAt;
        }
        int copied = 0;
        for (const std::string& file : order) {
            if (!copies.count(file)) break;
            EXPECT_EQ(copies[file], 1) << file << ", stop at step " << stopAt;
            ++copied;
        }
        EXPECT_EQ(static_cast<size_t>(copied), copies.size())
            << "a later file was copied before an earlier one, stop at step " << stopAt;
        EXPECT_TRUE(copied == newFiles || copied == newFiles + 1)
            << copied << " copies and " << newFiles << " new files after a stop at step " << stopAt;
        copiesSeen.insert(copied);
        entrySeen.insert(ExpectHistoryWhole(stopAt, newFiles, order));

        ExpectOnlyTemporaryFilesLeft(stopAt);
        if (status == 0) break;
    }
    // Twenty-seven steps: for each file its copy's open, write, sync and rename, then the file's;
    // the registry with its entry goes in whole too. Then the history's entry: open, write, sync.
    EXPECT_EQ(stopAt, 28);
    EXPECT_EQ(newFilesSeen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(copiesSeen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(entrySeen, (std::set<bool>{false, true}));
}

// The name of the day-th of the twenty copies a month of saves left of the file.
std::string EarlierCopy(const std::string& file, int day) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2000-01-%02d_08-00-00", day);
    return file.substr(0, file.size() - 4) + "." + stamp + ".txt";
}

// The same stops with twenty copies of each file kept: the files are old or new, every copy
// listed is whole with the bytes it was made with, the stop leaves at most a temporary file
// beside the file, and the history holds the save's entry whole or not at all.
TEST_F(KilledSaveTest, WithTwentyCopiesKeptEveryFileIsOldOrNewAndEveryCopyWhole) {
    const std::vector<std::string> order = {data::kBellFile, "8Б.txt", data::kRegistryFile};
    std::set<int> newFilesSeen;
    int stopAt = 1;
    for (;; ++stopAt) {
        PutOldFiles();
        std::filesystem::remove_all(folder_.PathOf(data::kBackupFolder));
        std::filesystem::create_directory(folder_.PathOf(data::kBackupFolder));
        std::map<std::string, std::string> earlier;  // the copies put there, by name
        for (const std::string& file : order) {
            for (int day = 1; day <= data::kBackupsKept; ++day) {
                const std::string name = EarlierCopy(file, day);
                earlier[name] = "day " + std::to_string(day) + " of " + file + "\r\n";
                folder_.Write(std::string(data::kBackupFolder) + "/" + name, earlier[name]);
            }
        }
        const int status = SaveInChild(stopAt);
        ASSERT_TRUE(status == kKilled || status == 0) << "stopped at step " << stopAt;
        int newFiles = 0;
        for (const std::string& file : order) {
            const std::string bytes = folder_.Read(file);
            EXPECT_TRUE(bytes == new_.at(file) || bytes == old_.at(file))
                << file << " is neither old nor new after a stop at step " << stopAt;
            newFiles += bytes == new_.at(file);
        }
        newFilesSeen.insert(newFiles);

        std::map<std::string, int> copies;
        for (const data::Backup& backup : data::ListBackups(folder_.school())) {
            ++copies[backup.fileName];
            const auto put = earlier.find(backup.name);
            EXPECT_EQ(data::ReadBackup(folder_.school(), backup),
                      put != earlier.end() ? put->second : old_.at(backup.fileName))
                << backup.name << " is not whole after a stop at step " << stopAt;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            // Twenty, or one more while the file's write has not gone through: the copy just
            // made beside the oldest, which the stop kept from going.
            const int count = copies[order[i]];
            if (static_cast<int>(i) < newFiles) {
                EXPECT_EQ(count, data::kBackupsKept) << order[i] << ", stop at step " << stopAt;
            } else {
                EXPECT_TRUE(count == data::kBackupsKept || count == data::kBackupsKept + 1)
                    << count << " copies of " << order[i] << ", stop at step " << stopAt;
            }
        }

        const bool entry = ExpectHistoryWhole(stopAt, newFiles, order);
        ExpectOnlyTemporaryFilesLeft(stopAt);
        if (status == 0) {
            EXPECT_TRUE(entry) << "a save that went through has no entry";
            for (const std::string& file : order) {
                EXPECT_FALSE(
                    folder_.Has(std::string(data::kBackupFolder) + "/" + EarlierCopy(file, 1)))
                    << "the oldest copy of " << file << " stayed";
            }
            break;
        }
    }
    EXPECT_EQ(stopAt, 28);
    EXPECT_EQ(newFilesSeen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
