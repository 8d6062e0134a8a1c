// Lists read whole (the registry, the lesson file) give at most a million values, so a file of
// little else than commas is refused instead of taking memory dozens of times its size.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>

#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

long PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// n empty values: each comma ends one, and the end of the file ends none.
std::string Values(std::size_t n) { return std::string(n, ','); }

TEST(ListLimitTest, AMillionValuesAreReadOneMoreIsRefused) {
    TempFolder folder;
    folder.Write("raspisaniy.txt", Values(data::kMaxListValues));
    EXPECT_EQ(data::ReadRegistry(folder.school()).size(), data::kMaxListValues);
    folder.Write("uroki.txt", Values(data::kMaxListValues + 1));
    try {
        static_cast<void>(data::ReadLessonFile(folder.school()));
        FAIL() << "a lesson file of more than a million names was read";
    } catch (const data::FileError& e) {
        EXPECT_EQ(e.fileName(), "uroki.txt");
        EXPECT_EQ(e.operation(), data::FileOperation::Read);
        EXPECT_EQ(e.failure(), data::FileFailure::TooLarge);
    }
}

TEST(ListLimitTest, TwentyMegabytesOfCommasAreRefusedWithinBoundedMemory) {
    TempFolder folder;
    folder.Write("raspisaniy.txt", std::string(20 << 20, ','));
    const long before = PeakMiB();
    EXPECT_THROW(static_cast<void>(data::ReadRegistry(folder.school())), data::FileError);
    // The bytes read, the million values taken before the refusal, and little else.
    EXPECT_LT(PeakMiB() - before, 200);
}

}  // namespace
