// Reading the class registry and laying out a week, each beside the standard library's floor.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "data/class_files.h"
#include "tests/support/temp_folder.h"
#include "week/week_layout.h"

namespace {

constexpr int kRegistryNames = 100000;

// The registry and the floor must hand out the same texts, or the comparison means nothing.
bool SameAsFloor(benchmark::State& state, const std::vector<std::string>& read,
                 const std::string& fileName) {
    if (read == bench::ReadLinesFloor(fileName)) return true;
    state.SkipWithError("the reader and the floor give different texts");
    return false;
}

// A registry of state.range(0) names written to a fresh folder; counts the bytes read.
struct RegistryFile {
    testing_support::TempFolder folder;
    std::string bytes;
    std::string path;

    explicit RegistryFile(const benchmark::State& state)
        : bytes(bench::RegistryBytes(static_cast<int>(state.range(0)))),
          path(folder.PathOf(data::kRegistryFile)) {
        folder.Write(data::kRegistryFile, bytes);
    }
    void CountBytes(benchmark::State& state) const {
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    }
};

// The registry's sizes: 10,000 names and kRegistryNames.
void RegistrySizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(kRegistryNames)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ReadRegistry(benchmark::State& state) {
    const RegistryFile registry(state);
    const data::SchoolFolder school = registry.folder.school();
    if (!SameAsFloor(state, data::ReadRegistry(school), registry.path)) return;
    for (auto _ : state) benchmark::DoNotOptimize(data::ReadRegistry(school));
    registry.CountBytes(state);
}
BENCHMARK(ReadRegistry)->Apply(RegistrySizes);

void ReadRegistryFloor(benchmark::State& state) {
    const RegistryFile registry(state);
    for (auto _ : state) benchmark::DoNotOptimize(bench::ReadLinesFloor(registry.path));
    registry.CountBytes(state);
}
BENCHMARK(ReadRegistryFloor)->Apply(RegistrySizes);

// The floor without the conversion, to show what the conversion itself costs.
void ReadRegistryBytesFloor(benchmark::State& state) {
    const RegistryFile registry(state);
    for (auto _ : state) benchmark::DoNotOptimize(bench::ReadByteLinesFloor(registry.path));
    registry.CountBytes(state);
}
BENCHMARK(ReadRegistryBytesFloor)
    ->Arg(kRegistryNames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr const char* kClassFile = "10А.txt";

// One class file read and laid out: what the main window does for every week it shows.
void WeekLayout(benchmark::State& state) {
    testing_support::TempFolder folder;
    const data::SchoolFolder school = folder.school();
    folder.Write(kClassFile, bench::FullWeekBytes());
    week::WeekLayout week;
    week.classFile = kClassFile;
    week.Fill(school);
    if (week.LessonLine(week::kLessonLines - 1).empty()) {
        state.SkipWithError("the week was not laid out");
        return;
    }
    for (auto _ : state) {
        week.Fill(school);
        benchmark::DoNotOptimize(week.plan);
    }
}
BENCHMARK(WeekLayout)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same file read line by line with the standard library.
void WeekLayoutFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    folder.Write(kClassFile, bench::FullWeekBytes());
    const std::string path = folder.PathOf(kClassFile);
    for (auto _ : state) benchmark::DoNotOptimize(bench::ReadLinesFloor(path));
}
BENCHMARK(WeekLayoutFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The layout alone, from a week already read.
void LayOutOnly(benchmark::State& state) {
    const data::WeekPlan read = data::ParseClassFile(bench::FullWeekBytes());
    week::WeekLayout week;
    for (auto _ : state) {
        week.LayOut(read);
        benchmark::DoNotOptimize(week.plan);
    }
}
BENCHMARK(LayOutOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return bench::RunAndPrint(
        "Reading files (time per read; floor: std::ifstream + std::getline + Windows-1251 table)",
        {
            {"registry of 100,000 names, ReadRegistry", "ReadRegistry/100000/real_time",
             "ReadRegistryFloor/100000/real_time", 2.0},
            {"  the same, against lines left unconverted", "ReadRegistry/100000/real_time",
             "ReadRegistryBytesFloor/100000/real_time", 0},
            {"registry of 10,000 names, ReadRegistry", "ReadRegistry/10000/real_time",
             "ReadRegistryFloor/10000/real_time", 0},
            {"one week, ReadClassFile + LayOut (Fill)", "WeekLayout/real_time",
             "WeekLayoutFloor/real_time", 0},
            {"one week, LayOut of a week already read", "LayOutOnly/real_time",
             "WeekLayoutFloor/real_time", 0},
        });
}
