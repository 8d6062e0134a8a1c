// Opening the restore window to its first paint, on a school of 40 classes with 20 copies of
// each file and a history of 1,000 changes, against opening it on the same copies without the
// history, listed one per file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/backups.h"
#include "data/class_files.h"
#include "data/history.h"
#include "tests/support/temp_folder.h"
#include "ui/support/app_context.h"
#include "ui/windows/restore_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClasses = 40;
constexpr int kChanges = 1000;

// The school: the registry, the bell and lesson files, every class's week, and 20 copies of each
// of them, one a day, as a month of saves leaves them; with `history`, 1,000 changes naming
// those copies, a class's copy and the registry's each, as its saves would have: every copy of
// the classes and the registry belongs to a change.
std::unique_ptr<testing_support::TempFolder> MakeSchool(bool history) {
    auto folder = std::make_unique<testing_support::TempFolder>();
    const std::string week = bench::FullWeekBytes();
    folder->Write(data::kRegistryFile, bench::RegistryBytes(kClasses));
    folder->Write(data::kBellFile, "8:00\r\n*\r\n");
    folder->Write(data::kLessonFile, "\xC0\xEB\xE3\xE5\xE1\xF0\xE0\r\n");
    folder->Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
    std::vector<std::string> files = {data::kRegistryFile, data::kBellFile, data::kLessonFile};
    for (int i = 0; i < kClasses; ++i) {
        files.push_back(data::ClassFileName(bench::ClassName(i)));
        folder->Write(files.back(), week);
    }
    fs::create_directory(folder->PathOf(data::kBackupFolder));
    auto stampOf = [](int day) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-11-%02d_15-40-00", day);
        return std::string(stamp);
    };
    // Built in steps: a chain of + draws a false -Wrestrict warning from GCC 12 at -O3.
    auto copyOf = [&](const std::string& file, int day) {
        std::string name = data::ClassNameOfFile(file);
        name += '.';
        name += stampOf(day);
        name += ".txt";
        return name;
    };
    for (int day = 1; day <= data::kBackupsKept; ++day) {
        for (const std::string& file : files) {
            folder->Write(std::string(data::kBackupFolder) + "/" + copyOf(file, day),
                          file == data::kRegistryFile ? bench::RegistryBytes(kClasses) : week);
        }
    }
    if (history) {
        std::string bytes;
        for (int i = 0; i < kChanges; ++i) {
            const int day = i / kClasses % data::kBackupsKept + 1;
            const std::string file = files[3 + static_cast<size_t>(i % kClasses)];
            data::HistoryEntry entry{stampOf(day),
                                     data::WhatClassSaved(data::ClassNameOfFile(file)),
                                     {{file, copyOf(file, day)},
                                      {data::kRegistryFile, copyOf(data::kRegistryFile, day)}}};
            bytes += data::HistoryEntryBytes(entry);
        }
        folder->Write(data::kHistoryFile, bytes);
        if (data::ReadHistory(folder->school()).size() != static_cast<size_t>(kChanges)) {
            throw std::logic_error("the history written is not read back whole");
        }
    }
    return folder;
}

// The window made, shown and painted, then closed; the list is checked to hold the rows.
void Open(benchmark::State& state, bool history) {
    const auto folder = MakeSchool(history);
    ui::AppContext context;
    context.folder = folder->school();
    // With the history, its changes and the copies of the bell and lesson files, which no
    // change names; without it, every copy.
    const int rows =
        history ? kChanges + 2 * data::kBackupsKept : (kClasses + 3) * data::kBackupsKept;
    for (auto _ : state) {
        ui::RestoreWindow window(context);
        window.show();
        window.repaint();
        state.PauseTiming();
        const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("backupList"));
        if (!list || list->topLevelItemCount() != rows) {
            state.SkipWithError("the restore window did not list the changes or copies");
            break;
        }
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void OpenWithHistory(benchmark::State& state) { Open(state, true); }
void OpenWithoutHistory(benchmark::State& state) { Open(state, false); }

BENCHMARK(OpenWithHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenWithoutHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    return bench::RunAndPrint(
        "The restore window opened to its first paint, 40 classes with 20 copies of each file "
        "(floor: the same copies without a history, listed one per file)",
        {
            {"restore window, 1,000 changes", "OpenWithHistory/real_time",
             "OpenWithoutHistory/real_time", 1.5},
        });
}
