// The pages for the school's site beside their floor: publishing a school of 100 and of 1,000
// classes with teachers and rooms (the school read, every page made, written aside and put in
// place over the earlier publication) against the same bytes written with plain std::ofstream
// into a folder aside and renamed into place, and the tenfold step at most eleven times the one
// before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QString>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/school_files.h"
#include "data/school_folder.h"
#include "data/text_codec.h"
#include "output/school_pages.h"
#include "output/web_folder.h"
#include "output/web_pages.h"
#include "tests/support/temp_folder.h"
#include "week/whole_school.h"

namespace {

const QDate kMade(2025, 9, 1);

// The school of full weeks, each class's lessons taught by one of 60 teachers per 100 classes
// and each class in a room of its own.
void WriteSchool(const testing_support::TempFolder& folder, int classes) {
    bench::WriteFullWeekSchool(folder, classes);
    const week::WholeSchool school = week::ReadWholeSchool(data::SchoolFolder(folder.path()));
    const int teachers = std::max(1, classes * 6 / 10);
    std::string teacherLines;
    std::string roomLines;
    for (size_t c = 0; c < school.sheets.size(); ++c) {
        const week::ClassSheet& sheet = school.sheets[c];
        std::set<std::string> lessons;
        for (const week::SheetDay& day : sheet.days)
            for (const week::SheetLesson& lesson : day.lessons)
                if (!lesson.name.empty()) lessons.insert(lesson.name);
        int k = 0;
        for (const std::string& lesson : lessons) {
            teacherLines += sheet.className + "," + lesson + ",Учитель " +
                            std::to_string(1 + (static_cast<int>(c) * 7 + k++) % teachers) +
                            " А. А.\r\n";
        }
        roomLines += "класс," + sheet.className + "," + std::to_string(100 + c) + "\r\n";
    }
    folder.Write(data::kTeacherFile, data::EncodeCp1251(teacherLines).value());
    folder.Write(data::kRoomFile, data::EncodeCp1251(roomLines).value());
}

// Publishing as the command line does it, over the publication of the run before.
void Publish(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    const QString site = QString::fromStdString(folder.PathOf("sajt"));
    size_t files = 0;
    for (auto _ : state) {
        const std::vector<output::WebFile> pages =
            output::WebPages(output::ReadSchoolToHandOut(school), {}, kMade);
        files = static_cast<size_t>(output::PublishWebPages(school, site, pages));
    }
    state.counters["files"] = static_cast<double>(files);
}

// The floor: the same bytes, made beforehand, written with std::ofstream into a folder aside
// and renamed into place over the run before's.
void PublishFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const std::vector<output::WebFile> pages =
        output::WebPages(output::ReadSchoolToHandOut(data::SchoolFolder(folder.path())), {}, kMade);
    const std::filesystem::path site = folder.PathOf("floor");
    std::filesystem::create_directories(site);
    for (auto _ : state) {
        const std::filesystem::path aside = site / ".aside";
        std::filesystem::create_directory(aside);
        for (const output::WebFile& page : pages) {
            std::ofstream out(aside / page.name, std::ios::binary);
            out.write(page.bytes.data(), static_cast<std::streamsize>(page.bytes.size()));
            if (!out) {
                state.SkipWithError("the floor cannot write its file");
                return;
            }
        }
        for (const output::WebFile& page : pages)
            std::filesystem::rename(aside / page.name, site / page.name);
        std::filesystem::remove(aside);
    }
}

BENCHMARK(Publish)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PublishFloor)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    const std::vector<bench::Figure> figures = {
        {"pages for the site, 100 classes", "Publish/100/real_time", "PublishFloor/100/real_time",
         1.5},
        {"pages for the site, 1,000 classes with teachers and rooms", "Publish/1000/real_time",
         "PublishFloor/1000/real_time", 1.5},
        {"pages for the site, 1,000 classes against 100", "Publish/1000/real_time",
         "Publish/100/real_time", 11},
    };
    return bench::RunAndPrint(
        "The pages for the school's site (floor: the same bytes written with std::ofstream aside "
        "and put in place; a tenfold step at most 11 times the one before)",
        figures);
}
