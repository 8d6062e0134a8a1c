// The copies in the backup folder: each writer copies the file's previous bytes first, names the
// copies by the second and a sequence, keeps twenty per file, refuses the save when the copy
// fails and leaves nothing behind; copies are listed, read and put back, and a put-back can be
// taken back the same way; a file behind a symbolic link is replaced where the link points.
#include "data/backups.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/restore.h"
#include "data/school_changes.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using data::FileFailure;
using data::FileOperation;
using data::SchoolFolder;
using data::WriteStep;
using testing_support::TempFolder;
using Strings = std::vector<std::string>;

// A moment of local time, as the backup clock gives it.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

const auto kMoment = LocalTime(2026, 12, 22, 10, 15, 3);
const std::string kStamp = "2026-12-22_10-15-03";

// Windows-1251 bytes: 5А, 6Б, Труд, Алгебра.
const std::string kRegistry = "\r\n5\xC0\r\n\r\n6\xC1\r\n";
const std::string kOldClass = "13:30\r\n 1\r\n\xD2\xF0\xF3\xE4\r\n";
const std::string kNewClass = "8:30\r\n 1\r\n\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n";
const std::string kOldBells =
    "8:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
// n empty lines.
std::string EmptyLines(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "\r\n";
    return lines;
}
// The bell file as BellFileBytes writes NewBells(): eight lines of each shift, "*" between.
const std::string kNewBells = "9:00\r\n" + EmptyLines(7) + "*\r\n" + EmptyLines(8);

data::WeekPlan NewWeek() {
    data::WeekPlan week;
    week.Day(1).startTime = "8:30";
    week.Day(1).lessonCount = data::CountText(1);
    week.Day(1).lessons[0] = "Алгебра";
    return week;
}

data::BellTimes NewBells() {
    data::BellTimes times;
    times.At(1, 1) = "9:00";
    return times;
}

// One kind of write of a school file: what the file holds before and after (nothing when the
// write takes it away), the write, and the same write as part of a change of several.
struct Change {
    const char* what;
    const char* file;
    std::string before;
    std::optional<std::string> after;
    std::function<void(const SchoolFolder&)> write;
    data::FileWrite inChange;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.what; }

std::vector<Change> Changes() {
    return {
        {"class_file", "5А.txt", kOldClass, kNewClass,
         [](const SchoolFolder& f) { data::WriteClassFile(f, "5А", NewWeek()); },
         data::FileWrite::Replace("5А.txt", kNewClass)},
        {"registry_append", "raspisaniy.txt", kRegistry, kRegistry + "\r\n7\xC2\r\n",
         [](const SchoolFolder& f) { data::AppendToRegistry(f, "7В"); },
         data::FileWrite::Append("raspisaniy.txt", "\r\n7\xC2\r\n")},
        {"registry_removal", "raspisaniy.txt", kRegistry, std::string("\r\n6\xC1\r\n"),
         [](const SchoolFolder& f) { data::RemoveFromRegistry(f, "5А"); },
         data::FileWrite::Replace("raspisaniy.txt", "\r\n6\xC1\r\n")},
        {"bell_file", "zvonki.txt", kOldBells, kNewBells,
         [](const SchoolFolder& f) { data::WriteBellFile(f, NewBells()); },
         data::FileWrite::Replace("zvonki.txt", kNewBells)},
        {"lesson_file", "uroki.txt", "\xD2\xF0\xF3\xE4\r\n",
         std::string("\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n"),
         [](const SchoolFolder& f) { data::WriteLessonFile(f, {"Алгебра"}); },
         data::FileWrite::Replace("uroki.txt", "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n")},
        {"teachers_file", "uchitelya.txt",
         "5\xC0,\xD2\xF0\xF3\xE4,\xC8\xE2\xE0\xED\xEE\xE2\xE0\r\n",
         std::string("5\xC0,\xD2\xF0\xF3\xE4,\xCF\xE5\xF2\xF0\xEE\xE2\r\n"),
         [](const SchoolFolder& f) {
             data::WriteTeacherFile(f, {{{"5А", "Труд", {"Петров"}}}, {}}, {{"5А"}, {}, {}});
         },
         data::FileWrite::Replace("uchitelya.txt",
                                  "5\xC0,\xD2\xF0\xF3\xE4,\xCF\xE5\xF2\xF0\xEE\xE2\r\n")},
        {"class_removal", "5А.txt", kOldClass, std::nullopt,
         [](const SchoolFolder& f) { static_cast<void>(data::SetClassFileAside(f, "5А")); },
         data::FileWrite::Remove("5А.txt")},
    };
}

std::string NameOf(const ::testing::TestParamInfo<Change>& info) { return info.param.what; }

// The name a copy of the file made at kMoment gets: "<name>.<stamp>.txt", or with "-<sequence>".
std::string CopyAt(const std::string& fileName, int sequence = 1) {
    std::string name = fileName.substr(0, fileName.size() - 4) + "." + kStamp;
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name + ".txt";
}

// The school folder with the backup clock at kMoment; the clock, the seam and the copies are
// set back after each test.
class BackupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data::SetBackupClock([this] { return now_; });
    }
    void TearDown() override {
        data::SetBackupClock(nullptr);
        data::SetWriteFaultHook(nullptr);
        data::SetMakingBackups(true);
    }
    // The names of the copies ListBackups gives, in its order.
    Strings Listed() const {
        Strings names;
        for (const data::Backup& backup : data::ListBackups(school_)) names.push_back(backup.name);
        return names;
    }
    // The same, of one file's copies alone.
    Strings ListedOf(const std::string& fileName) const {
        Strings names;
        for (const data::Backup& backup : data::ListBackups(school_)) {
            if (backup.fileName == fileName) names.push_back(backup.name);
        }
        return names;
    }
    std::string Copy(const std::string& name) const { return folder_.Read("backup/" + name); }

    TempFolder folder_;
    const SchoolFolder school_ = folder_.school();
    std::chrono::system_clock::time_point now_ = kMoment;
};

class EveryChangeTest : public BackupTest, public ::testing::WithParamInterface<Change> {
  protected:
    const Change& change() const { return GetParam(); }
    // Saves with `write`, the change's own write when none is given.
    void SaveThreeTimesWithTwentyKept(const std::function<void()>& write = {});
};

TEST_P(EveryChangeTest, LeavesThePreviousBytesInTheBackupFolderFirst) {
    folder_.Write(change().file, change().before);
    folder_.Write("6Б.txt", "9:25\r\n");  // another class file: never copied
    const std::string copy = CopyAt(change().file);
    bool sawTheFile = false;
    data::SetWriteFaultHook([&](WriteStep, const std::string& fileName) {
        if (fileName == change().file && !sawTheFile) {
            sawTheFile = true;
            // The first step on the school file itself: its copy is already whole, a file of its
            // own (no second name of the school file).
            EXPECT_EQ(folder_.List("backup"), copy);
            EXPECT_EQ(Copy(copy), change().before);
            EXPECT_EQ(folder_.Read(change().file), change().before);
            struct stat file {};
            struct stat copied {};
            EXPECT_EQ(::stat(folder_.PathOf(change().file).c_str(), &file), 0);
            EXPECT_EQ(::stat(folder_.PathOf("backup/" + copy).c_str(), &copied), 0);
            EXPECT_NE(file.st_ino, copied.st_ino);
            EXPECT_EQ(copied.st_nlink, 1u);
        }
        return 0;
    });
    change().write(school_);
    EXPECT_TRUE(sawTheFile);
    EXPECT_EQ(folder_.List("backup"), copy);
    EXPECT_EQ(Copy(copy), change().before);
    if (change().after) {
        EXPECT_EQ(folder_.Read(change().file), *change().after);
    } else {
        EXPECT_FALSE(folder_.Has(change().file));
    }
    EXPECT_EQ(folder_.Read("6Б.txt"), "9:25\r\n");
    const std::vector<data::Backup> listed = data::ListBackups(school_);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, copy);
    EXPECT_EQ(listed[0].fileName, change().file);
    EXPECT_EQ(listed[0].stamp, kStamp);
    EXPECT_EQ(listed[0].sequence, 1);
    EXPECT_EQ(listed[0].className, std::string(change().file) == "5А.txt" ? "5А" : "");
    EXPECT_EQ(data::ReadBackup(school_, listed[0]), change().before);
}

// Every step of making the copy, failing: the save is refused naming the copy, and the school
// folder is as it was, the backup folder included, with no temporary file anywhere. The copy is
// written as every file is replaced: open, write, sync, rename.
TEST_P(EveryChangeTest, ACopyThatFailsAtAnyStepRefusesTheSaveAndLeavesEverything) {
    struct Fault {
        WriteStep step;
        int errorNumber;
        FileOperation operation;
        FileFailure failure;
    };
    const std::string copy = "backup/" + CopyAt(change().file);
    for (bool folderThere : {false, true}) {
        for (const Fault& fault :
             {Fault{WriteStep::Open, EACCES, FileOperation::Write, FileFailure::AccessDenied},
              Fault{WriteStep::Open, ENOSPC, FileOperation::Write, FileFailure::DiskFull},
              Fault{WriteStep::Open, EROFS, FileOperation::Write, FileFailure::ReadOnly},
              Fault{WriteStep::Write, ENOSPC, FileOperation::Write, FileFailure::DiskFull},
              Fault{WriteStep::Sync, EDQUOT, FileOperation::Write, FileFailure::DiskFull},
              Fault{WriteStep::Rename, EROFS, FileOperation::Rename, FileFailure::ReadOnly}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(fault.step)) +
                         (folderThere ? " with the backup folder there" : " without it"));
            folder_.Write(change().file, change().before);
            if (folderThere) {
                fs::create_directory(folder_.PathOf("backup"));
                folder_.Write("backup/notes.txt", "kept");
            }
            const std::string listing = folder_.List();
            bool fileTouched = false;
            data::SetWriteFaultHook([&](WriteStep step, const std::string& fileName) {
                if (fileName == change().file) fileTouched = true;
                if (fileName != copy) return 0;
                return step == fault.step ? fault.errorNumber : 0;
            });
            try {
                change().write(school_);
                ADD_FAILURE() << "the save went on without its copy";
            } catch (const data::FileError& e) {
                EXPECT_EQ(e.fileName(), copy);
                EXPECT_EQ(e.operation(), fault.operation);
                EXPECT_EQ(e.failure(), fault.failure);
                EXPECT_EQ(e.errorNumber(), fault.errorNumber);
            }
            EXPECT_FALSE(fileTouched) << "the school file was written after the copy failed";
            EXPECT_EQ(folder_.Read(change().file), change().before);
            EXPECT_EQ(folder_.List(), listing);
            if (folderThere) {
                EXPECT_EQ(folder_.List("backup"), "notes.txt");
            }
            data::SetWriteFaultHook(nullptr);
            fs::remove_all(folder_.PathOf("backup"));
        }
    }
}

// Names the file has besides its own: a hard link elsewhere, and a copy that an earlier version
// of the program made as a second name of the file (and a stop left sharing it). Each save
// leaves them their bytes, writing the file whole in its place; the old copy is read and listed
// as any other.
TEST_F(BackupTest, OtherNamesOfAFileKeepTheirBytes) {
    folder_.Write("raspisaniy.txt", kRegistry);
    folder_.Write("5А.txt", kOldClass);
    fs::create_directory(folder_.PathOf("shared"));
    fs::create_hard_link(folder_.PathOf("raspisaniy.txt"), folder_.PathOf("shared/list.txt"));
    fs::create_hard_link(folder_.PathOf("5А.txt"), folder_.PathOf("shared/5A.txt"));
    fs::create_directory(folder_.PathOf("backup"));
    const std::string linked = "raspisaniy.2026-12-01_08-00-00.txt";
    fs::create_hard_link(folder_.PathOf("raspisaniy.txt"), folder_.PathOf("backup/" + linked));
    data::AppendToRegistry(school_, "7В");
    data::WriteClassFile(school_, "5А", NewWeek());
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry + "\r\n7\xC2\r\n");
    EXPECT_EQ(folder_.Read("5А.txt"), kNewClass);
    EXPECT_EQ(folder_.Read("shared/list.txt"), kRegistry);
    EXPECT_EQ(folder_.Read("shared/5A.txt"), kOldClass);
    EXPECT_EQ(Listed(), (Strings{CopyAt("5А.txt"), CopyAt("raspisaniy.txt"), linked}));
    EXPECT_EQ(Copy(CopyAt("raspisaniy.txt")), kRegistry);
    EXPECT_EQ(Copy(CopyAt("5А.txt")), kOldClass);
    EXPECT_EQ(Copy(linked), kRegistry);
    // Nothing of the program's is a hard link any more.
    for (const char* name : {"raspisaniy.txt", "5А.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder_.PathOf(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u) << name;
    }
}

// A file stands where the backup folder goes: no copy can be made, so nothing is saved.
TEST_P(EveryChangeTest, AFileWhereTheBackupFolderGoesRefusesTheSave) {
    folder_.Write(change().file, change().before);
    folder_.Write("backup", "not a folder");
    try {
        change().write(school_);
        ADD_FAILURE() << "the save went on without its copy";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "backup/" + CopyAt(change().file));
        EXPECT_EQ(e.operation(), FileOperation::Write);
        EXPECT_EQ(e.errorNumber(), ENOTDIR);
    }
    EXPECT_EQ(folder_.Read(change().file), change().before);
    EXPECT_EQ(folder_.Read("backup"), "not a folder");
    const std::string file = change().file;
    EXPECT_EQ(folder_.List(), file < "backup" ? file + " backup" : "backup " + file);
}

// The school file's own write fails after its copy was made: the copy goes again, and so does
// the backup folder made for it, while one that was there before stays.
TEST_P(EveryChangeTest, ASaveThatFailsAfterTheCopyTakesTheCopyBack) {
    for (bool folderThere : {false, true}) {
        SCOPED_TRACE(folderThere ? "with the backup folder there" : "without it");
        folder_.Write(change().file, change().before);
        if (folderThere) {
            fs::create_directory(folder_.PathOf("backup"));
            folder_.Write("backup/" + CopyAt(change().file), "earlier");
        }
        const std::string listing = folder_.List();
        data::SetWriteFaultHook([&](WriteStep step, const std::string& fileName) {
            // The last step of each kind of write: renaming (the appended registry too, which
            // goes in whole beside its copy).
            return step == WriteStep::Rename && fileName == change().file ? EIO : 0;
        });
        EXPECT_THROW(change().write(school_), data::FileError);
        EXPECT_EQ(folder_.Read(change().file), change().before);
        EXPECT_EQ(folder_.List(), listing);
        if (folderThere) {
            EXPECT_EQ(folder_.List("backup"), CopyAt(change().file));
            EXPECT_EQ(Copy(CopyAt(change().file)), "earlier");
        }
        data::SetWriteFaultHook(nullptr);
        fs::remove_all(folder_.PathOf("backup"));
    }
}

// The backup folder as a month of saves leaves it: the twenty copies kept of the file, one a
// day, each with bytes of its own; their names, newest first.
Strings PutTwentyCopies(const TempFolder& folder, const std::string& fileName) {
    fs::create_directories(folder.PathOf("backup"));
    Strings names;
    for (int day = data::kBackupsKept; day >= 1; --day) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-11-%02d_08-00-00", day);
        const std::string name = fileName.substr(0, fileName.size() - 4) + "." + stamp + ".txt";
        folder.Write("backup/" + name, "copy of day " + std::to_string(day) + "\r\n");
        names.push_back(name);
    }
    return names;
}

ino_t NodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// With twenty copies kept, the save takes the oldest away and only that: the other copies keep
// their bytes, the school folder gets no temporary file, and the next saves in the same second
// do the same with the copy that is then the oldest.
void EveryChangeTest::SaveThreeTimesWithTwentyKept(const std::function<void()>& write) {
    folder_.Write(change().file, change().before);
    Strings names = PutTwentyCopies(folder_, change().file);
    std::map<std::string, std::string> held;
    for (const std::string& name : names) held[name] = Copy(name);
    const std::string listing = folder_.List();

    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        const std::string before = folder_.Read(change().file);
        if (write) {
            write();
        } else {
            change().write(school_);
        }
        const std::string made = CopyAt(change().file, save);
        held.erase(names.back());
        names.pop_back();
        names.insert(names.begin(), made);
        held[made] = before;

        EXPECT_EQ(ListedOf(change().file), names);
        for (const auto& [name, bytes] : held) EXPECT_EQ(Copy(name), bytes) << name;
        if (!change().after) break;  // the class file taken away: nothing to write
        EXPECT_EQ(folder_.Read(change().file), *change().after);
        EXPECT_EQ(folder_.List(), listing) << "a temporary file was left beside the file";
        // The next save starts from the bytes it changes again.
        folder_.Write(change().file, change().before);
    }
}

TEST_P(EveryChangeTest, WithTwentyCopiesTheOldestGoesAndTheOthersStay) {
    SaveThreeTimesWithTwentyKept();
}

// One change that writes the file three times (the folder read once, at its first copy): each
// write still takes away the copy that is then the oldest, so the copies the change made and
// took away itself are counted, and the copies of other files are left alone.
TEST_P(EveryChangeTest, WithinOneChangeEachWriteTakesTheOldestAway) {
    const Strings others = PutTwentyCopies(folder_, "6Б.txt");
    data::FileChanges writes(school_);
    SaveThreeTimesWithTwentyKept(
        [&] { static_cast<void>(data::WriteWithBackup(writes, change().inChange)); });
    EXPECT_TRUE(writes.tookCopiesAway());
    EXPECT_EQ(ListedOf("6Б.txt"), others);
}

// The changes that write the file anew, not take it away.
class EveryWriteTest : public EveryChangeTest {};

std::vector<Change> Writes() {
    std::vector<Change> writes;
    for (const Change& c : Changes()) {
        if (c.after) writes.push_back(c);
    }
    return writes;
}

// A write that fails at any step of the file's own, with twenty copies kept: the oldest copy is
// still there with its name, bytes and permissions, and everything else is as it was.
TEST_P(EveryWriteTest, WithTwentyCopiesAFailedWriteLeavesEveryCopy) {
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE("fault at step " + std::to_string(static_cast<int>(step)));
        folder_.Write(change().file, change().before);
        const Strings names = PutTwentyCopies(folder_, change().file);
        // A mode of its own, to see that it comes back.
        fs::permissions(folder_.PathOf("backup/" + names.back()), fs::perms(0600));
        const std::string listing = folder_.List();
        bool failed = false;
        data::SetWriteFaultHook([&](WriteStep at, const std::string& fileName) {
            if (fileName != change().file || at != step) return 0;
            failed = true;
            return ENOSPC;
        });
        EXPECT_THROW(change().write(school_), data::FileError);
        EXPECT_TRUE(failed);
        data::SetWriteFaultHook(nullptr);
        EXPECT_EQ(folder_.Read(change().file), change().before);
        EXPECT_EQ(folder_.List(), listing);
        EXPECT_EQ(Listed(), names);
        for (int day = 1; day <= data::kBackupsKept; ++day) {
            EXPECT_EQ(Copy(names[static_cast<size_t>(data::kBackupsKept - day)]),
                      "copy of day " + std::to_string(day) + "\r\n");
        }
        struct stat oldest {};
        ASSERT_EQ(::stat(folder_.PathOf("backup/" + names.back()).c_str(), &oldest), 0);
        EXPECT_EQ(oldest.st_mode & 07777, 0600u);

        // The same write with a sound disk goes through.
        change().write(school_);
        EXPECT_EQ(folder_.Read(change().file), *change().after);
        EXPECT_EQ(Listed().size(), static_cast<size_t>(data::kBackupsKept));
        fs::remove_all(folder_.PathOf("backup"));
    }
}

// An oldest copy that is not the program's alone (it has another name, is another user's, shares
// its node with a newer copy) is taken away as usual and the file goes in through a new node;
// what the other names hold stays.
TEST_P(EveryWriteTest, AnOldestCopyThatIsNotTheProgramsAloneIsNotWrittenOver) {
    enum class Oldest { HasAnotherName, AnotherUsers, SharesANodeWithACopy };
    // Another user's last: it needs the rights to give a file away.
    for (Oldest oldest :
         {Oldest::HasAnotherName, Oldest::SharesANodeWithACopy, Oldest::AnotherUsers}) {
        SCOPED_TRACE("case " + std::to_string(static_cast<int>(oldest)));
        folder_.Write(change().file, change().before);
        const Strings names = PutTwentyCopies(folder_, change().file);
        const std::string oldestPath = folder_.PathOf("backup/" + names.back());
        std::string other;
        switch (oldest) {
            case Oldest::HasAnotherName:
                other = folder_.PathOf("kept.txt");
                fs::create_hard_link(oldestPath, other);
                break;
            case Oldest::AnotherUsers:
                if (::chown(oldestPath.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
                    ASSERT_EQ(errno, EPERM) << std::strerror(errno);
                    GTEST_SKIP() << "no rights to give a file to another user here";
                }
                break;
            case Oldest::SharesANodeWithACopy:
                other = folder_.PathOf("backup/" + names[10]);
                fs::remove(other);
                fs::create_hard_link(oldestPath, other);
                break;
        }
        const ino_t oldestNode = NodeOf(oldestPath);
        change().write(school_);
        EXPECT_EQ(folder_.Read(change().file), *change().after);
        EXPECT_NE(NodeOf(folder_.PathOf(change().file)), oldestNode);
        EXPECT_FALSE(folder_.Has("backup/" + names.back()));
        EXPECT_EQ(Listed().size(), static_cast<size_t>(data::kBackupsKept));
        if (!other.empty()) {
            EXPECT_EQ(testing_support::ReadBytes(other), "copy of day 1\r\n");
            fs::remove(folder_.PathOf("kept.txt"));
        }
        fs::remove_all(folder_.PathOf("backup"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EveryChangeTest, ::testing::ValuesIn(Changes()), NameOf);
INSTANTIATE_TEST_SUITE_P(EveryKind, EveryWriteTest, ::testing::ValuesIn(Writes()), NameOf);

// The writes whose bytes do not depend on what the file held: written again, they change
// nothing (an append always adds its entry).
class EveryRewriteTest : public EveryChangeTest {};

std::vector<Change> Rewrites() {
    std::vector<Change> rewrites;
    for (const Change& c : Writes()) {
        if (std::string_view(c.what) != "registry_append") rewrites.push_back(c);
    }
    return rewrites;
}

TEST_P(EveryRewriteTest, AWriteThatChangesNoByteMakesNoCopy) {
    folder_.Write(change().file, change().before);
    change().write(school_);
    ASSERT_EQ(Listed(), Strings{CopyAt(change().file)});
    const std::string written = folder_.Read(change().file);
    ASSERT_EQ(written, *change().after);

    // The same write a second later and again after that: the copy of the bytes before stays
    // the only one.
    for (int again = 1; again <= 2; ++again) {
        now_ = kMoment + std::chrono::seconds(again);
        change().write(school_);
        EXPECT_EQ(folder_.Read(change().file), written);
        EXPECT_EQ(Listed(), Strings{CopyAt(change().file)});
    }
    EXPECT_EQ(Copy(CopyAt(change().file)), change().before);

    // A different write copies again.
    folder_.Write(change().file, change().before);
    now_ = kMoment + std::chrono::seconds(5);
    change().write(school_);
    EXPECT_EQ(Listed().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EveryRewriteTest, ::testing::ValuesIn(Rewrites()), NameOf);

TEST_F(BackupTest, AFileThatDoesNotExistYetGetsNoCopy) {
    data::WriteClassFile(school_, "5А", NewWeek());
    data::AppendToRegistry(school_, "5А");
    data::WriteBellFile(school_, NewBells());
    data::WriteLessonFile(school_, {"Алгебра"});
    EXPECT_EQ(folder_.List(), "5А.txt raspisaniy.txt uroki.txt zvonki.txt");
    EXPECT_EQ(data::SetClassFileAside(school_, "6Б"), "");
    EXPECT_EQ(data::RemoveWithBackup(school_, "7В.txt"), "");
    EXPECT_EQ(folder_.List(), "5А.txt raspisaniy.txt uroki.txt zvonki.txt");
}

TEST_F(BackupTest, TheColourFileAndOtherNamesAreNeverCopied) {
    folder_.Write("config.txt", " 255 \r\n 0 \r\n");
    data::WriteColorFile(school_, 8421504, "0");
    EXPECT_EQ(folder_.List(), "config.txt");
    for (const char* kept : {"5А.txt", ".txt", "raspisaniy.txt", "zvonki.txt", "uroki.txt"}) {
        EXPECT_TRUE(data::KeepsBackups(kept)) << kept;
    }
    for (const char* notKept : {"config.txt", "5А.txt.удалён", "backup/5А.txt", "5А"}) {
        EXPECT_FALSE(data::KeepsBackups(notKept)) << notKept;
    }
}

TEST_F(BackupTest, CopiesInTheSameSecondGetASequence) {
    folder_.Write("5А.txt", "first");
    data::WriteClassFile(school_, "5А", NewWeek());
    folder_.Write("5А.txt", "second");
    data::WriteClassFile(school_, "5А", NewWeek());
    // Something else taking the next name is passed over, not replaced.
    fs::create_directory(folder_.PathOf("backup/" + CopyAt("5А.txt", 3)));
    folder_.Write("5А.txt", "third");
    data::WriteClassFile(school_, "5А", NewWeek());
    EXPECT_EQ(Listed(), (Strings{CopyAt("5А.txt", 4), CopyAt("5А.txt", 2), CopyAt("5А.txt")}));
    EXPECT_EQ(Copy(CopyAt("5А.txt")), "first");
    EXPECT_EQ(Copy(CopyAt("5А.txt", 2)), "second");
    EXPECT_EQ(Copy(CopyAt("5А.txt", 4)), "third");
    EXPECT_EQ(data::ListBackups(school_)[0].sequence, 4);

    // The next second starts again without a sequence and is listed first.
    now_ += std::chrono::seconds(1);
    folder_.Write("5А.txt", "fourth");
    data::WriteClassFile(school_, "5А", NewWeek());
    const std::vector<data::Backup> listed = data::ListBackups(school_);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].name, "5А.2026-12-22_10-15-04.txt");
    EXPECT_EQ(listed[0].sequence, 1);
    EXPECT_EQ(data::ReadBackup(school_, listed[0]), "fourth");
}

TEST_F(BackupTest, TwentyCopiesAreKeptOfEachFile) {
    folder_.Write("zvonki.txt", kOldBells);
    data::WriteBellFile(school_, NewBells());  // a copy of another file, which stays
    folder_.Write("backup/notes.txt", "not a copy");
    Strings names;
    for (int save = 1; save <= data::kBackupsKept; ++save) {
        now_ = kMoment + std::chrono::seconds(save);
        folder_.Write("5А.txt", "save " + std::to_string(save));
        data::WriteClassFile(school_, "5А", NewWeek());
        names.insert(names.begin(), data::ListBackups(school_)[0].name);
    }
    EXPECT_EQ(data::ListBackups(school_).size(), 21u);

    // The twenty-first save takes away the oldest copy of the class file, and only that.
    now_ = kMoment + std::chrono::seconds(21);
    folder_.Write("5А.txt", "save 21");
    data::WriteClassFile(school_, "5А", NewWeek());
    Strings expected = names;
    expected.pop_back();
    expected.insert(expected.begin(), "5А.2026-12-22_10-15-24.txt");
    expected.push_back(CopyAt("zvonki.txt"));
    EXPECT_EQ(Listed(), expected);
    EXPECT_FALSE(folder_.Has("backup/" + names.back()));
    EXPECT_EQ(Copy("5А.2026-12-22_10-15-24.txt"), "save 21");
    EXPECT_EQ(Copy(names.front()), "save 20");
    EXPECT_EQ(Copy(names[names.size() - 2]), "save 2");
    EXPECT_EQ(Copy(CopyAt("zvonki.txt")), kOldBells);
    EXPECT_EQ(folder_.Read("backup/notes.txt"), "not a copy");
}

// The backup folder changed by hand between two saves: copies taken away, put there, written
// over or replaced by a folder of the same name. Each save keeps the newest of the copies the
// folder holds when it saves, not of those it held at an earlier save.
TEST_F(BackupTest, CopiesChangedByHandBetweenSavesAreSeenByTheNextSave) {
    // The copy of 5А.txt made at 10:15:<second>.
    auto copyAt = [](int second) {
        char name[64];
        std::snprintf(name, sizeof name, "5А.2026-12-22_10-15-%02d.txt", second);
        return std::string(name);
    };
    auto saveAt = [&](int second) {
        now_ = LocalTime(2026, 12, 22, 10, 15, second);
        folder_.Write("5А.txt", "before " + std::to_string(second));
        data::WriteClassFile(school_, "5А", NewWeek());
    };
    for (int second = 11; second <= 30; ++second) saveAt(second);
    ASSERT_EQ(Listed().size(), static_cast<size_t>(data::kBackupsKept));

    // Five copies taken away, an older one put there, one written over, one become a folder:
    // fourteen of the program's copies and the one put there are left.
    for (int second = 20; second <= 24; ++second)
        fs::remove(folder_.PathOf("backup/" + copyAt(second)));
    const std::string byHand = "5А.2026-12-22_10-14-00.txt";
    folder_.Write("backup/" + byHand, "put there by hand");
    folder_.Write("backup/" + copyAt(11), "written over by hand");
    fs::remove(folder_.PathOf("backup/" + copyAt(12)));
    fs::create_directory(folder_.PathOf("backup/" + copyAt(12)));

    // Sixteen copies with the new one: none goes.
    saveAt(31);
    Strings expected;
    for (int second = 31; second >= 25; --second) expected.push_back(copyAt(second));
    for (int second = 19; second >= 13; --second) expected.push_back(copyAt(second));
    expected.push_back(copyAt(11));
    expected.push_back(byHand);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Copy(copyAt(11)), "written over by hand");
    EXPECT_EQ(Copy(byHand), "put there by hand");
    EXPECT_EQ(Copy(copyAt(31)), "before 31");

    // Six newer copies put there by hand: twenty-three with the next save's, so the three oldest
    // go, the one put there first among them; the folder is no copy and stays.
    for (int second = 32; second <= 37; ++second) {
        folder_.Write("backup/" + copyAt(second), "by hand " + std::to_string(second));
    }
    saveAt(38);
    expected.insert(expected.begin(), copyAt(32));
    for (int second = 33; second <= 38; ++second) expected.insert(expected.begin(), copyAt(second));
    expected.resize(static_cast<size_t>(data::kBackupsKept));
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(expected.back(), copyAt(14));
    EXPECT_FALSE(folder_.Has("backup/" + byHand));
    EXPECT_FALSE(folder_.Has("backup/" + copyAt(11)));
    EXPECT_TRUE(fs::is_directory(folder_.PathOf("backup/" + copyAt(12))));
    EXPECT_EQ(Copy(copyAt(35)), "by hand 35");
}

// More than twenty saves in one second: each new copy still comes after the ones kept.
TEST_F(BackupTest, TwentyKeptInOneSecondTheNewestStay) {
    for (int save = 1; save <= data::kBackupsKept + 2; ++save) {
        folder_.Write("uroki.txt", "save " + std::to_string(save) + "\r\n");
        data::WriteLessonFile(school_, {"Алгебра"});
    }
    const std::vector<data::Backup> listed = data::ListBackups(school_);
    ASSERT_EQ(listed.size(), static_cast<size_t>(data::kBackupsKept));
    EXPECT_EQ(listed.front().name, CopyAt("uroki.txt", 22));
    EXPECT_EQ(listed.back().name, CopyAt("uroki.txt", 3));
    EXPECT_EQ(data::ReadBackup(school_, listed.front()), "save 22\r\n");
    EXPECT_EQ(data::ReadBackup(school_, listed.back()), "save 3\r\n");
}

TEST_F(BackupTest, PruneBackupsKeepsTheNewestOfThatFileOnly) {
    fs::create_directory(folder_.PathOf("backup"));
    for (int i = 0; i < 23; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-12-%02d_08-00-00", i + 1);
        folder_.Write(std::string("backup/5А.") + stamp + ".txt", std::to_string(i));
    }
    folder_.Write("backup/6Б.2026-12-01_08-00-00.txt", "other");
    data::PruneBackups(school_, "5А.txt");
    const Strings listed = Listed();
    ASSERT_EQ(listed.size(), 21u);
    EXPECT_EQ(listed.front(), "5А.2026-12-23_08-00-00.txt");
    EXPECT_EQ(listed[19], "5А.2026-12-04_08-00-00.txt");
    EXPECT_EQ(listed[20], "6Б.2026-12-01_08-00-00.txt");
}

TEST_F(BackupTest, ListingIsNewestFirstAndLeavesOutOtherNames) {
    fs::create_directory(folder_.PathOf("backup"));
    for (const char* name :
         {"5А.2026-12-22_10-15-03.txt", "5А.2026-12-22_10-15-03-2.txt",
          "5А.2026-12-22_10-15-03-10.txt", "raspisaniy.2026-12-22_10-15-04.txt",
          "zvonki.2025-01-01_00-00-00.txt", "uroki.2026-12-22_10-15-03.txt",
          // A class whose name itself looks like a copy's.
          "5А.2026-01-01_00-00-00.2026-11-30_23-59-59.txt",
          // Not the program's copies.
          "config.2026-12-22_10-15-03.txt", "5А.2026-12-22_10-15-03-1.txt",
          "5А.2026-12-22_10-15-03-02.txt", "5А.2026-12-22_10-15-0.txt",
          "5А.2026-12-22-10-15-03.txt", "5А_2026-12-22_10-15-03.txt",
          "5А.2026-12-22_10-15-03.txt.tmp", ".5А.2026-12-22_10-15-03.txt.Ab12Cd", "notes.txt",
          "2026-12-22_10-15-03.txt", "5А.2026-1x-22_10-15-03.txt"}) {
        folder_.Write(std::string("backup/") + name, name);
    }
    fs::create_directory(folder_.PathOf("backup/6Б.2026-12-22_10-15-05.txt"));  // a folder
    const std::vector<data::Backup> listed = data::ListBackups(school_);
    Strings names;
    for (const data::Backup& backup : listed) names.push_back(backup.name);
    EXPECT_EQ(names, (Strings{"raspisaniy.2026-12-22_10-15-04.txt", "5А.2026-12-22_10-15-03-10.txt",
                              "5А.2026-12-22_10-15-03-2.txt", "5А.2026-12-22_10-15-03.txt",
                              "uroki.2026-12-22_10-15-03.txt",
                              "5А.2026-01-01_00-00-00.2026-11-30_23-59-59.txt",
                              "zvonki.2025-01-01_00-00-00.txt"}));
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed[0].fileName, "raspisaniy.txt");
    EXPECT_EQ(listed[0].className, "");
    EXPECT_EQ(listed[1].fileName, "5А.txt");
    EXPECT_EQ(listed[1].className, "5А");
    EXPECT_EQ(listed[1].sequence, 10);
    EXPECT_EQ(listed[1].stamp, kStamp);
    EXPECT_EQ(listed[4].className, "");
    EXPECT_EQ(listed[5].fileName, "5А.2026-01-01_00-00-00.txt");
    EXPECT_EQ(listed[5].className, "5А.2026-01-01_00-00-00");
    EXPECT_EQ(listed[5].stamp, "2026-11-30_23-59-59");
    EXPECT_EQ(listed[6].fileName, "zvonki.txt");
    EXPECT_EQ(data::ReadBackup(school_, listed[2]), "5А.2026-12-22_10-15-03-2.txt");

    EXPECT_TRUE(data::ListBackups(data::SchoolFolder(folder_.PathOf("missing"))).empty());
    folder_.Write("other", "");
    EXPECT_TRUE(data::ListBackups(data::SchoolFolder(folder_.PathOf("other"))).empty());
}

TEST_F(BackupTest, ReadingACopyThatIsNotThereNamesIt) {
    data::Backup backup;
    backup.name = CopyAt("5А.txt");
    try {
        static_cast<void>(data::ReadBackup(school_, backup));
        ADD_FAILURE() << "a missing copy was read";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "backup/" + CopyAt("5А.txt"));
        EXPECT_EQ(e.failure(), FileFailure::NotFound);
    }
    backup.name = "../5А.txt";  // not a copy's name: nothing outside the backup folder is read
    folder_.Write("5А.txt", kOldClass);
    EXPECT_THROW(static_cast<void>(data::ReadBackup(school_, backup)), data::FileError);
    EXPECT_THROW(static_cast<void>(data::RestoreCopy(school_, backup)), data::FileError);
    EXPECT_EQ(folder_.List(), "5А.txt");
}

// Putting a copy back, then taking that back through the copy the restore made.
TEST_F(BackupTest, RestoreAndUndoRoundTrip) {
    folder_.Write("raspisaniy.txt", kRegistry);
    folder_.Write("5А.txt", kOldClass);
    data::WriteClassFile(school_, "5А", NewWeek());
    ASSERT_EQ(folder_.Read("5А.txt"), kNewClass);

    now_ += std::chrono::seconds(1);
    static_cast<void>(data::RestoreCopy(school_, data::ListBackups(school_).at(0)));
    EXPECT_EQ(folder_.Read("5А.txt"), kOldClass);
    const std::vector<data::Backup> afterRestore = data::ListBackups(school_);
    ASSERT_EQ(afterRestore.size(), 2u);
    EXPECT_EQ(afterRestore[0].name, "5А.2026-12-22_10-15-04.txt");
    EXPECT_EQ(data::ReadBackup(school_, afterRestore[0]), kNewClass);
    EXPECT_EQ(data::ReadBackup(school_, afterRestore[1]), kOldClass);
    // The registry held the class: it is neither copied nor written.
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry);

    // The undo, in the same second: the copy the undo makes gets the next sequence.
    static_cast<void>(data::RestoreCopy(school_, afterRestore[0]));
    EXPECT_EQ(folder_.Read("5А.txt"), kNewClass);
    EXPECT_EQ(Listed(), (Strings{"5А.2026-12-22_10-15-04-2.txt", "5А.2026-12-22_10-15-04.txt",
                                 CopyAt("5А.txt")}));
    EXPECT_EQ(Copy("5А.2026-12-22_10-15-04-2.txt"), kOldClass);
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry);
    EXPECT_EQ(folder_.List(), "5А.txt backup raspisaniy.txt");
}

TEST_F(BackupTest, RestoringARemovedClassPutsItBackInTheRegistry) {
    folder_.Write("raspisaniy.txt", kRegistry);
    folder_.Write("5А.txt", kOldClass);
    data::RemoveFromRegistry(school_, "5А");
    EXPECT_NE(data::SetClassFileAside(school_, "5А"), "");
    ASSERT_EQ(folder_.List(), "backup raspisaniy.txt");
    ASSERT_EQ(Listed(), (Strings{CopyAt("5А.txt"), CopyAt("raspisaniy.txt")}));

    now_ += std::chrono::seconds(1);
    static_cast<void>(data::RestoreCopy(school_, data::ListBackups(school_).at(0)));
    EXPECT_EQ(folder_.Read("5А.txt"), kOldClass);
    // Appended as the editor appends, after a copy of the registry as it was.
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), "\r\n6\xC1\r\n\r\n5\xC0\r\n");
    EXPECT_EQ(Copy("raspisaniy.2026-12-22_10-15-04.txt"), "\r\n6\xC1\r\n");
    EXPECT_EQ(data::ReadRegistry(school_), (Strings{"", "6Б", "", "5А"}));

    // Restoring the registry as it was before the removal takes the second entry away again.
    const std::vector<data::Backup> listed = data::ListBackups(school_);
    ASSERT_EQ(listed.back().name, CopyAt("raspisaniy.txt"));
    static_cast<void>(data::RestoreCopy(school_, listed.back()));
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry);
}

TEST_F(BackupTest, RestoringTheBellFileTouchesNothingElse) {
    folder_.Write("zvonki.txt", kOldBells);
    data::WriteBellFile(school_, NewBells());
    const std::string listing = folder_.List();
    static_cast<void>(data::RestoreCopy(school_, data::ListBackups(school_).at(0)));
    EXPECT_EQ(folder_.Read("zvonki.txt"), kOldBells);
    EXPECT_EQ(folder_.List(), listing);
    EXPECT_EQ(Listed(), (Strings{CopyAt("zvonki.txt", 2), CopyAt("zvonki.txt")}));
    EXPECT_EQ(Copy(CopyAt("zvonki.txt", 2)), kNewBells);
}

TEST_F(BackupTest, WithCopiesOffTheWritersMakeNone) {
    data::SetMakingBackups(false);
    folder_.Write("5А.txt", kOldClass);
    folder_.Write("raspisaniy.txt", kRegistry);
    data::WriteClassFile(school_, "5А", NewWeek());
    data::AppendToRegistry(school_, "7В");
    EXPECT_EQ(folder_.List(), "5А.txt raspisaniy.txt");
    EXPECT_EQ(folder_.Read("5А.txt"), kNewClass);
    // On again, a write that changes the file copies it (one that changes nothing would not).
    data::SetMakingBackups(true);
    folder_.Write("5А.txt", kOldClass);
    data::WriteClassFile(school_, "5А", NewWeek());
    EXPECT_EQ(Listed(), Strings{CopyAt("5А.txt")});
}

// A school file that is a symbolic link: the file it points to is replaced, the link stays.
class LinkedFileTest : public BackupTest {
  protected:
    void SetUp() override {
        BackupTest::SetUp();
        fs::create_directory(elsewhere_.PathOf("weeks"));
    }
    bool IsLink(const std::string& fileName) const {
        return fs::is_symlink(fs::symlink_status(folder_.PathOf(fileName)));
    }

    TempFolder elsewhere_;
};

TEST_F(LinkedFileTest, AClassFileIsReplacedThroughItsLink) {
    elsewhere_.Write("weeks/5A-real.txt", kOldClass);
    ::chmod(elsewhere_.PathOf("weeks/5A-real.txt").c_str(), 0640);
    fs::create_symlink(elsewhere_.PathOf("weeks/5A-real.txt"), folder_.PathOf("5А.txt"));
    data::WriteClassFile(school_, "5А", NewWeek());
    EXPECT_TRUE(IsLink("5А.txt"));
    EXPECT_EQ(fs::read_symlink(folder_.PathOf("5А.txt")).string(),
              elsewhere_.PathOf("weeks/5A-real.txt"));
    EXPECT_EQ(elsewhere_.Read("weeks/5A-real.txt"), kNewClass);
    EXPECT_EQ(folder_.Read("5А.txt"), kNewClass);
    EXPECT_EQ(fs::status(elsewhere_.PathOf("weeks/5A-real.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The copy holds what the link pointed to; no temporary file is left on either side.
    EXPECT_EQ(Copy(CopyAt("5А.txt")), kOldClass);
    EXPECT_EQ(folder_.List(), "5А.txt backup");
    EXPECT_EQ(elsewhere_.List("weeks"), "5A-real.txt");
    EXPECT_EQ(data::ReadClassFile(school_, "5А.txt").Day(1).lessons[0], "Алгебра");
}

TEST_F(LinkedFileTest, RelativeLinksAreFollowedFromTheirOwnFolder) {
    // zvonki.txt -> shared/bells.txt -> ../real/zvonki.txt, both relative.
    fs::create_directory(folder_.PathOf("shared"));
    fs::create_directory(folder_.PathOf("real"));
    folder_.Write("real/zvonki.txt", kOldBells);
    fs::create_symlink("../real/zvonki.txt", folder_.PathOf("shared/bells.txt"));
    fs::create_symlink("shared/bells.txt", folder_.PathOf("zvonki.txt"));
    data::WriteBellFile(school_, NewBells());
    EXPECT_TRUE(IsLink("zvonki.txt"));
    EXPECT_TRUE(IsLink("shared/bells.txt"));
    EXPECT_EQ(folder_.Read("real/zvonki.txt"), kNewBells);
    EXPECT_EQ(folder_.List("real"), "zvonki.txt");
    EXPECT_EQ(folder_.List("shared"), "bells.txt");
    EXPECT_EQ(Copy(CopyAt("zvonki.txt")), kOldBells);
}

TEST_F(LinkedFileTest, ALinkToNothingYetGetsItsFileMade) {
    fs::create_symlink(elsewhere_.PathOf("weeks/new.txt"), folder_.PathOf("uroki.txt"));
    data::WriteLessonFile(school_, {"Алгебра"});
    EXPECT_TRUE(IsLink("uroki.txt"));
    EXPECT_EQ(elsewhere_.Read("weeks/new.txt"), "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    EXPECT_EQ(folder_.List(), "uroki.txt");  // nothing was there to copy
}

TEST_F(LinkedFileTest, ALinkToAFolderOrARingOfLinksIsRefused) {
    fs::create_symlink(elsewhere_.PathOf("weeks"), folder_.PathOf("5А.txt"));
    try {
        data::WriteClassFile(school_, "5А", NewWeek());
        ADD_FAILURE() << "a folder was written over through a link";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "5А.txt");
        EXPECT_EQ(e.failure(), FileFailure::IsDirectory);
    }
    EXPECT_TRUE(IsLink("5А.txt"));
    EXPECT_EQ(elsewhere_.List("weeks"), "");
    EXPECT_EQ(elsewhere_.List(), "weeks");

    fs::create_symlink("ring-b", folder_.PathOf("ring-a"));
    fs::create_symlink("ring-a", folder_.PathOf("ring-b"));
    fs::create_symlink("ring-a", folder_.PathOf("zvonki.txt"));
    try {
        data::WriteBellFile(school_, NewBells());
        ADD_FAILURE() << "a ring of links was written through";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "zvonki.txt");
        EXPECT_EQ(e.errorNumber(), ELOOP);
    }
    EXPECT_EQ(folder_.List(), "5А.txt ring-a ring-b zvonki.txt");
}

TEST_F(LinkedFileTest, RemovingALinkedClassTakesTheLinkAndKeepsWhatItPointedTo) {
    elsewhere_.Write("weeks/5A-real.txt", kOldClass);
    fs::create_symlink(elsewhere_.PathOf("weeks/5A-real.txt"), folder_.PathOf("5А.txt"));
    EXPECT_EQ(data::SetClassFileAside(school_, "5А"), CopyAt("5А.txt"));
    EXPECT_EQ(folder_.List(), "backup");
    EXPECT_EQ(Copy(CopyAt("5А.txt")), kOldClass);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder_.PathOf("backup/" + CopyAt("5А.txt")))));
    EXPECT_EQ(elsewhere_.Read("weeks/5A-real.txt"), kOldClass);
}

}  // namespace
