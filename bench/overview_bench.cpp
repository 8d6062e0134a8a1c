// The whole school at a glance beside the toolkit's floors, at 10, 100 and 1,000 classes: the
// overview window opened to its first paint against a plain table view over a model holding the
// same strings read with std::getline; the check against reading the same class files alone;
// the overview's PDF against the same strings drawn on QPdfWriter in one pass. Each tenfold step
// may cost at most eleven times the step before.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <vector>

#include "bench/bench_support.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/school_folder.h"
#include "data/teacher_file.h"
#include "output/overview_pages.h"
#include "output/page_fonts.h"
#include "output/school_pages.h"
#include "tests/support/temp_folder.h"
#include "ui/support/app_context.h"
#include "ui/support/overview_model.h"
#include "ui/windows/overview_window.h"
#include "week/school_check.h"
#include "week/school_grid.h"
#include "week/whole_school.h"

namespace {

const QDate kPrinted(2025, 9, 1);

// A school of `classes` full weeks, with the bell times their start times are among, and the
// windows' colours.
void WriteSchool(const testing_support::TempFolder& folder, int classes) {
    bench::WriteFullWeekSchool(folder, classes);
    folder.Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

// Tells when a widget has been painted.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the window and turns the event loop until the view's cells have been painted.
bool ShowToFirstPaint(QWidget* window, QTableView* view) {
    PaintWatch watch(view->viewport());
    window->show();
    for (int turn = 0; turn < 1000 && !watch.painted; ++turn)
        QApplication::processEvents(QEventLoop::AllEvents);
    return watch.painted;
}

// "Сводное расписание…" as the main window opens it: the registry, the bell file and every
// class file read, the school checked, the window built, coloured and shown to its first paint.
void OverviewFirstPaint(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    ui::AppContext context;
    context.folder = data::SchoolFolder(folder.path());
    for (auto _ : state) {
        auto* window = new ui::OverviewWindow(context);
        if (!window->Refresh() || window->model().columnCount() != classes) {
            state.SkipWithError("the overview did not read the school");
            delete window;
            return;
        }
        auto* view = window->findChild<QTableView*>(QStringLiteral("overviewGrid"));
        if (!ShowToFirstPaint(window, view)) state.SkipWithError("the overview was not painted");
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The floor's model: the cells' strings, held as they are.
class PlainModel : public QAbstractTableModel {
  public:
    PlainModel(std::vector<QString> headings, std::vector<std::vector<QString>> columns)
        : headings_(std::move(headings)), columns_(std::move(columns)) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override {
        return week::kGridRowsPerDay * data::kDays;
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override {
        return static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return columns_[static_cast<size_t>(index.column())][static_cast<size_t>(index.row())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) return headings_[static_cast<size_t>(section)];
        return QString::number(section % week::kGridRowsPerDay);
    }

  private:
    std::vector<QString> headings_;
    std::vector<std::vector<QString>> columns_;
};

// The floor: the registry and each class file read with std::getline, each day's lesson lines
// put in the rows of a plain model, and a plain table view over it shown to its first paint.
void OverviewFirstPaintFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    for (auto _ : state) {
        std::vector<QString> headings;
        std::vector<std::vector<QString>> columns;
        for (const std::string& name : bench::ReadLinesFloor(folder.PathOf(data::kRegistryFile))) {
            if (name.empty()) continue;
            headings.push_back(QString::fromStdString(name));
            const std::vector<std::string> lines =
                bench::ReadLinesFloor(folder.PathOf(data::ClassFileName(name)));
            std::vector<QString> cells(week::kGridRowsPerDay * data::kDays);
            // Each day: its start time, its count and eight lessons.
            for (size_t day = 0; day < data::kDays; ++day) {
                for (size_t row = 0; row < data::kLessonsPerDay; ++row) {
                    const size_t line = day * 10 + 2 + row;
                    if (line < lines.size())
                        cells[day * week::kGridRowsPerDay + 1 + row] =
                            QString::fromStdString(lines[line]);
                }
            }
            columns.push_back(std::move(cells));
        }
        if (static_cast<int>(columns.size()) != classes) {
            state.SkipWithError("the floor did not read the school");
            return;
        }
        auto* view = new QTableView;
        PlainModel model(std::move(headings), std::move(columns));
        view->setModel(&model);
        view->resize(1000, 640);
        if (!ShowToFirstPaint(view, view)) state.SkipWithError("the floor was not painted");
        state.PauseTiming();
        delete view;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The check as the command line runs it: the school read, every class checked, the report made.
void Check(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    for (auto _ : state) {
        const week::SchoolCheck check =
            week::CheckSchool(week::ReadWholeSchool(school), bench::CheckOptions());
        benchmark::DoNotOptimize(week::CheckReport(check));
        // Every class of the bench's school has too many lessons a week: the last one too.
        if (check.findings.empty() ||
            check.findings.back().className != bench::ClassName(classes - 1)) {
            state.SkipWithError("the check did not read the school");
            return;
        }
    }
}

// The floor: the same files read alone, by the program's own readers: the registry, the bell
// file and the teachers file (absent here, but looked for), which the check cannot go without,
// and every class file.
void CheckFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    for (auto _ : state) {
        const std::vector<std::string> registry = data::ReadRegistry(school);
        data::BellTimes bells;
        data::ReadBellFile(school, bells);
        benchmark::DoNotOptimize(data::ReadTeacherFile(school));
        for (const std::string& name : registry) {
            if (!name.empty())
                benchmark::DoNotOptimize(data::ReadClassFile(school, data::ClassFileName(name)));
        }
    }
}

// The overview's PDF as the command line writes it: the school read, the grid laid out on its
// pages, drawn and written to the file.
void OverviewPdf(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    const QString pdf = QString::fromStdString(folder.PathOf("overview.pdf"));
    for (auto _ : state) {
        week::WholeSchool pages = output::ReadSchoolToHandOut(school);
        if (output::WriteOverviewPdf(school, pdf, pages.sheets, {}, kPrinted) == 0) {
            state.SkipWithError("the overview's PDF was not written");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

// The floor: every string of the overview's pages (the class names, the days, the lesson
// numbers once a column group, the cells with their bell times), read beforehand, drawn in one
// pass on the toolkit's PDF writer, eleven columns to a page and two pages of days a column
// group, into a plain file.
void OverviewPdfFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const std::vector<week::ClassSheet> sheets =
        output::ReadSchoolToHandOut(data::SchoolFolder(folder.path())).sheets;
    const QString pdf = QString::fromStdString(folder.PathOf("floor.pdf"));
    QFont regular = output::SansSerif(8.25);
    regular.setPointSizeF(8);
    QFont bold = output::SansSerif(8.25, true);
    bold.setPointSizeF(9);
    constexpr int kColumns = 11;
    std::vector<QString> names;
    std::vector<std::vector<QString>> cells;
    for (const week::ClassSheet& sheet : sheets) {
        names.push_back(QString::fromStdString(sheet.className));
        std::vector<QString> column;
        for (const week::GridRow& row : week::GridRows(0))
            column.push_back(QString::fromStdString(week::GridCellText(sheet, row, true)));
        cells.push_back(std::move(column));
    }
    for (auto _ : state) {
        bench::FloorPdf floor(pdf);
        if (!floor.opened()) {
            state.SkipWithError("the floor cannot write its file");
            return;
        }
        QPdfWriter& writer = floor.writer();
        QPainter painter(&writer);
        const double columnWidth = writer.width() / (kColumns + 0.5);
        const double step = writer.height() / 32.0;
        bool first = true;
        for (size_t group = 0; group < sheets.size(); group += kColumns) {
            const size_t end = std::min(sheets.size(), group + kColumns);
            for (int half = 0; half < 2; ++half) {
                if (!first) writer.newPage();
                first = false;
                painter.setFont(bold);
                for (size_t c = group; c < end; ++c)
                    painter.drawText(QPointF(columnWidth * (0.5 + double(c - group)), step),
                                     names[c]);
                int line = 2;
                for (int r = half * 27; r < half * 27 + 27; ++r, ++line) {
                    const bool heading = r % week::kGridRowsPerDay == 0;
                    painter.setFont(heading ? bold : regular);
                    painter.drawText(QPointF(0, step * line),
                                     heading ? QString::fromStdString(
                                                   data::DayName(r / week::kGridRowsPerDay + 1))
                                             : QString::number(r % week::kGridRowsPerDay));
                    if (heading) continue;
                    for (size_t c = group; c < end; ++c)
                        painter.drawText(
                            QPointF(columnWidth * (0.5 + double(c - group)), step * line),
                            cells[c][static_cast<size_t>(r)]);
                }
            }
        }
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(QFile(pdf).size());
}

#define RASP_SIZES ->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(OverviewFirstPaint) RASP_SIZES;
BENCHMARK(OverviewFirstPaintFloor) RASP_SIZES;
BENCHMARK(Check) RASP_SIZES;
BENCHMARK(CheckFloor) RASP_SIZES;
BENCHMARK(OverviewPdf) RASP_SIZES;
BENCHMARK(OverviewPdfFloor) RASP_SIZES;
#undef RASP_SIZES

// The figures of one benchmark against its floor at each size, and its tenfold steps against
// the step's most.
std::vector<bench::Figure> FiguresOf(const std::string& label, const std::string& name,
                                     const std::string& floor, double goal) {
    std::vector<bench::Figure> figures;
    const char* sizes[] = {"10", "100", "1000"};
    for (const char* size : sizes) {
        figures.push_back({label + ", " + size + " classes", name + "/" + size + "/real_time",
                           floor + "/" + size + "/real_time", goal});
    }
    figures.push_back(
        {label + ", 100 classes against 10", name + "/100/real_time", name + "/10/real_time", 11});
    figures.push_back({label + ", 1,000 classes against 100", name + "/1000/real_time",
                       name + "/100/real_time", 11});
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    std::vector<bench::Figure> figures = FiguresOf(
        "overview to its first paint", "OverviewFirstPaint", "OverviewFirstPaintFloor", 1.5);
    for (const auto& f : FiguresOf("check", "Check", "CheckFloor", 1.3)) figures.push_back(f);
    for (const auto& f : FiguresOf("overview PDF", "OverviewPdf", "OverviewPdfFloor", 1.5))
        figures.push_back(f);
    return bench::RunAndPrint(
        "The whole school at a glance (floors: a plain table view over the strings read with "
        "std::getline; the class files read alone; the strings drawn on QPdfWriter in one pass; "
        "a tenfold step at most 11 times the one before)",
        figures);
}
