// Removing a class: its registry entries taken out byte for byte, the registry replaced only when
// it changes (after a copy of it) and kept whole when the write fails, the class file moved into
// the copies.
#include "data/class_removal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <vector>

#include "data/backups.h"
#include "data/class_files.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using data::FileFailure;
using data::FileOperation;
using data::WriteStep;
using testing_support::TempFolder;
using Strings = std::vector<std::string>;

// Windows-1251 bytes of the class names used below: А C0, Б C1, В C2, Г C3, а E0.
struct RemovalCase {
    const char* what;
    std::string bytes;
    std::string name;  // UTF-8
    std::string expected;
    bool stillHeld = false;  // whether a line of several values still holds the name
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.what; }

class RegistryWithoutTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RegistryWithoutTest, TakesOutTheEntryLinesAndKeepsEveryOtherByte) {
    const RemovalCase& c = GetParam();
    const std::string result = data::RegistryWithout(c.bytes, c.name);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(data::RegistryHolds(data::ParseRegistry(result), c.name), c.stillHeld);
}

// The registry as the program writes it: CR LF, the name, CR LF for each class.
const std::string kWritten = "\r\n5\xC0\r\n\r\n6\xC1\r\n\r\n7\xC2\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryWithoutTest,
    ::testing::Values(
        RemovalCase{"first entry with its empty line", kWritten, "5А",
                    "\r\n6\xC1\r\n\r\n7\xC2\r\n"},
        RemovalCase{"middle entry", kWritten, "6Б", "\r\n5\xC0\r\n\r\n7\xC2\r\n"},
        RemovalCase{"last entry", kWritten, "7В", "\r\n5\xC0\r\n\r\n6\xC1\r\n"},
        RemovalCase{"the only entry", "\r\n5\xC0\r\n", "5А", ""},
        RemovalCase{"first line, nothing before it", "5\xC0\r\n6\xC1\r\n7\xC2\r\n", "5А",
                    "6\xC1\r\n7\xC2\r\n"},
        RemovalCase{"no empty line before", "5\xC0\r\n6\xC1\r\n7\xC2\r\n", "6Б",
                    "5\xC0\r\n7\xC2\r\n"},
        RemovalCase{"only one of two empty lines before", "5\xC0\r\n\r\n\r\n6\xC1\r\n", "6Б",
                    "5\xC0\r\n\r\n"},
        RemovalCase{"the empty line after stays", "5\xC0\r\n\r\n6\xC1\r\n", "5А", "\r\n6\xC1\r\n"},
        RemovalCase{"a line of blanks before is not empty", "6\xC1\r\n  \r\n5\xC0\r\n", "5А",
                    "6\xC1\r\n  \r\n"},
        RemovalCase{"every duplicate, each with the empty line before it",
                    "\r\n5\xC0\r\n\r\n6\xC1\r\n\r\n5\xC0\r\n5\xC0\r\n", "5А", "\r\n6\xC1\r\n"},
        RemovalCase{"last line without line end, with the empty line before",
                    "\r\n5\xC0\r\n\r\n6\xC1", "6Б", "\r\n5\xC0\r\n"},
        RemovalCase{"last line without line end, right after an entry", "5\xC0\r\n6\xC1", "6Б",
                    "5\xC0\r\n"},
        RemovalCase{"a name that is not there", kWritten, "8Г", kWritten},
        RemovalCase{"a prefix of a name is another name", kWritten, "5", kWritten},
        RemovalCase{"letter case counts", kWritten, "5а", kWritten},
        RemovalCase{"an empty registry", "", "5А", ""},
        RemovalCase{"a line of two values stays", "\r\n5\xC0,6\xC1\r\n\r\n5\xC0\r\n", "5А",
                    "\r\n5\xC0,6\xC1\r\n", true},
        // Read with its line end, "5А," gives "5А" and the empty value after the comma.
        RemovalCase{"a trailing comma makes two values", "5\xC0,\r\n\r\n5\xC0\r\n", "5А",
                    "5\xC0,\r\n", true},
        // At the very end there is no line end after the comma, so the line is "5А" alone, as
        // the registry reader reads it too.
        RemovalCase{"a trailing comma on the last line without line end", "6\xC1\r\n\r\n5\xC0,",
                    "5А", "6\xC1\r\n"},
        RemovalCase{"blanks around the name", "\r\n \t5\xC0 \r\n\r\n6\xC1\r\n", "5А",
                    "\r\n6\xC1\r\n"},
        RemovalCase{"a quoted name", "\r\n\"5\xC0\"\r\n\r\n6\xC1\r\n", "5А", "\r\n6\xC1\r\n"},
        RemovalCase{"a quoted name keeps its blanks", "\r\n\" 5\xC0\"\r\n\r\n5\xC0\r\n", "5А",
                    "\r\n\" 5\xC0\"\r\n"},
        RemovalCase{"a quoted name with blanks, taken by that name",
                    "\r\n\" 5\xC0\"\r\n\r\n5\xC0\r\n", " 5А", "\r\n5\xC0\r\n"},
        RemovalCase{"a quoted name with a comma", "\r\n\"5\xC0, 6\xC1\"\r\n\r\n7\xC2\r\n", "5А, 6Б",
                    "\r\n7\xC2\r\n"},
        RemovalCase{"CR alone as line end", "\r5\xC0\r\r6\xC1\r", "5А", "\r6\xC1\r"},
        RemovalCase{"LF alone as line end", "\n5\xC0\n\n6\xC1\n", "6Б", "\n5\xC0\n"},
        // An empty line ending in CR stays CR-ended: the LF of the next line is its own line.
        RemovalCase{"LF then CR are two line ends", "5\xC0\n\r6\xC1\r\n", "6Б", "5\xC0\n"},
        // The CR of "5А" and the LF of the empty line after "6Б" come together as one CR LF: the
        // bytes are kept, the empty entry between them is no longer read.
        RemovalCase{"a kept CR and a kept LF meet", "5\xC0\r6\xC1\n\n7\xC2", "6Б",
                    "5\xC0\r\n7\xC2"},
        // The empty-named class: every line read as the one value "" is its entry and goes; a
        // line of two empty values stays.
        RemovalCase{"the empty name takes every empty line", kWritten, "",
                    "5\xC0\r\n6\xC1\r\n7\xC2\r\n"},
        RemovalCase{"the empty name takes blank lines and a quoted empty name",
                    "  \r\n5\xC0\r\n\"\"\r\n\t\n\r6\xC1", "", "5\xC0\r\n6\xC1"},
        RemovalCase{"the empty name leaves a comma line", "\r\n,\r\n\r\n", "", ",\r\n", true},
        RemovalCase{"the empty name on a registry of empty lines", "\r\n\r\n\r\n\n\r", "", ""}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')) {
                name += *c;
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        return name;
    });

// A registry edited by hand: every byte outside the lines taken out survives, and what the
// registry reader reads from it loses exactly the removed class and the empty entries before it.
TEST(RegistryWithoutHandEditedTest, KeepsEveryOtherByteAndEntry) {
    const std::string bytes =
        "  5\xC0  \r\n"           // spaces at the ends: the entry "5А", first line
        "\"6\xC1, profile\"\r\n"  // a quoted name with a comma
        "5\xC0,6\xC1\r\n"         // two values: stays
        "\r"                      // an empty line ending in CR ...
        "5\xC0\r"                 // ... before an entry ending in CR
        "7\xC2\n"                 // LF alone
        "\n"                      // an empty line ending in LF ...
        "\"5\xC0\"\n"             // ... before a quoted entry
        "\r\n"                    // an empty line ...
        "8\xC3";                  // ... before a last line without line end
    ASSERT_EQ(data::ParseRegistry(bytes),
              (Strings{"5А", "6Б, profile", "5А", "6Б", "", "5А", "7В", "", "5А", "", "8Г"}));

    const std::string without5 = data::RegistryWithout(bytes, "5А");
    EXPECT_EQ(without5, "\"6\xC1, profile\"\r\n5\xC0,6\xC1\r\n7\xC2\n\r\n8\xC3");
    EXPECT_EQ(data::ParseRegistry(without5), (Strings{"6Б, profile", "5А", "6Б", "7В", "", "8Г"}));

    const std::string without8 = data::RegistryWithout(bytes, "8Г");
    EXPECT_EQ(without8, bytes.substr(0, bytes.size() - 4));
    EXPECT_EQ(without8.substr(without8.size() - 5), "\"5\xC0\"\n");

    EXPECT_EQ(data::RegistryWithout(bytes, "6Б, profile"),
              "  5\xC0  \r\n5\xC0,6\xC1\r\n\r5\xC0\r7\xC2\n\n\"5\xC0\"\n\r\n8\xC3");
    EXPECT_EQ(data::RegistryWithout(bytes, "6Б"), bytes);
    EXPECT_EQ(data::RegistryWithout(bytes, "profile"), bytes);
}

TEST(RegistryHoldsTest, ComparesWholeEntries) {
    const Strings entries{"", "5А", "6Б, profile"};
    EXPECT_TRUE(data::RegistryHolds(entries, "5А"));
    EXPECT_TRUE(data::RegistryHolds(entries, "6Б, profile"));
    EXPECT_TRUE(data::RegistryHolds(entries, ""));
    EXPECT_FALSE(data::RegistryHolds(entries, "5"));
    EXPECT_FALSE(data::RegistryHolds(entries, "5а"));
    EXPECT_FALSE(data::RegistryHolds(entries, "6Б"));
    EXPECT_FALSE(data::RegistryHolds({}, ""));
}

// The moment the copies below are made at, in local time: 2026-12-22 10:15:03.
std::chrono::system_clock::time_point CopyMoment() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 10;
    local.tm_min = 15;
    local.tm_sec = 3;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The files of a school folder, with the copies' clock at CopyMoment; any write fault set by a
// test and the clock are cleared after it.
class RemovalOnDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data::SetBackupClock([] { return CopyMoment(); });
    }
    void TearDown() override {
        data::SetWriteFaultHook(nullptr);
        data::SetBackupClock(nullptr);
    }

    TempFolder folder_;
    const data::SchoolFolder school_ = folder_.school();
};

TEST_F(RemovalOnDiskTest, RemoveFromRegistryReplacesTheRegistryAfterCopyingIt) {
    folder_.Write("raspisaniy.txt", kWritten);
    data::RemoveFromRegistry(school_, "6Б");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), "\r\n5\xC0\r\n\r\n7\xC2\r\n");
    EXPECT_EQ(folder_.List(), "backup raspisaniy.txt");
    EXPECT_EQ(folder_.List("backup"), "raspisaniy.2026-12-22_10-15-03.txt");
    EXPECT_EQ(folder_.Read("backup/raspisaniy.2026-12-22_10-15-03.txt"), kWritten);
    EXPECT_EQ(data::ReadRegistry(school_), (Strings{"", "5А", "", "7В"}));
}

TEST_F(RemovalOnDiskTest, RemoveFromRegistryWritesNothingWhenNothingChanges) {
    folder_.Write("raspisaniy.txt", kWritten);
    std::vector<WriteStep> steps;
    data::SetWriteFaultHook([&steps](WriteStep step, const std::string&) {
        steps.push_back(step);
        return EIO;  // any write would fail loudly
    });
    EXPECT_NO_THROW(data::RemoveFromRegistry(school_, "8Г"));
    EXPECT_NO_THROW(data::RemoveFromRegistry(school_, "5А,6Б"));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kWritten);
    EXPECT_EQ(folder_.List(), "raspisaniy.txt");
}

TEST_F(RemovalOnDiskTest, RemoveFromRegistryKeepsTheRegistryWhenTheWriteFails) {
    struct Fault {
        WriteStep step;
        int errorNumber;
        FileOperation operation;
        FileFailure failure;
    };
    for (const Fault& fault :
         {Fault{WriteStep::Open, EACCES, FileOperation::Write, FileFailure::AccessDenied},
          Fault{WriteStep::Write, ENOSPC, FileOperation::Write, FileFailure::DiskFull},
          Fault{WriteStep::Sync, EIO, FileOperation::Write, FileFailure::Other},
          Fault{WriteStep::Rename, EROFS, FileOperation::Rename, FileFailure::ReadOnly}}) {
        SCOPED_TRACE(static_cast<int>(fault.step));
        folder_.Write("raspisaniy.txt", kWritten);
        data::SetWriteFaultHook([fault](WriteStep step, const std::string& fileName) {
            return step == fault.step && fileName == "raspisaniy.txt" ? fault.errorNumber : 0;
        });
        try {
            data::RemoveFromRegistry(school_, "6Б");
            ADD_FAILURE() << "the failed write was not reported";
        } catch (const data::FileError& error) {
            EXPECT_EQ(error.fileName(), "raspisaniy.txt");
            EXPECT_EQ(error.operation(), fault.operation);
            EXPECT_EQ(error.failure(), fault.failure);
            EXPECT_EQ(error.errorNumber(), fault.errorNumber);
        }
        EXPECT_EQ(folder_.Read("raspisaniy.txt"), kWritten);
        EXPECT_EQ(folder_.List(), "raspisaniy.txt");
    }
}

TEST_F(RemovalOnDiskTest, RemoveFromRegistryReportsAMissingRegistry) {
    try {
        data::RemoveFromRegistry(school_, "5А");
        ADD_FAILURE() << "a missing registry was not reported";
    } catch (const data::FileError& error) {
        EXPECT_EQ(error.fileName(), "raspisaniy.txt");
        EXPECT_EQ(error.operation(), FileOperation::Open);
        EXPECT_EQ(error.failure(), FileFailure::NotFound);
    }
    EXPECT_EQ(folder_.List(), "");
}

TEST_F(RemovalOnDiskTest, SetClassFileAsideMovesItIntoTheCopies) {
    folder_.Write("5А.txt", "8:30\r\n 1\r\n");
    folder_.Write("6Б.txt", "9:25\r\n");
    folder_.Write("5А.txt.удалён", "set aside by an earlier version");
    EXPECT_EQ(data::SetClassFileAside(school_, "5А"), "5А.2026-12-22_10-15-03.txt");
    EXPECT_EQ(folder_.List(), "5А.txt.удалён 6Б.txt backup");
    EXPECT_EQ(folder_.List("backup"), "5А.2026-12-22_10-15-03.txt");
    EXPECT_EQ(folder_.Read("backup/5А.2026-12-22_10-15-03.txt"), "8:30\r\n 1\r\n");
    EXPECT_EQ(folder_.Read("6Б.txt"), "9:25\r\n");
    EXPECT_EQ(folder_.Read("5А.txt.удалён"), "set aside by an earlier version");
    const std::vector<data::Backup> copies = data::ListBackups(school_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].className, "5А");
}

// A class removed again in the same second, and a name something else already takes: each file
// gets the next free copy name and no earlier copy is replaced.
TEST_F(RemovalOnDiskTest, SetClassFileAsideTakesTheNextFreeCopyName) {
    std::filesystem::create_directory(folder_.PathOf("backup"));
    folder_.Write("backup/5А.2026-12-22_10-15-03.txt", "first");
    folder_.Write("backup/5А.2026-12-22_10-15-03-2.txt", "second");
    // A folder takes a name.
    std::filesystem::create_directory(folder_.PathOf("backup/5А.2026-12-22_10-15-03-3.txt"));
    folder_.Write("5А.txt", "fourth");
    EXPECT_EQ(data::SetClassFileAside(school_, "5А"), "5А.2026-12-22_10-15-03-4.txt");
    folder_.Write("5А.txt", "fifth");
    EXPECT_EQ(data::SetClassFileAside(school_, "5А"), "5А.2026-12-22_10-15-03-5.txt");
    EXPECT_EQ(folder_.List(), "backup");
    EXPECT_EQ(folder_.List("backup"),
              "5А.2026-12-22_10-15-03-2.txt 5А.2026-12-22_10-15-03-3.txt "
              "5А.2026-12-22_10-15-03-4.txt 5А.2026-12-22_10-15-03-5.txt "
              "5А.2026-12-22_10-15-03.txt");
    EXPECT_EQ(folder_.Read("backup/5А.2026-12-22_10-15-03.txt"), "first");
    EXPECT_EQ(folder_.Read("backup/5А.2026-12-22_10-15-03-2.txt"), "second");
    EXPECT_EQ(folder_.Read("backup/5А.2026-12-22_10-15-03-4.txt"), "fourth");
    EXPECT_EQ(folder_.Read("backup/5А.2026-12-22_10-15-03-5.txt"), "fifth");
}

TEST_F(RemovalOnDiskTest, SetClassFileAsideWithoutAClassFile) {
    folder_.Write("5А.txt.удалён", "earlier");
    EXPECT_EQ(data::SetClassFileAside(school_, "5А"), "");
    EXPECT_EQ(folder_.List(), "5А.txt.удалён");
    EXPECT_EQ(folder_.Read("5А.txt.удалён"), "earlier");
    EXPECT_EQ(data::SetClassFileAside(data::SchoolFolder(folder_.PathOf("missing")), "5А"), "");
}

TEST_F(RemovalOnDiskTest, SetClassFileAsideReportsAFailedRename) {
    struct Fault {
        int errorNumber;
        FileFailure failure;
    };
    folder_.Write("5А.txt", "week");
    for (const Fault& fault :
         {Fault{EACCES, FileFailure::AccessDenied}, Fault{EPERM, FileFailure::AccessDenied},
          Fault{ENOSPC, FileFailure::DiskFull}, Fault{EROFS, FileFailure::ReadOnly},
          Fault{EIO, FileFailure::Other}}) {
        SCOPED_TRACE(fault.errorNumber);
        data::SetWriteFaultHook([fault](WriteStep step, const std::string& fileName) {
            return step == WriteStep::Rename && fileName == "5А.txt" ? fault.errorNumber : 0;
        });
        try {
            data::SetClassFileAside(school_, "5А");
            ADD_FAILURE() << "the failed rename was not reported";
        } catch (const data::FileError& error) {
            EXPECT_EQ(error.fileName(), "5А.txt");
            EXPECT_EQ(error.operation(), FileOperation::Rename);
            EXPECT_EQ(error.failure(), fault.failure);
            EXPECT_EQ(error.errorNumber(), fault.errorNumber);
        }
        EXPECT_EQ(folder_.List(), "5А.txt");
        EXPECT_EQ(folder_.Read("5А.txt"), "week");
    }
}

// The system itself refuses the copy: the class file's name fits, the copy's name does not. The
// class file stays, and so does nothing else.
TEST_F(RemovalOnDiskTest, SetClassFileAsideReportsACopyNameTooLong) {
    const std::string className(250, 'x');
    folder_.Write(className + ".txt", "week");
    try {
        data::SetClassFileAside(school_, className);
        ADD_FAILURE() << "the refused copy was not reported";
    } catch (const data::FileError& error) {
        EXPECT_EQ(error.fileName(), "backup/" + className + ".2026-12-22_10-15-03.txt");
        EXPECT_EQ(error.operation(), FileOperation::Write);
        EXPECT_EQ(error.failure(), FileFailure::Other);
        EXPECT_EQ(error.errorNumber(), ENAMETOOLONG);
    }
    EXPECT_EQ(folder_.List(), className + ".txt");
    EXPECT_EQ(folder_.Read(className + ".txt"), "week");
}

}  // namespace
