// The whole school to PDF beside the toolkit's floor: the same strings drawn with a painter on
// the toolkit's PDF writer in one pass, at 10, 100 and 1,000 classes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include "bench/bench_support.h"
#include "data/class_files.h"
#include "data/school_folder.h"
#include "output/pdf_file.h"
#include "output/school_pages.h"
#include "tests/support/temp_folder.h"
#include "ui/support/look.h"

namespace {

const QDate kPrinted(2025, 9, 1);

// The export as the menu and the command line run it: the registry, the bell file and every
// class file read, and every page drawn and written to the PDF file.
void WholeSchoolPdf(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    bench::WriteFullWeekSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    const QString pdf = QString::fromStdString(folder.PathOf("school.pdf"));
    for (auto _ : state) {
        week::WholeSchool pages = output::ReadSchoolToHandOut(school);
        if (!pages.missing.empty() || static_cast<int>(pages.sheets.size()) != classes) {
            state.SkipWithError("the school was not read whole");
            return;
        }
        output::WritePdf(school, pdf, pages.sheets, kPrinted);
    }
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

// Every string a page shows, in the order the page draws them, with whether it is set in bold.
struct PageStrings {
    std::vector<std::pair<QString, bool>> strings;
};

std::vector<PageStrings> StringsOf(const std::vector<week::ClassSheet>& sheets) {
    std::vector<PageStrings> pages;
    const QString date = QStringLiteral("Дата печати: %1").arg(kPrinted.toString("dd.MM.yyyy"));
    for (const week::ClassSheet& sheet : sheets) {
        PageStrings page;
        auto add = [&](std::string_view text, bool bold) {
            if (!text.empty())
                page.strings.emplace_back(
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), bold);
        };
        add(sheet.title, true);
        add(sheet.className, true);
        page.strings.emplace_back(date, false);
        for (const week::SheetDay& day : sheet.days) {
            add(day.caption, true);
            add("начало в " + day.startTime, false);
            if (day.lessonCount == 0) continue;
            for (int row = 1; row <= data::kLessonsPerDay; ++row) {
                add(std::to_string(row) + ".", false);
                if (row > day.lessonCount) continue;
                add(day.lessons[static_cast<size_t>(row - 1)].bell, false);
                add(day.lessons[static_cast<size_t>(row - 1)].name, false);
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// The floor: the same strings, read beforehand, drawn in one pass on the toolkit's PDF writer
// with the same two faces, each at a place of its own, one page per class, into a plain file.
void WholeSchoolPdfFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    bench::WriteFullWeekSchool(folder, classes);
    const std::vector<PageStrings> pages =
        StringsOf(output::ReadSchoolToHandOut(data::SchoolFolder(folder.path())).sheets);
    const QString pdf = QString::fromStdString(folder.PathOf("floor.pdf"));
    QFont regular = ui::SansSerif(8.25);
    regular.setPointSizeF(12);
    QFont bold = ui::SansSerif(8.25, true);
    bold.setPointSizeF(13);
    for (auto _ : state) {
        bench::FloorPdf floor(pdf);
        if (!floor.opened()) {
            state.SkipWithError("the floor cannot write its file");
            return;
        }
        QPdfWriter& writer = floor.writer();
        QPainter painter(&writer);
        const int step = writer.height() / 60;
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            int i = 0;
            for (const auto& [text, isBold] : pages[p].strings) {
                painter.setFont(isBold ? bold : regular);
                painter.drawText(QPointF((i / 58) * writer.width() / 3.0, (i % 58 + 1) * step),
                                 text);
                ++i;
            }
        }
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

BENCHMARK(WholeSchoolPdf)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WholeSchoolPdfFloor)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    return bench::RunAndPrint(
        "Whole school to PDF (time per export: the school read and every page drawn and written; "
        "floor: the same strings drawn with a painter on QPdfWriter in one pass)",
        {
            {"whole school, 10 classes", "WholeSchoolPdf/10/real_time",
             "WholeSchoolPdfFloor/10/real_time", 1.5},
            {"whole school, 100 classes", "WholeSchoolPdf/100/real_time",
             "WholeSchoolPdfFloor/100/real_time", 1.5},
            {"whole school, 1,000 classes", "WholeSchoolPdf/1000/real_time",
             "WholeSchoolPdfFloor/1000/real_time", 1.5},
        },
        {
            {"export, 10 classes", "WholeSchoolPdf/10/real_time", 10},
            {"export, 100 classes", "WholeSchoolPdf/100/real_time", 100},
            {"export, 1,000 classes", "WholeSchoolPdf/1000/real_time", 1000},
            {"floor, 10 classes", "WholeSchoolPdfFloor/10/real_time", 10},
            {"floor, 100 classes", "WholeSchoolPdfFloor/100/real_time", 100},
            {"floor, 1,000 classes", "WholeSchoolPdfFloor/1000/real_time", 1000},
        });
}
