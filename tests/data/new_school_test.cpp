// A new empty school: its files byte for byte, read back by the program's readers, and never
// written over what a folder already holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/color_file.h"
#include "data/lesson_file.h"
#include "data/new_school.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "data/write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

const std::string kRegistry;  // zero bytes
const std::string kBells =
    "8:00\r\n8:55\r\n10:00\r\n11:05\r\n12:00\r\n12:55\r\n13:50\r\n14:45\r\n*\r\n"
    "13:20\r\n14:15\r\n15:20\r\n16:25\r\n17:20\r\n18:15\r\n19:10\r\n20:05\r\n";
const std::vector<std::string> kLessonNames = {
    "Алгебра",        "Английский язык",
    "Биология",       "География",
    "Геометрия",      "ИЗО",
    "Информатика",    "История",
    "Литература",     "Литературное чтение",
    "Математика",     "Музыка",
    "Немецкий язык",  "ОБЖ",
    "Обществознание", "Окружающий мир",
    "Русский язык",   "Технология",
    "Физика",         "Физкультура",
    "Химия",
};
const std::string kColors = "-2147483633 \r\n-2147483630 \r\n";

std::string LessonBytes() {
    std::string bytes;
    for (const std::string& name : kLessonNames) bytes += *data::EncodeCp1251(name) + "\r\n";
    return bytes;
}

class NewSchoolTest : public ::testing::Test {
  protected:
    ~NewSchoolTest() override { data::SetWriteFaultHook({}); }

    TempFolder folder_;
    data::SchoolFolder school_{folder_.path()};
};

TEST_F(NewSchoolTest, EmptyFolderGetsTheFourFilesByteForByte) {
    EXPECT_TRUE(data::CreateNewSchool(school_));
    EXPECT_EQ(folder_.List(), "config.txt raspisaniy.txt uroki.txt zvonki.txt");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry);
    EXPECT_EQ(folder_.Read("zvonki.txt"), kBells);
    const std::string lessons = folder_.Read("uroki.txt");
    EXPECT_EQ(lessons, LessonBytes());
    // Windows-1251, not UTF-8: "Алгебра" is seven bytes.
    EXPECT_EQ(lessons.substr(0, 9), "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    EXPECT_EQ(folder_.Read("config.txt"), kColors);
}

TEST_F(NewSchoolTest, TheProgramsReadersReadItBack) {
    ASSERT_TRUE(data::CreateNewSchool(school_));

    EXPECT_TRUE(data::ReadRegistry(school_).empty());

    data::BellTimes times;
    data::ReadBellFile(school_, times);
    EXPECT_EQ(times.At(1, 1), "8:00");
    EXPECT_EQ(times.At(1, 2), "8:55");
    EXPECT_EQ(times.At(1, 8), "14:45");
    EXPECT_EQ(times.At(2, 1), "13:20");
    EXPECT_EQ(times.At(2, 8), "20:05");
    EXPECT_EQ(times, data::NewSchoolBellTimes());

    EXPECT_EQ(data::ReadLessonFile(school_), kLessonNames);
    data::LessonList list;
    data::LoadLessons(school_, list);
    EXPECT_EQ(list.count, kLessonNames.size());
    EXPECT_EQ(list.names[5], "ИЗО");

    // The design's pair, exactly what a school without a colour file would be shown in.
    EXPECT_EQ(data::ReadColorPair(school_), data::ColorPair{});
}

TEST_F(NewSchoolTest, FolderWithARegistryIsLeftAsItIs) {
    for (const std::string& registry : {std::string(), std::string("\r\n5\xC0\r\n")}) {
        SCOPED_TRACE(registry.size());
        TempFolder folder;
        folder.Write("raspisaniy.txt", registry);
        EXPECT_FALSE(data::CreateNewSchool(data::SchoolFolder(folder.path())));
        EXPECT_EQ(folder.List(), "raspisaniy.txt");
        EXPECT_EQ(folder.Read("raspisaniy.txt"), registry);
    }
}

TEST_F(NewSchoolTest, AFolderStandingAsTheRegistryCountsAsOne) {
    std::filesystem::create_directory(folder_.PathOf("raspisaniy.txt"));
    EXPECT_FALSE(data::CreateNewSchool(school_));
    EXPECT_EQ(folder_.List(), "raspisaniy.txt");
}

TEST_F(NewSchoolTest, FilesAlreadyThereAreNeverReplaced) {
    folder_.Write("zvonki.txt", "9:00\r\n");
    folder_.Write("config.txt", " 255 \r\n 0 \r\n");
    std::filesystem::create_directory(folder_.PathOf("uroki.txt"));
    folder_.Write("5А.txt", "8:30\r\n 0\r\n");

    EXPECT_TRUE(data::CreateNewSchool(school_));
    EXPECT_EQ(folder_.List(), "5А.txt config.txt raspisaniy.txt uroki.txt zvonki.txt");
    EXPECT_EQ(folder_.Read("zvonki.txt"), "9:00\r\n");
    EXPECT_EQ(folder_.Read("config.txt"), " 255 \r\n 0 \r\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("uroki.txt")));
    EXPECT_EQ(folder_.Read("5А.txt"), "8:30\r\n 0\r\n");
    EXPECT_EQ(folder_.Read("raspisaniy.txt"), kRegistry);
}

TEST_F(NewSchoolTest, ADanglingLinkIsNotWrittenThrough) {
    std::filesystem::create_symlink(folder_.PathOf("elsewhere.txt"), folder_.PathOf("uroki.txt"));
    EXPECT_TRUE(data::CreateNewSchool(school_));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.PathOf("uroki.txt")));
    EXPECT_FALSE(folder_.Has("elsewhere.txt"));
}

// A write that fails leaves no registry, so the next start finishes the school; the files
// written before the failure are kept, not written again.
TEST_F(NewSchoolTest, AFailedStartIsCompletedByTheNext) {
    for (const char* failing : {"zvonki.txt", "uroki.txt", "config.txt", "raspisaniy.txt"}) {
        SCOPED_TRACE(failing);
        TempFolder folder;
        const data::SchoolFolder school(folder.path());
        data::SetWriteFaultHook([&](data::WriteStep step, const std::string& fileName) {
            return step == data::WriteStep::Write && fileName == failing ? ENOSPC : 0;
        });
        try {
            data::CreateNewSchool(school);
            ADD_FAILURE() << "no error";
        } catch (const data::FileError& e) {
            EXPECT_EQ(e.fileName(), failing);
            EXPECT_EQ(e.failure(), data::FileFailure::DiskFull);
        }
        EXPECT_FALSE(folder.Has("raspisaniy.txt"));
        EXPECT_FALSE(folder.Has(failing));

        int writes = 0;
        data::SetWriteFaultHook([&](data::WriteStep step, const std::string&) {
            if (step == data::WriteStep::Write) ++writes;
            return 0;
        });
        EXPECT_TRUE(data::CreateNewSchool(school));
        EXPECT_EQ(folder.List(), "config.txt raspisaniy.txt uroki.txt zvonki.txt");
        EXPECT_EQ(folder.Read("zvonki.txt"), kBells);
        EXPECT_EQ(folder.Read("uroki.txt"), LessonBytes());
        EXPECT_EQ(folder.Read("config.txt"), kColors);
        EXPECT_EQ(folder.Read("raspisaniy.txt"), kRegistry);
        // Only the failed file and those after it are written the second time.
        const std::vector<std::string> order = {"zvonki.txt", "uroki.txt", "config.txt",
                                                "raspisaniy.txt"};
        const auto at = std::find(order.begin(), order.end(), failing) - order.begin();
        EXPECT_EQ(writes, static_cast<int>(order.size()) - at);
    }
}

}  // namespace
