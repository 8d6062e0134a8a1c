// What reading costs: every allocation of this test program is counted, so that the memory a
// reader takes at its peak can be set beside the bytes it reads. A file of one long line takes a
// small multiple of its size and is read in well under a second; a file whose format needs only
// its start takes about nothing, however large the rest.
#include <malloc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/text_codec.h"
#include "tests/support/temp_folder.h"

namespace {

// Bytes allocated and not yet freed, and the most there were since the last Restart.
size_t live = 0;
size_t peak = 0;

void* Allocate(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    live += ::malloc_usable_size(p);
    if (live > peak) peak = live;
    return p;
}

void Free(void* p) noexcept {
    if (p == nullptr) return;
    live -= ::malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace {

using testing_support::TempFolder;

constexpr size_t kMegabyte = size_t{1} << 20;
constexpr size_t kTwentyMegabytes = 20 * kMegabyte;

// What a read took beyond what was held before it: the peak of memory and the seconds.
struct Cost {
    size_t peakBytes;
    double seconds;
};

template <class Read>
Cost Measure(Read read) {
    const size_t before = live;
    peak = live;
    const auto start = std::chrono::steady_clock::now();
    read();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {peak - before, took.count()};
}

class ReadMemoryTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    const data::SchoolFolder school_ = folder_.school();
};

// Cyrillic letters: two bytes each once decoded, the most a line of letters can grow.
TEST_F(ReadMemoryTest, TwentyMegabyteOneLineClassFileTakesASmallMultipleOfItself) {
    folder_.Write("7Б.txt", std::string(kTwentyMegabytes, '\xC0'));
    data::WeekPlan week;
    const Cost cost = Measure([&] { week = data::ReadClassFile(school_, "7Б.txt"); });
    const std::string& start = week.Day(1).startTime;
    ASSERT_EQ(start.size(), 2 * kTwentyMegabytes);
    EXPECT_EQ(start.substr(0, 4), "АА");
    EXPECT_TRUE(week.Day(1).lessonCount.empty());
    // The decoded text and the value, each twice the bytes, and room the text grows into.
    EXPECT_LT(cost.peakBytes, 6 * kTwentyMegabytes) << cost.peakBytes / kMegabyte << " MiB";
    EXPECT_LT(cost.seconds, 5.0);
}

TEST_F(ReadMemoryTest, TwentyMegabyteOneLineRegistryTakesASmallMultipleOfItself) {
    folder_.Write(data::kRegistryFile, std::string(kTwentyMegabytes, 'x') + "\r\n");
    std::vector<std::string> entries;
    const Cost cost = Measure([&] { entries = data::ReadRegistry(school_); });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size(), kTwentyMegabytes);
    EXPECT_LT(cost.peakBytes, 4 * kTwentyMegabytes) << cost.peakBytes / kMegabyte << " MiB";
    EXPECT_LT(cost.seconds, 5.0);
}

TEST_F(ReadMemoryTest, TwentyMegabytesOfBytesAtHandDecodeInOneGo) {
    const std::string bytes(kTwentyMegabytes, '\xC0');
    std::string text;
    const Cost cost = Measure([&] { text = data::DecodeCp1251(bytes); });
    ASSERT_EQ(text.size(), 2 * kTwentyMegabytes);
    // Exactly the text: no room reserved beyond it, no copies on the way.
    EXPECT_LT(cost.peakBytes, 2 * kTwentyMegabytes + kMegabyte) << cost.peakBytes;
}

// The week is the first 61 values: twenty megabytes of lessons after them are never read.
TEST_F(ReadMemoryTest, ClassFileWithTwentyMegabytesPastItsWeekTakesOnlyTheWeek) {
    // Six days of eight lessons each, Saturday's last at position 59, then one value more.
    std::string bytes;
    for (int i = 0; i < data::kClassFileValues; ++i)
        bytes += i % 10 == 1 ? std::string(" 8\r\n") : std::string("\xD3\xF0\xEE\xEA\r\n");  // Урок
    while (bytes.size() < kTwentyMegabytes) bytes += "\xD3\xF0\xEE\xEA,";
    folder_.Write("7Б.txt", bytes);
    data::WeekPlan week;
    const Cost cost = Measure([&] { week = data::ReadClassFile(school_, "7Б.txt"); });
    EXPECT_EQ(week.Day(6).lessons.back(), "Урок");
    // A read of the file's start and the 61 values: well under a megabyte.
    EXPECT_LT(cost.peakBytes, kMegabyte / 2) << cost.peakBytes;
}

// The list keeps the first 101 names, and the file is read no further than them.
TEST_F(ReadMemoryTest, LoadLessonsReadsNoFurtherThanTheNamesItKeeps) {
    std::string bytes;
    while (bytes.size() < kTwentyMegabytes) bytes += "\xD3\xF0\xEE\xEA\r\n";
    folder_.Write(data::kLessonFile, bytes);
    data::LessonList list;
    const Cost cost = Measure([&] { data::LoadLessons(school_, list); });
    EXPECT_EQ(list.count, data::kLessonListSize);
    EXPECT_LT(cost.peakBytes, kMegabyte / 2) << cost.peakBytes;
}

}  // namespace
