// What the benchmarks share: the files they read, the standard-library floor they are measured
// against, the table that sets each figure beside its floor, and the toolkit set up for the
// benchmarks that make windows or pages.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "week/school_check.h"

class QApplication;
class QFile;
class QPdfWriter;
class QString;

namespace testing_support {
class TempFolder;
}

namespace bench {

// The day the benchmarks check for, the same on every run: January, with both documents in force.
inline week::CheckOptions CheckOptions() {
    week::CheckOptions options;
    options.date = {2027, 1, 15};
    return options;
}

// The toolkit as the window and page benchmarks run it: headless unless a platform is named in
// QT_QPA_PLATFORM, the headless platform's notices (no raising of windows, no runtime folder)
// left out of the output, the program's look, and a message box or an end of the program that
// nobody would see turned into a line on standard error and an exit. `argc` must outlive the
// application returned.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

// The PDF a page floor draws on: the file opened anew and the toolkit's PDF writer on it, set to
// the program's pages: A4 landscape, 12 mm margins, 600 dots an inch.
class FloorPdf {
  public:
    explicit FloorPdf(const QString& path);
    ~FloorPdf();
    FloorPdf(const FloorPdf&) = delete;
    FloorPdf& operator=(const FloorPdf&) = delete;

    // Whether the file could be opened; the writer is there only then.
    bool opened() const { return writer_ != nullptr; }
    QPdfWriter& writer() { return *writer_; }

  private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

// The name of the i-th class appended, in UTF-8.
std::string ClassName(int i);
// The bytes of a registry that `names` appends have made: each append writes CR LF, the name and
// CR LF, so the file holds an empty entry before every name. Names are short class names such as
// "10В-4711" (see ClassName) in Windows-1251.
std::string RegistryBytes(int names);
// The bytes of a full class file: six days, each with a start time, " 8" and eight lessons.
std::string FullWeekBytes();
// The bytes of a bell file of two shifts of eight lessons, 8:30 and 13:30 first, that the
// benchmarks' weeks start among.
extern const char kTwoShiftBellBytes[];
// A school of `classes` full weeks (FullWeekBytes), each named ClassName(i) and appended to the
// registry, with the bell times of kTwoShiftBellBytes.
void WriteFullWeekSchool(const testing_support::TempFolder& folder, int classes);

// The school of the teachers' benchmarks: `classes` classes, half in each shift, five lessons a
// day of ten names, and a teachers file of 6 teachers to every 10 classes (30 or 60 lessons a
// week each, none in two classes at once).
void WriteTeacherSchool(const testing_support::TempFolder& folder, int classes);

// The floor for reading a list file: std::ifstream and std::getline, the CR of each line
// dropped and every byte turned into UTF-8 through a 256-entry table filled once beforehand.
std::vector<std::string> ReadLinesFloor(const std::string& fileName);
// The same without the conversion: the lines' bytes as they stand in the file.
std::vector<std::string> ReadByteLinesFloor(const std::string& fileName);

// One figure of the table: a benchmark set beside its floor, with the most the ratio may be
// (0 when there is no goal).
struct Figure {
    std::string label;
    std::string measured;  // benchmark names as reported, e.g. "ReadRegistry/100000/real_time"
    std::string floor;
    double goal = 0;
};

// A benchmark whose time is also shown divided by how many items it handled.
struct PerItem {
    std::string label;
    std::string name;  // as reported
    int items = 1;
};

// Prints the usual console output and keeps the time of every run (the median when runs are
// repeated) by benchmark name.
class FigureReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the figures with their ratios; returns the exit status as RunAndPrint does.
    int PrintTable(const std::string& title, const std::vector<Figure>& figures) const;
    // Prints the time of each benchmark divided by its count of items, to show how it grows.
    void PrintPerItem(const std::string& title, const std::vector<PerItem>& runs) const;

  private:
    std::map<std::string, double> nanoseconds_;
};

// The exit status of a benchmark run in which every figure was measured but a goal was missed.
inline constexpr int kGoalMissed = 3;

// Runs the benchmarks named on the command line and prints the table, and the time per item of
// `perItem` when given. Returns the exit status: 0, kGoalMissed, or 1 when a figure of the table
// was not measured.
int RunAndPrint(const std::string& title, const std::vector<Figure>& figures,
                const std::vector<PerItem>& perItem = {});

}  // namespace bench
