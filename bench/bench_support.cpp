#include "bench/bench_support.h"

#include <QApplication>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "data/class_files.h"
#include "data/school_files.h"
#include "data/text_codec.h"
#include "tests/support/temp_folder.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"

namespace bench {

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    // Must precede the QApplication below, whose constructor reads the variable to choose its
    // platform plugin. A variable set to an empty string counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform's notices would come with every window shown.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains(QLatin1String("does not support raise()")) ||
            text.contains(QLatin1String("XDG_RUNTIME_DIR")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    auto app = std::make_unique<QApplication>(argc, argv);
    ui::SetUpApplication(*app);
    // A failed read must not wait on a message box nobody sees.
    ui::Seams().showMessage = [](QWidget*, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    ui::Seams().endProgram = [](int status) { std::exit(status); };
    return app;
}

namespace {

std::string Cp1251(const std::string& utf8) {
    auto bytes = data::EncodeCp1251(utf8);
    if (!bytes) throw std::logic_error("not in Windows-1251: " + utf8);
    return *bytes;
}

// The UTF-8 of one byte: at most three bytes.
struct Utf8Of {
    char bytes[3];
    unsigned char size;
};

// The UTF-8 of each byte. Filled from the program's own decoder so that the floor gives the
// very texts the program reads; the filling is done once and is not part of any timing.
const std::array<Utf8Of, 256>& ByteTable() {
    static const std::array<Utf8Of, 256> table = [] {
        std::array<Utf8Of, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = data::DecodeCp1251(std::string(1, static_cast<char>(b)));
            // Guards the copy into the three-byte array, and also the buffer in ReadLinesFloor,
            // which allows three bytes of output for each byte read.
            if (utf8.size() > 3) throw std::logic_error("a byte decodes to more than 3 bytes");
            Utf8Of& entry = t[static_cast<size_t>(b)];
            utf8.copy(entry.bytes, utf8.size());
            entry.size = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    return table;
}

}  // namespace

// The number at the end grows with i, so names never repeat, though grade and letter come round
// again every 110 names. For i = 25 the grade is 1 + 25 % 11 = 4 and the letter index 25 / 11 = 2,
// giving "4В-1025". i must not be negative, or the letter index falls outside the array.
std::string ClassName(int i) {
    const std::array<const char*, 10> letters = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};
    return std::to_string(1 + i % 11) + letters[static_cast<size_t>(i / 11 % 10)] + "-" +
           std::to_string(1000 + i);
}

std::string RegistryBytes(int names) {
    std::string text;
    for (int i = 0; i < names; ++i) text += "\r\n" + ClassName(i) + "\r\n";
    return Cp1251(text);
}

std::string FullWeekBytes() {
    const std::array<const char*, 12> lessons = {
        "Алгебра",         "Русский язык", "Литература", "История",
        "Физика",          "Химия",        "Биология",   "География",
        "Английский язык", "Информатика",  "Музыка",     "Физическая культура"};
    const std::array<const char*, 6> starts = {"8:30", "8:30", "9:25", "8:30", "8:30", "10:20"};
    std::string text;
    for (size_t day = 0; day < starts.size(); ++day) {
        text += std::string(starts[day]) + "\r\n 8\r\n";
        // Each day begins three lessons further on and wraps round the twelve: day 3 takes indexes
        // 9, 10, 11, 0, 1, 2, 3, 4, and day 4 begins at 0 again.
        for (size_t j = 0; j < 8; ++j)
            text += std::string(lessons[(day * 3 + j) % lessons.size()]) + "\r\n";
    }
    return Cp1251(text);
}

namespace {

// The lines of a list file read with std::ifstream and std::getline, each line's CR dropped and
// the bytes that remain handed to `convert`, whose result is kept.
template <class Convert>
std::vector<std::string> ReadLinesWith(const std::string& fileName, Convert convert) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::vector<std::string> lines;
    std::string bytes;
    // A last line without a line feed is still kept, while a line feed at the very end adds no
    // empty line. Binary mode leaves the CR in place on every platform, to be dropped here.
    while (std::getline(in, bytes)) {
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        lines.push_back(convert(bytes));
    }
    return lines;
}

}  // namespace

std::vector<std::string> ReadLinesFloor(const std::string& fileName) {
    const std::array<Utf8Of, 256>& table = ByteTable();
    return ReadLinesWith(fileName, [&table](const std::string& bytes) {
        // Sized for the worst case so the loop needs no growth checks, then cut to what was
        // written: "10А" is three bytes, gets room for nine and fills four.
        std::string line(bytes.size() * 3, '\0');
        char* out = line.data();
        // Unsigned, so that bytes from 0x80 up index entries 128 to 255 instead of becoming
        // negative.
        for (unsigned char b : bytes) {
            const Utf8Of& utf8 = table[b];
            for (unsigned i = 0; i < utf8.size; ++i) *out++ = utf8.bytes[i];
        }
        line.resize(static_cast<size_t>(out - line.data()));
        return line;
    });
}

std::vector<std::string> ReadByteLinesFloor(const std::string& fileName) {
    return ReadLinesWith(fileName, [](const std::string& bytes) { return bytes; });
}

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // A failed run leaves no entry, so its figure is later printed as "not run".
        if (run.error_occurred) continue;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
        // The multiplier is the number of units in a second, 1e3 for milliseconds: 2.5 ms becomes
        // 2.5 / 1e3 * 1e9 = 2,500,000 ns. Benchmarks reported in different units can thus be
        // divided by one another.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        nanoseconds_[run.run_name.str()] = run.GetAdjustedRealTime() / perSecond * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

// The unit is picked before rounding, so 1,500 gives "1.50 us" but 999,999 gives "1000.00 us".
std::string Time(double ns) {
    char text[32];
    if (ns >= 1e6)
        std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f ns", ns);
    return text;
}

}  // namespace

int FigureReporter::PrintTable(const std::string& title, const std::vector<Figure>& figures) const {
    int status = 0;
    std::printf("\n%s\n", title.c_str());
    std::printf("%-44s %12s %12s %7s %7s  %s\n", "figure", "time", "floor", "ratio", "goal", "");
    for (const Figure& f : figures) {
        auto measured = nanoseconds_.find(f.measured);
        auto floor = nanoseconds_.find(f.floor);
        if (measured == nanoseconds_.end() || floor == nanoseconds_.end()) {
            std::printf("%-44s %12s\n", f.label.c_str(), "not run");
            // Outranks a missed goal: it replaces kGoalMissed set by an earlier row, and the check
            // for status 0 below keeps later rows from replacing it.
            status = 1;
            continue;
        }
        const double ratio = measured->second / floor->second;
        char goal[16] = "-";
        if (f.goal > 0) std::snprintf(goal, sizeof goal, "<= %.1f", f.goal);
        // The unrounded ratio is compared, so 1.504 against a goal of 1.5 prints as 1.50x and
        // still counts as missed. A ratio equal to the goal meets it.
        const char* verdict = f.goal <= 0 ? "" : ratio <= f.goal ? "met" : "MISSED";
        if (f.goal > 0 && ratio > f.goal && status == 0) status = kGoalMissed;
        std::printf("%-44s %12s %12s %6.2fx %7s  %s\n", f.label.c_str(),
                    Time(measured->second).c_str(), Time(floor->second).c_str(), ratio, goal,
                    verdict);
    }
    std::fflush(stdout);
    return status;
}

// A benchmark that was not run is only noted here and does not affect the exit status.
void FigureReporter::PrintPerItem(const std::string& title,
                                  const std::vector<PerItem>& runs) const {
    std::printf("\n%s\n", title.c_str());
    for (const PerItem& run : runs) {
        auto found = nanoseconds_.find(run.name);
        if (found == nanoseconds_.end()) {
            std::printf("%-44s %12s\n", run.label.c_str(), "not run");
            continue;
        }
        std::printf("%-44s %12s\n", run.label.c_str(), Time(found->second / run.items).c_str());
    }
    std::fflush(stdout);
}

int RunAndPrint(const std::string& title, const std::vector<Figure>& figures,
                const std::vector<PerItem>& perItem) {
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int status = reporter.PrintTable(title, figures);
    if (!perItem.empty()) reporter.PrintPerItem("Time per class name", perItem);
    return status;
}

// Plain ASCII, so the bytes need no conversion to Windows-1251. The "*" line stands between the
// two shifts.
const char kTwoShiftBellBytes[] =
    "8:30\r\n9:25\r\n10:20\r\n11:20\r\n12:15\r\n13:10\r\n14:05\r\n14:55\r\n*\r\n"
    "13:30\r\n14:25\r\n15:20\r\n16:15\r\n17:10\r\n18:00\r\n18:50\r\n19:40\r\n";

void WriteFullWeekSchool(const testing_support::TempFolder& folder, int classes) {
    folder.Write(data::kRegistryFile, RegistryBytes(classes));
    folder.Write(data::kBellFile, kTwoShiftBellBytes);
    // Built once, since every class gets the same week; the file names come from the same
    // ClassName(i) as the registry entries, which keeps the two in step.
    const std::string week = FullWeekBytes();
    for (int i = 0; i < classes; ++i) folder.Write(data::ClassFileName(ClassName(i)), week);
}

FloorPdf::FloorPdf(const QString& path) : file_(std::make_unique<QFile>(path)) {
    // Returning here leaves writer_ null, which opened() reports; callers must check it before
    // calling writer(), which dereferences the pointer.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(600);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

// The writer, made after the file, goes first and ends its document before the file closes.
FloorPdf::~FloorPdf() = default;

namespace {

// The ten lessons of every class, each three times a week.
const char* const kLessons[] = {"Алгебра",         "Русский язык", "Литература", "История",
                                "Физика",          "Химия",        "Биология",   "География",
                                "Английский язык", "Информатика"};
constexpr int kLessonNames = 10;
constexpr int kRowsPerDay = 5;

// The teachers of a school of `classes`: 60 for 100 classes, as a school of that size has.
int TeachersOf(int classes) { return classes * 6 / 10; }

}  // namespace

// Class i studies in shift i % 2 (8:30 or 13:30, five lessons a day, so the shifts never meet)
// and its lesson at place q of the week (day × 5 + row) is lesson (q + i / 2) % 10. Ten classes
// of one shift in a row have ten different turns, so one teacher can take one lesson in all ten
// without two at once: those ten lessons are a group. The groups go to the teachers in turn, a
// teacher of two groups having one in each shift: each teacher has 30 or 60 lessons a week, as
// a school's timetable gives them, and none in two classes at once.
void WriteTeacherSchool(const testing_support::TempFolder& folder, int classes) {
    folder.Write(data::kRegistryFile, RegistryBytes(classes));
    folder.Write(data::kBellFile, kTwoShiftBellBytes);
    const int teachers = TeachersOf(classes);
    const int groupsPerShift = classes / 2 / kLessonNames * kLessonNames;
    std::string lines;
    for (int i = 0; i < classes; ++i) {
        const int shift = i % 2;
        const int turn = i / 2;
        std::string week;
        for (int day = 0; day < data::kDays; ++day) {
            week += std::string(shift == 0 ? "8:30" : "13:30") + "\r\n 5\r\n";
            for (int row = 0; row < kRowsPerDay; ++row)
                week +=
                    std::string(kLessons[(day * kRowsPerDay + row + turn) % kLessonNames]) + "\r\n";
        }
        folder.Write(data::ClassFileName(ClassName(i)), data::EncodeCp1251(week).value());
        for (int k = 0; k < kLessonNames; ++k) {
            const int group = shift * groupsPerShift + turn / kLessonNames * kLessonNames + k;
            lines += ClassName(i) + "," + kLessons[k] + ",Учитель " +
                     std::to_string(1 + group % teachers) + " А. А.\r\n";
        }
    }
    folder.Write(data::kTeacherFile, data::EncodeCp1251(lines).value());
}

}  // namespace bench
