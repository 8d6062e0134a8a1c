// The main window's refresh on activation beside the toolkit's floor: the same registry read and
// a plain combo box filled with the same texts in one call.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include "bench/bench_support.h"
#include "data/class_files.h"
#include "data/school_folder.h"
#include "tests/support/temp_folder.h"
#include "ui/support/app_context.h"
#include "ui/windows/main_window.h"

namespace {

// The registry of `names` classes, the last class's week and the colour file, as the main
// window finds them in its school folder.
void WriteSchool(const testing_support::TempFolder& folder, int names) {
    folder.Write(data::kRegistryFile, bench::RegistryBytes(names));
    folder.Write(data::ClassFileName(bench::ClassName(names - 1)), bench::FullWeekBytes());
    folder.Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

// Activation of the shown main window: the class list refilled from the registry, the last
// class's week laid out, the colour file read.
void Refresh(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int names = static_cast<int>(state.range(0));
    WriteSchool(folder, names);
    ui::AppContext context;
    context.folder = data::SchoolFolder(folder.path());
    ui::MainWindow window(context);
    window.Start();
    QApplication::processEvents();
    const auto* classList = window.findChild<QComboBox*>(QStringLiteral("classList"));
    // The registry's empty lines are not listed, and the list's choice is the class shown, the
    // registry's last.
    if (!classList || classList->count() != names || classList->currentIndex() != names - 1 ||
        window.week().LessonLine(week::kLessonLines - 1).empty()) {
        state.SkipWithError("the main window did not show the registry");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(window.Refresh());
    QApplication::processEvents();
}
BENCHMARK(Refresh)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same file read with the standard library and its lines but the empty ones, as
// the main window lists them, handed to a plain combo box on a shown window in one addItems call,
// and the last one chosen, as the main window chooses the class it shows.
void RefreshFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int names = static_cast<int>(state.range(0));
    WriteSchool(folder, names);
    const std::string registry = folder.PathOf(data::kRegistryFile);
    QWidget window;
    window.resize(740, 351);
    auto* combo = new QComboBox(&window);
    combo->setGeometry(616, 120, 113, 21);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        combo->clear();
        const std::vector<std::string> lines = bench::ReadLinesFloor(registry);
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) {
            if (!line.empty()) texts.append(QString::fromStdString(line));
        }
        combo->addItems(texts);
        combo->setCurrentIndex(combo->count() - 1);
    }
    if (combo->count() != names || combo->currentIndex() != names - 1)
        state.SkipWithError("the floor did not fill the list");
    QApplication::processEvents();
}
BENCHMARK(RefreshFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    return bench::RunAndPrint(
        "Main window refresh (time per refresh; floor: the registry read with std::getline and "
        "a plain QComboBox filled by one addItems)",
        {
            {"refresh, 1,000 classes", "Refresh/1000/real_time", "RefreshFloor/1000/real_time",
             1.5},
            {"refresh, 10,000 classes", "Refresh/10000/real_time", "RefreshFloor/10000/real_time",
             1.5},
            {"refresh, 100,000 classes", "Refresh/100000/real_time",
             "RefreshFloor/100000/real_time", 1.5},
        },
        {
            {"refresh, 1,000 classes", "Refresh/1000/real_time", 1000},
            {"refresh, 10,000 classes", "Refresh/10000/real_time", 10000},
            {"refresh, 100,000 classes", "Refresh/100000/real_time", 100000},
            {"floor, 1,000 classes", "RefreshFloor/1000/real_time", 1000},
            {"floor, 10,000 classes", "RefreshFloor/10000/real_time", 10000},
            {"floor, 100,000 classes", "RefreshFloor/100000/real_time", 100000},
        });
}
