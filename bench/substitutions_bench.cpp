// The substitutions beside their floors: the substitutions window opened with five teachers
// absent at 1,000 classes and 600 teachers against the check with teachers on the same school,
// and the day's sheet to PDF against the same files read by the program's readers and the
// sheet's strings drawn on QPdfWriter in one pass.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/school_files.h"
#include "data/school_folder.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/substitution_pages.h"
#include "tests/support/temp_folder.h"
#include "ui/support/app_context.h"
#include "ui/windows/substitutions_window.h"
#include "week/school_check.h"
#include "week/substitutions.h"
#include "week/whole_school.h"

namespace {

const QDate kPrinted(2025, 9, 1);
// A Monday.
const data::Date kDay{2027, 1, 11};
constexpr int kAbsent = 5;

// The school of the teachers' benchmark, and five of its teachers absent on kDay, each of their
// lessons taken by the first teacher suggested (cancelled when none is free).
void WriteSchool(const testing_support::TempFolder& folder, int classes) {
    bench::WriteTeacherSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    const week::SchoolDay day = week::ReadSchoolDay(school, kDay);
    week::DateEntries entries;
    for (int t = 1; t <= kAbsent; ++t)
        entries.absences.push_back({kDay, "Учитель " + std::to_string(t) + " А. А.", "болезнь"});
    for (const data::Absence& absence : entries.absences) {
        for (const week::DayLesson* lesson : week::LessonsOfTeacher(day, absence.teacher)) {
            const auto suggested = week::Suggest(day, *lesson, entries, week::kLessonMinutes, {});
            entries.substitutions.push_back(
                {kDay, lesson->className, lesson->lesson, absence.teacher,
                 suggested.empty() ? std::string() : suggested.front().teacher, "", ""});
        }
    }
    data::SubstitutionFile file;
    data::ReplaceDate(file, kDay, entries.absences, entries.substitutions);
    folder.Write(data::kSubstitutionFile,
                 data::SubstitutionFileBytes(file, week::ReadWholeSchool(school).classes));
}

// The window as the menu opens it: the school read, the date's lessons of the absent teachers
// and the first one's suggestions shown.
void WindowOpen(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    ui::AppContext context;
    context.folder = data::SchoolFolder(folder.path());
    size_t lessons = 0;
    for (auto _ : state) {
        auto* window = new ui::SubstitutionsWindow(context, QDate(kDay.year, kDay.month, kDay.day));
        if (!window->Loaded()) {
            state.SkipWithError("the window did not read the school");
            delete window;
            return;
        }
        window->show();
        QApplication::processEvents();
        lessons = window->Sheet().lines.size();
        delete window;
    }
    if (lessons == 0) state.SkipWithError("the window showed no lessons of the absent");
    state.counters["lessons"] = static_cast<double>(lessons);
}

// The check with teachers as the command line runs it, on the same school.
void TeacherCheck(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    for (auto _ : state) {
        const week::SchoolCheck check = week::CheckSchool(week::ReadWholeSchool(school));
        benchmark::DoNotOptimize(week::CheckReport(check));
    }
}

// The day's sheet as the command line writes it: the school and the substitutions read, the
// sheet made, drawn and written.
void DaySheetPdf(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    const QString pdf = QString::fromStdString(folder.PathOf("day.pdf"));
    size_t lines = 0;
    for (auto _ : state) {
        const week::DaySheet sheet = output::ReadDaySheet(school, kDay);
        lines = sheet.lines.size();
        if (!output::WriteDaySheetPdf(school, pdf, sheet, kPrinted)) {
            state.SkipWithError("the day's sheet was not written");
            return;
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

// The floor: the same files read by the program's readers (the registry, the bell file, every
// class file, the teachers file and the substitutions file), and the sheet's strings, gathered
// beforehand, drawn in one pass on the toolkit's PDF writer into a plain file.
void DaySheetFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    const output::TableDocument document =
        output::DaySheetDocument(output::ReadDaySheet(school, kDay));
    const QString pdf = QString::fromStdString(folder.PathOf("floor.pdf"));
    QFont titleFont = output::ArialFont(8.25, true);
    titleFont.setPointSizeF(16);
    QFont cellFont = output::SansSerif(8.25);
    cellFont.setPointSizeF(10);
    for (auto _ : state) {
        const std::vector<std::string> registry = data::ReadRegistry(school);
        data::BellTimes bells;
        data::ReadBellFile(school, bells);
        for (const std::string& name : registry) {
            if (!name.empty())
                benchmark::DoNotOptimize(data::ReadClassFile(school, data::ClassFileName(name)));
        }
        benchmark::DoNotOptimize(data::ReadTeacherFile(school));
        benchmark::DoNotOptimize(data::ReadSubstitutionFile(school));
        bench::FloorPdf floor(pdf);
        if (!floor.opened()) {
            state.SkipWithError("the floor cannot write its file");
            return;
        }
        QPdfWriter& writer = floor.writer();
        QPainter painter(&writer);
        const double step = writer.height() / 60.0;
        const double column = writer.width() / 6.0;
        painter.setFont(titleFont);
        painter.drawText(QPointF(0, step), document.title);
        painter.setFont(cellFont);
        double y = step * 2;
        for (const QString& line : document.above) painter.drawText(QPointF(0, y += step), line);
        for (const QStringList& row : document.rows) {
            y += step;
            for (int c = 0; c < row.size(); ++c) painter.drawText(QPointF(column * c, y), row[c]);
        }
        painter.end();
    }
}

BENCHMARK(WindowOpen)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TeacherCheck)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DaySheetPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DaySheetFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    const std::vector<bench::Figure> figures = {
        {"substitutions window, 5 absent, 1,000 classes, 600 teachers", "WindowOpen/1000/real_time",
         "TeacherCheck/1000/real_time", 1.5},
        {"the day's sheet to PDF, 1,000 classes", "DaySheetPdf/1000/real_time",
         "DaySheetFloor/1000/real_time", 1.5},
    };
    return bench::RunAndPrint(
        "The substitutions (floors: the check with teachers on the same school; the same files "
        "read alone and the sheet's strings drawn on QPdfWriter in one pass)",
        figures);
}
