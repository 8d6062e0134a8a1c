// The history of changes in backup/izmeneniya.txt: each change is one entry naming the copies it
// made and the files it made, written byte for byte as documented; a history written by hand or
// damaged is read as far as it can be; undoing an entry puts every file back as it was before
// the change, and is itself an entry that can be undone; what the copies cannot be turned into.
#include "data/history.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "data/backups.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/lesson_file.h"
#include "data/new_school.h"
#include "data/restore.h"
#include "data/school_changes.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using data::ChangedFile;
using data::HistoryEntry;
using data::SchoolFolder;
using testing_support::TempFolder;
using Files = std::map<std::string, std::string>;

std::chrono::system_clock::time_point LocalTime(int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Windows-1251 bytes of a small school: 5А and 6Б, their weeks, bells, lessons.
const std::string kRegistry = "\r\n5\xC0\r\n\r\n6\xC1\r\n";
const std::string k5A = "13:30\r\n 1\r\n\xD2\xF0\xF3\xE4\r\n";  // 13:30, 1, Труд
const std::string k6B = "8:00\r\n 1\r\n\xC8\xC7\xCE\r\n";       // 8:00, 1, ИЗО
const std::string kBells = "8:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kLessons = "\xD2\xF0\xF3\xE4\r\n";  // Труд
const std::string kTeachers = "5\xC0,\xD2\xF0\xF3\xE4,\xC8\xE2\xE0\xED\xEE\xE2\xE0\r\n";

data::WeekPlan Week(const std::string& start) {
    data::WeekPlan week;
    week.Day(1).startTime = start;
    week.Day(1).lessonCount = data::CountText(1);
    week.Day(1).lessons[0] = "Алгебра";
    return week;
}

// The folder with the backup clock at 10:15:03 of 24.12.2026, moved on by the tests.
class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data::SetBackupClock([this] { return now_; });
        for (const auto& [file, bytes] : Files{{"raspisaniy.txt", kRegistry},
                                               {"5А.txt", k5A},
                                               {"6Б.txt", k6B},
                                               {"zvonki.txt", kBells},
                                               {"uroki.txt", kLessons},
                                               {"uchitelya.txt", kTeachers}}) {
            folder_.Write(file, bytes);
        }
    }
    void TearDown() override {
        data::SetBackupClock(nullptr);
        data::SetWriteFaultHook(nullptr);
    }
    // Every file of the school folder but the backup folder, with its bytes.
    Files School() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name != data::kBackupFolder) files[name] = folder_.Read(name);
        }
        return files;
    }
    std::vector<HistoryEntry> History() const { return data::ReadHistory(school_); }
    void Tick() { now_ += std::chrono::seconds(1); }

    TempFolder folder_;
    const SchoolFolder school_ = folder_.school();
    std::chrono::system_clock::time_point now_ = LocalTime(10, 15, 3);
};

// The editor's save of a new class: the bell file, the class file it makes, the registry entry.
void SaveNewClass(const SchoolFolder& folder) {
    data::BellTimes bells;
    data::ReadBellFile(folder, bells);
    bells.At(2, 1) = "14:00";
    EXPECT_TRUE(data::SaveClass(folder, "7В", Week("9:00"), bells).Recorded());
}

TEST_F(HistoryTest, AChangeIsOneEntryWrittenAsDocumented) {
    SaveNewClass(school_);
    const std::vector<HistoryEntry> history = History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].stamp, "2026-12-24_10-15-03");
    EXPECT_EQ(history[0].what, "Сохранено расписание класса «7В»");
    EXPECT_EQ(history[0].files,
              (std::vector<ChangedFile>{{"zvonki.txt", "zvonki.2026-12-24_10-15-03.txt"},
                                        {"7В.txt", ""},
                                        {"raspisaniy.txt", "raspisaniy.2026-12-24_10-15-03.txt"}}));
    // Windows-1251, CR LF: «Сохранено расписание класса «7В»», 7В.
    EXPECT_EQ(folder_.Read("backup/izmeneniya.txt"),
              "change 2026-12-24_10-15-03\r\n"
              "what \xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xEE \xF0\xE0\xF1\xEF\xE8\xF1\xE0\xED\xE8\xE5 "
              "\xEA\xEB\xE0\xF1\xF1\xE0 \xAB"
              "7\xC2\xBB\r\n"
              "copy zvonki.2026-12-24_10-15-03.txt\r\n"
              "new 7\xC2.txt\r\n"
              "copy raspisaniy.2026-12-24_10-15-03.txt\r\n"
              "end\r\n");

    // The next change is appended after it; a change that wrote nothing has no entry.
    Tick();
    EXPECT_TRUE(data::SaveLessons(school_, {"Алгебра"}).Recorded());
    EXPECT_TRUE(data::WriteChange(school_, data::WhatBellsChanged(), {}).Recorded());
    EXPECT_TRUE(data::SaveBells(school_,
                                [this] {
                                    data::BellTimes bells;
                                    data::ReadBellFile(school_, bells);
                                    return bells;
                                }())
                    .Recorded());
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[1].what, "Изменён список уроков");
    EXPECT_EQ(History()[1].files,
              (std::vector<ChangedFile>{{"uroki.txt", "uroki.2026-12-24_10-15-04.txt"}}));
}

// A change stopped by a failed write still has its entry for the files it did change.
TEST_F(HistoryTest, AChangeStoppedPartWayHasItsEntryForWhatItChanged) {
    data::SetWriteFaultHook([](data::WriteStep step, const std::string& file) {
        return step == data::WriteStep::Rename && file == "7В.txt" ? ENOSPC : 0;
    });
    EXPECT_THROW(SaveNewClass(school_), data::FileError);
    data::SetWriteFaultHook(nullptr);
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0].files,
              (std::vector<ChangedFile>{{"zvonki.txt", "zvonki.2026-12-24_10-15-03.txt"}}));
}

// An entry that cannot be written leaves the change done and its copies listed, and says why.
TEST_F(HistoryTest, AnEntryThatCannotBeWrittenLeavesTheChangeAndItsCopies) {
    fs::create_directories(folder_.PathOf("backup/izmeneniya.txt"));  // a folder in its place
    data::BellTimes bells;
    bells.At(1, 1) = "9:00";
    const data::ChangeDone done = data::SaveBells(school_, bells);
    ASSERT_FALSE(done.Recorded());
    EXPECT_EQ(done.unrecorded->fileName(), data::kHistoryFile);
    EXPECT_EQ(done.unrecorded->operation(), data::FileOperation::Append);
    EXPECT_EQ(folder_.Read("zvonki.txt").substr(0, 6), "9:00\r\n");
    EXPECT_EQ(data::ListBackups(school_).size(), 1u);
    EXPECT_TRUE(History().empty());
}

TEST_F(HistoryTest, AHistoryWrittenByHandIsReadAsFarAsItCanBe) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t entries;  // the whole entries read
    };
    const std::string good =
        "change 2026-12-24_10-15-03\r\nwhat W\r\ncopy 5\xC0.2026-12-24_10-15-03.txt\r\nend\r\n";
    const Case cases[] = {
        {"one entry", good, 1},
        {"LF alone ends lines too", "change 2026-12-24_10-15-03\nwhat W\nnew 7.txt\nend\n", 1},
        {"an entry cut short, then a whole one", "change 2026-12-24_10-15-02\r\nwhat W\r\n" + good,
         1},
        {"the last entry cut short", good + "change 2026-12-24_10-15-04\r\nwhat X\r\ncopy", 1},
        {"a line of no entry damages the one it stands in",
         "change 2026-12-24_10-15-03\r\nwhat W\r\nnew 7.txt\r\ngarbage\r\nend\r\n" + good, 1},
        {"lines between entries are passed over", "notes\r\n" + good + "\r\n\r\n" + good, 2},
        {"a copy name that is no copy's",
         good + "change 2026-12-24_10-15-04\r\nwhat X\r\ncopy "
                "../etc/passwd\r\nend\r\n",
         1},
        {"a file the program keeps no copies of",
         "change 2026-12-24_10-15-04\r\nwhat X\r\nnew config.txt\r\nend\r\n" + good, 1},
        {"a file named twice",
         "change 2026-12-24_10-15-04\r\nwhat X\r\nnew 7.txt\r\nnew "
         "7.txt\r\nend\r\n",
         0},
        {"no file", "change 2026-12-24_10-15-04\r\nwhat X\r\nend\r\n", 0},
        {"no words", "change 2026-12-24_10-15-04\r\nnew 7.txt\r\nend\r\n", 0},
        {"a time of another shape", "change 24.12.2026\r\nwhat X\r\nnew 7.txt\r\nend\r\n", 0},
        {"random bytes", std::string("\x00\xFF\r\x98\n\x01", 6) + "end\r\n" + good, 1},
        {"a name with NUL, taken for the registry",
         "change 2026-12-24_10-15-04\r\nwhat X\r\nnew raspisaniy.txt" + std::string(1, '\0') +
             ".txt\r\nend\r\n" + good,
         1},
        {"a copy's name with a control character",
         "change 2026-12-24_10-15-04\r\nwhat X\r\ncopy 5\x01.2026-12-24_10-15-03.txt\r\nend\r\n" +
             good,
         1},
        {"a path", "change 2026-12-24_10-15-04\r\nwhat X\r\nnew ../5\xC0.txt\r\nend\r\n" + good, 1},
        {"empty", "", 0},
    };
    fs::create_directory(folder_.PathOf("backup"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.Write("backup/izmeneniya.txt", c.bytes);
        EXPECT_EQ(History().size(), c.entries);
    }
    // What cannot be read at all gives no entries and stops nothing.
    fs::remove(folder_.PathOf("backup/izmeneniya.txt"));
    fs::create_directory(folder_.PathOf("backup/izmeneniya.txt"));
    EXPECT_TRUE(History().empty());
}

// The history is never written through what stands in its place: a link to a file outside the
// folder (symbolic or hard) is replaced by a history of its own with the entries read through
// it; a pipe, a device or a folder is refused by name at once, the change standing; a history
// whose last line was cut gets the next entry on a line of its own.
TEST_F(HistoryTest, TheHistoryIsWrittenOnlyAsAFileOfItsOwn) {
    SaveNewClass(school_);
    const std::string history = folder_.Read("backup/izmeneniya.txt");
    TempFolder outside;
    for (bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        outside.Write("elsewhere.txt", history);
        fs::remove(folder_.PathOf("backup/izmeneniya.txt"));
        if (symbolic) {
            fs::create_symlink(outside.PathOf("elsewhere.txt"),
                               folder_.PathOf("backup/izmeneniya.txt"));
        } else {
            fs::create_hard_link(outside.PathOf("elsewhere.txt"),
                                 folder_.PathOf("backup/izmeneniya.txt"));
        }
        Tick();
        EXPECT_TRUE(data::SaveLessons(school_, {symbolic ? "Физика" : "Химия"}).Recorded());
        EXPECT_EQ(outside.Read("elsewhere.txt"), history);
        EXPECT_FALSE(fs::is_symlink(folder_.PathOf("backup/izmeneniya.txt")));
        EXPECT_EQ(fs::hard_link_count(folder_.PathOf("backup/izmeneniya.txt")), 1u);
        const std::vector<HistoryEntry> entries = History();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].what, "Сохранено расписание класса «7В»");
        EXPECT_EQ(entries[1].what, data::WhatLessonsChanged());
        folder_.Write("backup/izmeneniya.txt", history);
    }

    // Cut in its last line: the next entry starts on a line of its own and reads.
    folder_.Write("backup/izmeneniya.txt", history + "change 2026-12-24_10-20-00\r\nwhat X");
    Tick();
    EXPECT_TRUE(data::SaveLessons(school_, {"Алгебра"}).Recorded());
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[1].what, data::WhatLessonsChanged());

    struct Place {
        const char* what;
        std::function<void(const std::string&)> make;
        data::FileFailure failure;
    };
    const Place places[] = {
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         data::FileFailure::IsPipe},
        {"folder", [](const std::string& path) { fs::create_directory(path); },
         data::FileFailure::IsDirectory},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        fs::remove_all(folder_.PathOf("backup/izmeneniya.txt"));
        place.make(folder_.PathOf("backup/izmeneniya.txt"));
        Tick();
        const data::ChangeDone done = data::SaveLessons(school_, {place.what});
        ASSERT_FALSE(done.Recorded());
        EXPECT_EQ(done.unrecorded->fileName(), data::kHistoryFile);
        EXPECT_EQ(done.unrecorded->failure(), place.failure);
        EXPECT_EQ(folder_.Read("uroki.txt"), data::LessonFileBytes({place.what}));
    }
}

// One kind of change the program makes, done through the data layer as the windows do it, and
// what comes before it, outside the history.
struct Kind {
    const char* name;
    std::function<void(const SchoolFolder&)> change;
    std::function<void(const SchoolFolder&)> before = [](const SchoolFolder&) {};
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

std::vector<Kind> Kinds() {
    return {
        {"new_class", SaveNewClass},
        {"class_saved_again",
         [](const SchoolFolder& f) {
             static_cast<void>(data::SaveClass(f, "5А", Week("8:30"), data::NewSchoolBellTimes()));
         }},
        {"class_removed",
         [](const SchoolFolder& f) { static_cast<void>(data::RemoveClass(f, "6Б")); }},
        {"last_class_removed",
         [](const SchoolFolder& f) { static_cast<void>(data::RemoveClass(f, "5А")); },
         [](const SchoolFolder& f) { static_cast<void>(data::RemoveClass(f, "6Б")); }},
        {"bells",
         [](const SchoolFolder& f) {
             static_cast<void>(data::SaveBells(f, data::NewSchoolBellTimes()));
         }},
        {"lessons",
         [](const SchoolFolder& f) {
             static_cast<void>(data::SaveLessons(f, {"Алгебра", "Физика"}));
         }},
        {"teachers_first",
         [](const SchoolFolder& f) {
             static_cast<void>(data::SaveTeachers(f, {{{"5А", "Алгебра", {"Иванова И. П."}}}, {}},
                                                  {{"5А"}, {}, {}}));
         }},
        {"teachers_changed",
         [](const SchoolFolder& f) {
             static_cast<void>(data::SaveTeachers(
                 f,
                 {{{"5А", "Алгебра", {"Петров"}}, {"6Б", "Труд", {"Орлова", "Сидоров"}}},
                  {"строка, что не прочитана"}},
                 {{"5А", "6Б"}, {}, {}}));
         },
         [](const SchoolFolder& f) {
             data::WriteTeacherFile(f, {{{"5А", "Алгебра", {"Иванова И. П."}}}, {}},
                                    {{"5А"}, {}, {}});
         }},
        {"copy_restored",
         [](const SchoolFolder& f) {
             static_cast<void>(data::RestoreCopy(f, data::ListBackups(f).at(0)));
         },
         [](const SchoolFolder& f) { data::WriteClassFile(f, "5А", Week("7:45")); }},
    };
}

Kind KindNamed(const std::string& name) {
    for (const Kind& kind : Kinds()) {
        if (kind.name == name) return kind;
    }
    throw std::logic_error("no change " + name);
}

class UndoTest : public HistoryTest, public ::testing::WithParamInterface<Kind> {};

// Each kind of change undone: every file of the school byte for byte as before it; the undo is
// an entry of its own, and undoing it brings the change back byte for byte.
TEST_P(UndoTest, PutsEveryFileBackAndCanItselfBeUndone) {
    GetParam().before(school_);
    Tick();
    const Files before = School();
    GetParam().change(school_);
    const Files after = School();
    ASSERT_NE(after, before);
    std::vector<HistoryEntry> history = History();
    ASSERT_FALSE(history.empty());

    Tick();
    static_cast<void>(data::UndoChange(school_, history.back()));
    EXPECT_EQ(School(), before);
    history = History();
    EXPECT_EQ(history.back().what, data::WhatUndone(history[history.size() - 2].what));

    Tick();
    static_cast<void>(data::UndoChange(school_, history.back()));
    EXPECT_EQ(School(), after);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, UndoingARemovalListsTheClassAgainWithItsFile) {
    const Kind removal = KindNamed("last_class_removed");
    removal.before(school_);
    Tick();
    removal.change(school_);
    ASSERT_EQ(data::ReadRegistry(school_), (std::vector<std::string>{}));
    static_cast<void>(data::UndoChange(school_, History().back()));
    EXPECT_EQ(data::ReadRegistry(school_), (std::vector<std::string>{"", "5А"}));
    EXPECT_FALSE(folder_.Has("6Б.txt"));
    Tick();
    static_cast<void>(data::UndoChange(school_, History().at(0)));
    EXPECT_EQ(data::ReadRegistry(school_), (std::vector<std::string>{"", "5А", "", "6Б"}));
    EXPECT_EQ(folder_.Read("5А.txt"), k5A);
    EXPECT_EQ(folder_.Read("6Б.txt"), k6B);
}

// An entry some of whose copies are gone cannot be undone, and nothing changes trying; once none
// is left, the history forgets it.
TEST_F(HistoryTest, AnEntryWithoutItsCopiesIsNotUndoneAndIsForgottenWhenAllAreGone) {
    SaveNewClass(school_);
    const HistoryEntry entry = History().at(0);
    fs::remove(folder_.PathOf("backup/zvonki.2026-12-24_10-15-03.txt"));
    const data::CopyNames left = data::NamesOf(data::ListBackups(school_));
    EXPECT_FALSE(data::CanUndo(entry, left));
    EXPECT_FALSE(data::IsSpent(entry, left));
    const Files now = School();
    EXPECT_THROW(static_cast<void>(data::UndoChange(school_, entry)), data::FileError);
    EXPECT_EQ(School(), now);
    EXPECT_EQ(data::KeptHistory(school_, left).size(), 1u);

    fs::remove(folder_.PathOf("backup/raspisaniy.2026-12-24_10-15-03.txt"));
    const data::CopyNames none = data::NamesOf(data::ListBackups(school_));
    EXPECT_TRUE(data::IsSpent(entry, none));
    EXPECT_TRUE(data::KeptHistory(school_, none).empty());
    // Reading only reads; the next change writes the history anew without it.
    EXPECT_NE(folder_.Read("backup/izmeneniya.txt"), "");
    data::ForgetSpentEntries(school_, none);
    EXPECT_EQ(folder_.Read("backup/izmeneniya.txt"), "");
}

// A change that takes old copies away to keep the newest writes the history anew without the
// changes none of whose copies is left, once they are as many as the others; a change that
// takes none away leaves the file as it is.
TEST_F(HistoryTest, TheHistoryForgetsSpentChangesWhenAChangeTakesCopiesAway) {
    SaveNewClass(school_);
    for (const char* copy : {"zvonki", "raspisaniy"}) {
        fs::remove(folder_.PathOf(std::string("backup/") + copy + ".2026-12-24_10-15-03.txt"));
    }
    for (int day = 1; day <= data::kBackupsKept; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "backup/uroki.2026-11-%02d_08-00-00.txt", day);
        folder_.Write(name, kLessons);
    }
    // The lessons' copies fill the twenty kept: a copy is taken away, and the spent change is
    // one of two.
    Tick();
    EXPECT_TRUE(data::SaveLessons(school_, {"Алгебра"}).Recorded());
    std::vector<HistoryEntry> history = data::ReadHistory(school_);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].what, data::WhatLessonsChanged());
    // Spent again, but one of two after a change that takes nothing away: it stays in the file.
    fs::remove(folder_.PathOf("backup/uroki.2026-12-24_10-15-04.txt"));
    Tick();
    EXPECT_TRUE(data::SaveBells(school_, data::NewSchoolBellTimes()).Recorded());
    EXPECT_EQ(data::ReadHistory(school_).size(), 2u);
}

TEST_F(HistoryTest, LaterChangesOfTheSameFilesAreNamed) {
    SaveNewClass(school_);  // bells, 7В, registry
    Tick();
    KindNamed("lessons").change(school_);
    Tick();
    KindNamed("bells").change(school_);
    const std::vector<HistoryEntry> history = History();
    ASSERT_EQ(history.size(), 3u);
    const std::vector<HistoryEntry> later = data::LaterChangesOfItsFiles(history, 0);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].what, "Изменено время звонков");
    EXPECT_TRUE(data::LaterChangesOfItsFiles(history, 1).empty());
    EXPECT_TRUE(data::LaterChangesOfItsFiles(history, 2).empty());
}

// Copies that must not be put back are refused before anything changes.
TEST_F(HistoryTest, ACopyTheEditorWouldRefuseOrThatIsDamagedIsNotPutBack) {
    struct Case {
        const char* copy;
        std::string bytes;
        data::UnusableCopy::Reason reason;
        data::ClassNameProblem problem;
    };
    const Case cases[] = {
        {"5\x01\xD0\x90.2026-12-24_10-00-00.txt", k5A, data::UnusableCopy::Reason::ClassName,
         data::ClassNameProblem::ControlChar},
        {"5\\\xD0\x90.2026-12-24_10-00-00.txt", k5A, data::UnusableCopy::Reason::ClassName,
         data::ClassNameProblem::PathSeparator},
        {"raspisaniy.2026-12-24_10-00-00.txt", "\r\n5\xC0\r\n\r\n..\\x\r\n",
         data::UnusableCopy::Reason::ClassName, data::ClassNameProblem::PathSeparator},
        {"5\xD0\x90.2026-12-24_10-00-00.txt", std::string("\x8F\x00\x13\xFE", 4),
         data::UnusableCopy::Reason::Damaged, data::ClassNameProblem::None},
        {"zvonki.2026-12-24_10-00-00.txt", "8:00\x98\r\n", data::UnusableCopy::Reason::Damaged,
         data::ClassNameProblem::None},
    };
    fs::create_directory(folder_.PathOf("backup"));
    const Files before = School();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        folder_.Write(std::string("backup/") + c.copy, c.bytes);
        const std::optional<data::Backup> copy = data::CopyNamed(c.copy);
        ASSERT_TRUE(copy);
        try {
            static_cast<void>(data::RestoreCopy(school_, *copy));
            ADD_FAILURE() << "put back";
        } catch (const data::UnusableCopy& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(e.problem(), c.problem);
            EXPECT_EQ(e.copyName(), std::string("backup/") + c.copy);
        }
        EXPECT_EQ(School(), before);
    }
}

// Twenty copies dated in the future (a clock once set ahead): the copy the save makes stays,
// with the bytes it replaced.
TEST_F(HistoryTest, TheCopyJustMadeIsNeverTheOnePruned) {
    fs::create_directory(folder_.PathOf("backup"));
    for (int day = 1; day <= data::kBackupsKept; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "zvonki.2030-01-%02d_08-00-00.txt", day);
        folder_.Write(std::string("backup/") + name, "future");
    }
    data::WriteBellFile(school_, data::NewSchoolBellTimes());
    const std::vector<data::Backup> copies = data::ListBackups(school_);
    ASSERT_EQ(copies.size(), static_cast<size_t>(data::kBackupsKept));
    EXPECT_EQ(copies.back().name, "zvonki.2026-12-24_10-15-03.txt");
    EXPECT_EQ(data::ReadBackup(school_, copies.back()), kBells);
    EXPECT_FALSE(folder_.Has("backup/zvonki.2030-01-01_08-00-00.txt"));
}

// Copies named up to the last sequence a name can have, for this second: the save is refused as
// when a copy cannot be made, and never crashes; with one name left, it takes it.
TEST_F(HistoryTest, ASecondFullOfCopiesRefusesTheSaveWithoutCrashing) {
    fs::create_directory(folder_.PathOf("backup"));
    folder_.Write("backup/uroki.2026-12-24_10-15-03-999999.txt", "taken");
    try {
        data::WriteLessonFile(school_, {"Алгебра"});
        ADD_FAILURE() << "saved without a copy";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.errorNumber(), EEXIST);
        EXPECT_EQ(e.fileName(), "backup/uroki.2026-12-24_10-15-03-999999.txt");
    }
    EXPECT_EQ(folder_.Read("uroki.txt"), kLessons);
    fs::rename(folder_.PathOf("backup/uroki.2026-12-24_10-15-03-999999.txt"),
               folder_.PathOf("backup/uroki.2026-12-24_10-15-03-999998.txt"));
    data::WriteLessonFile(school_, {"Алгебра"});
    EXPECT_EQ(folder_.Read("backup/uroki.2026-12-24_10-15-03-999999.txt"), kLessons);
}

// A class name too long for its copies' names is refused as it is typed; the longest one that
// fits is saved, removed into the copies and saved again.
TEST_F(HistoryTest, AClassNameTooLongForItsCopiesIsRefused) {
    std::string longest;
    for (size_t i = 0; i < data::kLongestCopiedName / 2 - 2; ++i) longest += "Я";  // 2 bytes each
    std::string hundredAndTwenty;
    for (int i = 0; i < 120; ++i) hundredAndTwenty += "Я";
    EXPECT_EQ(data::CheckClassName(hundredAndTwenty), data::ClassNameProblem::TooLong);
    EXPECT_EQ(data::CheckClassName(longest + "Я"), data::ClassNameProblem::TooLong);
    ASSERT_EQ(data::CheckClassName(longest), data::ClassNameProblem::None);
    data::WriteClassFile(school_, longest, Week("8:00"));
    data::WriteClassFile(school_, longest, Week("9:00"));
    EXPECT_NE(data::SetClassFileAside(school_, longest), "");
    EXPECT_FALSE(folder_.Has(data::ClassFileName(longest)));
    EXPECT_EQ(data::ListBackups(school_).size(), 2u);
}

}  // namespace
