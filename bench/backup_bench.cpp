// The editor's save with the copies the writers make first, against the same save with copies
// turned off, on a school of realistic size whose backup folder is already full.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_support.h"
#include "data/backups.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A school of a large town school: forty classes, each with a full week, thirty lessons, the
// bell times of both shifts; and one of a thousand classes, whose full backup folder holds
// twenty thousand copies.
constexpr int kClasses = 40;
constexpr int kManyClasses = 1000;
constexpr int kLessons = 30;

// The class the editor saves: one of the school's, so its file and the registry have copies to
// make, as the bell file does.
const std::string kSavedClass = bench::ClassName(7);

// A fresh folder under `parent`, removed with everything in it at the end.
class BenchFolder {
  public:
    explicit BenchFolder(const fs::path& parent) {
        std::string pattern = (parent / "raspisanie-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// What the editor saves, and the school it saves into. A file that would keep its bytes gets no
// copy, so the saves alternate between two weeks and two sets of bell times that differ in one
// lesson and one time: every save changes both files and the copies are really made.
struct School {
    std::array<data::WeekPlan, 2> weeks;
    std::array<data::BellTimes, 2> bells;
    std::string registry;  // the registry's bytes before a save
    int next = 1;          // which week and bells the next save writes; the files hold the other
};

// The school with its files, new; with `fullBackupFolder`, its backup folder as a month of saves
// leaves it: twenty copies of every file, one a day.
School MakeSchool(const data::SchoolFolder& folder, int classes, bool fullBackupFolder) {
    School school;
    school.registry = bench::RegistryBytes(classes);
    const std::string week = bench::FullWeekBytes();
    // The week as the editor keeps it once it has opened the class.
    school.weeks[0] = data::PackedWeek(data::ParseClassFile(week));
    for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson) {
        school.bells[0].At(1, lesson) = std::to_string(7 + lesson) + ":30";
        school.bells[0].At(2, lesson) = std::to_string(12 + lesson) + ":30";
    }
    // The other week and bells: the same sizes, one lesson and one time changed.
    school.weeks[1] = school.weeks[0];
    school.weeks[1].Day(1).lessons[0] = "История";
    school.bells[1] = school.bells[0];
    school.bells[1].At(1, 1) = "8:35";
    if (school.weeks[1] == school.weeks[0] || school.bells[1] == school.bells[0]) {
        throw std::logic_error("the two weeks or bells saved in turn are the same");
    }
    std::vector<std::string> lessons;
    for (int i = 0; i < kLessons; ++i) lessons.push_back("Предмет " + std::to_string(i + 1));

    testing_support::WriteBytes(folder.PathOf(data::kRegistryFile), school.registry);
    for (int i = 0; i < classes; ++i) {
        testing_support::WriteBytes(folder.PathOf(data::ClassFileName(bench::ClassName(i))), week);
    }
    // The saved class's file as the program writes the first week, so that the copy of it made
    // by any save holds the bytes of one of the two weeks.
    testing_support::WriteBytes(folder.PathOf(data::ClassFileName(kSavedClass)),
                                data::ClassFileBytes(school.weeks[0]));
    data::WriteBellFile(folder, school.bells[0]);
    data::WriteLessonFile(folder, lessons);
    std::vector<std::string> files = {data::kRegistryFile, data::kBellFile, data::kLessonFile};
    for (int i = 0; i < classes; ++i) files.push_back(data::ClassFileName(bench::ClassName(i)));
    fs::create_directory(folder.PathOf(data::kBackupFolder));
    // The history the changes so far left; the saves append to it.
    testing_support::WriteBytes(folder.PathOf(data::kHistoryFile), "");
    for (int day = 1; fullBackupFolder && day <= data::kBackupsKept; ++day) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-11-%02d_15-40-00", day);
        for (const std::string& file : files) {
            const std::string copy = file.substr(0, file.size() - 4) + "." + stamp + ".txt";
            testing_support::WriteBytes(
                folder.PathOf(std::string(data::kBackupFolder) + "/" + copy),
                file == data::kRegistryFile ? school.registry : week);
        }
    }
    if (data::ListBackups(folder).size() !=
        (fullBackupFolder ? files.size() * data::kBackupsKept : 0)) {
        throw std::logic_error("the copies put in the backup folder are not read as copies");
    }
    return school;
}

// The editor's save, in its order: the bell file, the class file, the registry entry, as one
// change (the editor's history entry holds one); each save writes the week and bells the files
// do not hold.
void Save(const data::SchoolFolder& folder, School& school) {
    const auto version = static_cast<size_t>(school.next);
    static_cast<void>(data::WriteChange(
        folder, data::WhatClassSaved(kSavedClass),
        {data::FileWrite::Replace(data::kBellFile, data::BellFileBytes(school.bells[version])),
         data::FileWrite::Replace(data::ClassFileName(kSavedClass),
                                  data::ClassFileBytes(school.weeks[version])),
         data::FileWrite::Append(data::kRegistryFile, data::RegistryEntryBytes(kSavedClass))}));
    school.next = 1 - school.next;
}

// The files a save changes, each of which gets a copy.
const std::array<std::string, 3> kSavedFiles = {data::kBellFile, data::ClassFileName(kSavedClass),
                                                data::kRegistryFile};

// The newest copy of each file a save changes, by file name (empty when it has none).
std::map<std::string, std::string> NewestCopies(const data::SchoolFolder& folder) {
    std::map<std::string, std::string> newest;
    for (const std::string& file : kSavedFiles) newest[file];
    // The list comes newest first.
    for (const data::Backup& backup : data::ListBackups(folder)) {
        auto found = newest.find(backup.fileName);
        if (found != newest.end() && found->second.empty()) found->second = backup.name;
    }
    return newest;
}

// How the save is timed.
enum class Copies {
    Off,      // copies turned off
    Kept,     // on, with twenty copies of each file kept already: the usual case
    Filling,  // on, in a backup folder that is not full yet
};

// A school made once for each way of timing and kept for every run of it, so that the runs do
// not make and remove its thousand files each time: this disk's file system passes over the
// nodes of files removed in the last minutes when it makes a file, so that removing them would
// slow down whatever is timed after it.
struct Prepared {
    std::unique_ptr<BenchFolder> place;
    School school;
};

Prepared& PreparedSchool(const fs::path& parent, int classes, Copies copies) {
    static std::map<std::tuple<std::string, int, Copies>, Prepared> made;
    Prepared& prepared = made[{parent.string(), classes, copies}];
    if (!prepared.place) {
        prepared.place = std::make_unique<BenchFolder>(parent);
        prepared.school =
            MakeSchool(data::SchoolFolder(prepared.place->path()), classes, copies == Copies::Kept);
    }
    return prepared;
}

// The save timed as `copies` says, in the school kept for it under `parent`. Each save starts
// from the same registry: the entry it appended is taken off again outside the timing, as are
// the copies it made in a backup folder that is to stay unfilled.
void TimeSave(benchmark::State& state, const fs::path& parent, Copies copies,
              int classes = kClasses) {
    if (!fs::is_directory(parent)) {
        state.SkipWithError(("no folder " + parent.string()).c_str());
        return;
    }
    Prepared& prepared = PreparedSchool(parent, classes, copies);
    const data::SchoolFolder folder(prepared.place->path());
    School& school = prepared.school;
    const std::string registryPath = folder.PathOf(data::kRegistryFile);
    const fs::path backups = prepared.place->path() / data::kBackupFolder;
    const auto copiesBefore = std::distance(fs::directory_iterator(backups), {});
    const std::map<std::string, std::string> newestBefore = NewestCopies(folder);
    data::SetMakingBackups(copies != Copies::Off);
    bool copiedEverySave = true;
    for (auto _ : state) {
        Save(folder, school);
        state.PauseTiming();
        fs::resize_file(registryPath, school.registry.size());
        if (copies == Copies::Filling) {
            // Every save copies each of its files once.
            const std::vector<data::Backup> made = data::ListBackups(folder);
            copiedEverySave = copiedEverySave && made.size() == kSavedFiles.size();
            for (const data::Backup& backup : made) fs::remove(backups / backup.name);
        }
        state.ResumeTiming();
    }
    data::SetMakingBackups(true);
    // The save kept the backup folder at its size; with copies kept, the newest copy of each
    // file is one made now, and the class file's holds the week saved before the last save.
    const auto copiesAfter = std::distance(fs::directory_iterator(backups), {});
    if (copiesAfter != copiesBefore) state.SkipWithError("the backup folder changed its size");
    if (!copiedEverySave) state.SkipWithError("a save did not copy each of its files");
    if (copies == Copies::Filling) return;
    const std::map<std::string, std::string> newest = NewestCopies(folder);
    for (const std::string& file : kSavedFiles) {
        if ((copies == Copies::Kept) != (newest.at(file) != newestBefore.at(file))) {
            state.SkipWithError(("copies of " + file + " made or not as asked").c_str());
            return;
        }
    }
    if (copies == Copies::Off) return;
    const std::optional<data::Backup> classCopy = data::CopyNamed(newest.at(kSavedFiles[1]));
    if (!classCopy || data::ReadBackup(folder, *classCopy) !=
                          data::ClassFileBytes(school.weeks[static_cast<size_t>(school.next)])) {
        state.SkipWithError("the class file's copy does not hold the week before the save");
    }
}

const fs::path kDisk = fs::temp_directory_path();
const fs::path kMemory = "/dev/shm";

void SaveWithCopies(benchmark::State& state) { TimeSave(state, kDisk, Copies::Kept); }
void SaveWithoutCopies(benchmark::State& state) { TimeSave(state, kDisk, Copies::Off); }
void SaveWithCopiesManyClasses(benchmark::State& state) {
    TimeSave(state, kDisk, Copies::Kept, kManyClasses);
}
void SaveWithCopiesNotFull(benchmark::State& state) { TimeSave(state, kDisk, Copies::Filling); }
void SaveWithCopiesInMemory(benchmark::State& state) { TimeSave(state, kMemory, Copies::Kept); }
void SaveWithoutCopiesInMemory(benchmark::State& state) { TimeSave(state, kMemory, Copies::Off); }

BENCHMARK(SaveWithCopies)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveWithoutCopies)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveWithCopiesManyClasses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveWithCopiesNotFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveWithCopiesInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SaveWithoutCopiesInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return bench::RunAndPrint(
        "The editor's save: bell file, class file, registry entry and its history entry, in a "
        "school of 40 classes with 20 copies of each file (floor: the same save without copies)",
        {
            {"save with copies, on the disk", "SaveWithCopies/real_time",
             "SaveWithoutCopies/real_time", 3.0},
            {"  the same at 1,000 classes (20,060 copies; floor: with copies at 40)",
             "SaveWithCopiesManyClasses/real_time", "SaveWithCopies/real_time", 10.0},
            {"  the same before twenty copies are kept", "SaveWithCopiesNotFull/real_time",
             "SaveWithoutCopies/real_time", 0},
            {"  the same in memory (/dev/shm, no disk)", "SaveWithCopiesInMemory/real_time",
             "SaveWithoutCopiesInMemory/real_time", 0},
        });
}
