// The teachers beside the toolkit's floors: the check with teachers at 100 classes and 60
// teachers and at 1,000 classes and 600 teachers against reading the same files alone (the
// tenfold step at most eleven times the one before), and the teachers' PDF at 600 teachers
// against the same strings drawn on QPdfWriter in one pass.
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
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/school_pages.h"
#include "output/teacher_pages.h"
#include "tests/support/temp_folder.h"
#include "week/school_check.h"
#include "week/whole_school.h"

namespace {

const QDate kPrinted(2025, 9, 1);

void WriteSchool(const testing_support::TempFolder& folder, int classes) {
    bench::WriteTeacherSchool(folder, classes);
}

// The check as the command line runs it: the school and its teachers read, every class checked
// with its teachers, the report made.
void TeacherCheck(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    size_t findings = 0;
    for (auto _ : state) {
        const week::SchoolCheck check =
            week::CheckSchool(week::ReadWholeSchool(school), bench::CheckOptions());
        benchmark::DoNotOptimize(week::CheckReport(check));
        findings = check.findings.size();
    }
    // The school read is the one of the bench, with its teachers.
    const week::WholeSchool read = week::ReadWholeSchool(school);
    if (!read.teachers || static_cast<int>(read.sheets.size()) != classes || findings == 0) {
        state.SkipWithError("the check did not read the school and its teachers");
        return;
    }
    state.counters["findings"] = static_cast<double>(findings);
}

// The norms alone over the pages the windows make of the same files (the teachers file read
// too), to show what the teachers add.
void NormsCheck(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    for (auto _ : state) {
        const week::WholeSchool read = week::ReadWholeSchool(school);
        benchmark::DoNotOptimize(
            week::CheckReport(week::CheckSchool(read.sheets, read.bells, bench::CheckOptions())));
    }
}

// The floor: the same files read alone by the program's own readers: the registry, the bell
// file, every class file and the teachers file.
void TeacherCheckFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    for (auto _ : state) {
        const std::vector<std::string> registry = data::ReadRegistry(school);
        data::BellTimes bells;
        data::ReadBellFile(school, bells);
        for (const std::string& name : registry) {
            if (!name.empty())
                benchmark::DoNotOptimize(data::ReadClassFile(school, data::ClassFileName(name)));
        }
        benchmark::DoNotOptimize(data::ReadTeacherFile(school));
    }
}

// The teachers' PDF as the command line writes it: the school and its teachers read, every
// teacher's week made, drawn and written to the file.
void TeachersPdf(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    const QString pdf = QString::fromStdString(folder.PathOf("teachers.pdf"));
    size_t pages = 0;
    for (auto _ : state) {
        const week::WholeSchool read = output::ReadSchoolToHandOut(school);
        const auto weeks = output::TeacherWeeksOf(read);
        pages = weeks ? weeks->size() : 0;
        if (!weeks || !output::WriteTeacherPdf(school, pdf, *weeks, read.missing, kPrinted)) {
            state.SkipWithError("the teachers' PDF was not written");
            return;
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

// The floor: every string of the teachers' pages (the title, the teacher, the six days' names,
// each lesson's line, the date), gathered beforehand, drawn in one pass on the toolkit's PDF
// writer, in the pages' faces, into a plain file.
void TeachersPdfFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const std::vector<week::TeacherWeek> weeks =
        output::TeacherWeeksOf(output::ReadSchoolToHandOut(data::SchoolFolder(folder.path())))
            .value_or(std::vector<week::TeacherWeek>{});
    const QString pdf = QString::fromStdString(folder.PathOf("floor.pdf"));
    struct Page {
        QString teacher;
        std::vector<std::vector<QString>> days;
    };
    std::vector<Page> pages;
    for (const week::TeacherWeek& week : weeks) {
        Page page{QString::fromStdString(week.teacher), {}};
        for (const auto& day : week.days) {
            std::vector<QString> lines;
            for (const week::TeacherWeekLine& line : day)
                lines.push_back(QString::fromStdString(line.text));
            page.days.push_back(std::move(lines));
        }
        pages.push_back(std::move(page));
    }
    std::vector<QString> dayNames;
    for (int day = 1; day <= data::kDays; ++day)
        dayNames.push_back(QString::fromStdString(data::DayName(day)));
    const QString title = QStringLiteral("Расписание учителя");
    const QString date = QStringLiteral("Дата печати: 01.09.2025");
    QFont titleFont = output::ArialFont(8.25, true);
    titleFont.setPointSizeF(18);
    QFont nameFont = output::ArialFont(8.25, true);
    nameFont.setPointSizeF(26);
    QFont captionFont = output::SansSerif(8.25, true, false, true);
    captionFont.setPointSizeF(13);
    QFont lineFont = output::SansSerif(8.25);
    lineFont.setPointSizeF(12);
    for (auto _ : state) {
        bench::FloorPdf floor(pdf);
        if (!floor.opened()) {
            state.SkipWithError("the floor cannot write its file");
            return;
        }
        QPdfWriter& writer = floor.writer();
        QPainter painter(&writer);
        const double width = writer.width() / 3.0;
        const double step = writer.height() / 40.0;
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            painter.setFont(titleFont);
            painter.drawText(QPointF(0, step), title);
            painter.setFont(nameFont);
            painter.drawText(QPointF(0, step * 3), pages[p].teacher);
            for (int day = 0; day < data::kDays; ++day) {
                const double x = width * (day % 3);
                const double y = step * (5 + 17 * (day / 3));
                painter.setFont(captionFont);
                painter.drawText(QPointF(x, y), dayNames[static_cast<size_t>(day)]);
                painter.setFont(lineFont);
                int line = 1;
                for (const QString& text : pages[p].days[static_cast<size_t>(day)])
                    painter.drawText(QPointF(x, y + step * line++), text);
            }
            painter.setFont(lineFont);
            painter.drawText(QPointF(0, writer.height() - step / 2), date);
        }
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

BENCHMARK(TeacherCheck)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NormsCheck)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TeacherCheckFloor)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TeachersPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TeachersPdfFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    const std::vector<bench::Figure> figures = {
        {"check with teachers, 100 classes, 60 teachers", "TeacherCheck/100/real_time",
         "TeacherCheckFloor/100/real_time", 1.3},
        {"check with teachers, 1,000 classes, 600 teachers", "TeacherCheck/1000/real_time",
         "TeacherCheckFloor/1000/real_time", 1.3},
        {"check with teachers, 1,000 classes against 100", "TeacherCheck/1000/real_time",
         "TeacherCheck/100/real_time", 11},
        {"(the norms alone, over the pages the windows make, 1,000 classes)",
         "NormsCheck/1000/real_time", "TeacherCheckFloor/1000/real_time", 0},
        {"teachers' PDF, 600 teachers", "TeachersPdf/1000/real_time",
         "TeachersPdfFloor/1000/real_time", 1.5},
    };
    return bench::RunAndPrint(
        "The teachers (floors: the same files read alone; the strings drawn on QPdfWriter in one "
        "pass; a tenfold step at most 11 times the one before)",
        figures);
}
