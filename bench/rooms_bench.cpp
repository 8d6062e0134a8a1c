// The rooms beside the toolkit's floors: the check with teachers and rooms at 100 and at 1,000
// classes against reading the same files alone (the tenfold step at most eleven times the one
// before), and the rooms' PDF at 200 rooms against the same strings drawn on QPdfWriter in one
// pass.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/room_file.h"
#include "data/school_files.h"
#include "data/school_folder.h"
#include "data/teacher_file.h"
#include "data/text_codec.h"
#include "output/page_fonts.h"
#include "output/pdf_file.h"
#include "output/room_pages.h"
#include "output/school_pages.h"
#include "tests/support/temp_folder.h"
#include "week/school_check.h"
#include "week/whole_school.h"

namespace {

const QDate kPrinted(2025, 9, 1);

const char* const kLessons[] = {"Алгебра",         "Русский язык", "Литература", "История",
                                "Физика",          "Химия",        "Биология",   "География",
                                "Английский язык", "Информатика"};
constexpr int kLessonNames = 10;
constexpr int kRowsPerDay = 5;

// The teachers of a school of `classes`: 60 for 100 classes, as a school of that size has.
int TeachersOf(int classes) { return classes * 6 / 10; }

// A school of `classes` as the teachers' benchmark makes it: class i in shift i % 2 (8:30 or
// 13:30, five lessons a day), its lesson at place q of the week (day × 5 + row) lesson
// (q + i / 2) % 10, the teachers given in groups of ten classes so that none is in two places.
// Then its rooms: every class in a room of its own (the room i / 2 + 1, which two classes of the
// two shifts share), every other teacher in a room of their own, and the gym, shared. The two
// shifts never meet: the check reads everything and finds no room booked twice.
void WriteSchool(const testing_support::TempFolder& folder, int classes) {
    folder.Write(data::kRegistryFile, bench::RegistryBytes(classes));
    folder.Write(data::kBellFile, bench::kTwoShiftBellBytes);
    const int teachers = TeachersOf(classes);
    const int groupsPerShift = classes / 2 / kLessonNames * kLessonNames;
    std::string lines, rooms;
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
        const std::string name = bench::ClassName(i);
        folder.Write(data::ClassFileName(name), data::EncodeCp1251(week).value());
        for (int k = 0; k < kLessonNames; ++k) {
            const int group = shift * groupsPerShift + turn / kLessonNames * kLessonNames + k;
            lines += name + "," + kLessons[k] + ",Учитель " + std::to_string(1 + group % teachers) +
                     " А. А.\r\n";
        }
        rooms += "класс," + name + "," + std::to_string(i / 2 + 1) + "\r\n";
    }
    for (int t = 1; t <= teachers; t += 2)
        rooms += "учитель,Учитель " + std::to_string(t) + " А. А.,У" + std::to_string(t) + "\r\n";
    rooms += "общий,Спортзал\r\n";
    folder.Write(data::kTeacherFile, data::EncodeCp1251(lines).value());
    folder.Write(data::kRoomFile, data::EncodeCp1251(rooms).value());
}

// The check as the command line runs it: the school, its teachers and its rooms read, every
// class checked, the report made.
void RoomCheck(benchmark::State& state) {
    testing_support::TempFolder folder;
    const int classes = static_cast<int>(state.range(0));
    WriteSchool(folder, classes);
    const data::SchoolFolder school(folder.path());
    size_t findings = 0;
    for (auto _ : state) {
        const week::SchoolCheck check = week::CheckSchool(week::ReadWholeSchool(school));
        benchmark::DoNotOptimize(week::CheckReport(check));
        findings = check.findings.size();
    }
    // The school read is the one of the bench, with its rooms.
    const week::WholeSchool read = week::ReadWholeSchool(school);
    if (!read.rooms || static_cast<int>(read.sheets.size()) != classes) {
        state.SkipWithError("the check did not read the school and its rooms");
        return;
    }
    state.counters["findings"] = static_cast<double>(findings);
}

// The same check without the rooms file, to show what the rooms add.
void CheckWithoutRooms(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    std::filesystem::remove(folder.PathOf(data::kRoomFile));
    const data::SchoolFolder school(folder.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            week::CheckReport(week::CheckSchool(week::ReadWholeSchool(school))));
}

// The floor: the same files read alone by the program's own readers.
void RoomCheckFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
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
        benchmark::DoNotOptimize(data::ReadRoomFile(school));
    }
}

// The rooms' PDF as the command line writes it: the school, its teachers and rooms read, every
// room's week made, drawn and written to the file. 250 classes: 125 rooms of two classes each,
// 75 of teachers, and the gym.
void RoomsPdf(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const data::SchoolFolder school(folder.path());
    const QString pdf = QString::fromStdString(folder.PathOf("rooms.pdf"));
    size_t rooms = 0;
    int pages = 0;
    for (auto _ : state) {
        const week::WholeSchool read = output::ReadSchoolToHandOut(school);
        const auto weeks = output::RoomWeeksOf(read);
        rooms = weeks ? weeks->size() : 0;
        pages = weeks ? output::WriteRoomPdf(school, pdf, *weeks, read.missing, kPrinted) : 0;
        if (pages == 0) {
            state.SkipWithError("the rooms' PDF was not written");
            return;
        }
    }
    state.counters["rooms"] = static_cast<double>(rooms);
    state.counters["pages"] = static_cast<double>(pages);
}

// The floor: every string of the rooms' pages (the title, the room, the six days' names, each
// lesson's line, the date), gathered beforehand, drawn in one pass on the toolkit's PDF writer,
// in the pages' faces, into a plain file.
void RoomsPdfFloor(benchmark::State& state) {
    testing_support::TempFolder folder;
    WriteSchool(folder, static_cast<int>(state.range(0)));
    const std::vector<week::RoomWeek> weeks =
        output::RoomWeeksOf(output::ReadSchoolToHandOut(data::SchoolFolder(folder.path())))
            .value_or(std::vector<week::RoomWeek>{});
    const QString pdf = QString::fromStdString(folder.PathOf("floor.pdf"));
    struct Page {
        QString room;
        std::vector<std::vector<QString>> days;
    };
    std::vector<Page> pages;
    for (const week::RoomWeek& week : weeks) {
        Page page{QString::fromStdString(week.heading), {}};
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
    const QString title = QStringLiteral("Расписание кабинета");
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
            painter.drawText(QPointF(0, step * 3), pages[p].room);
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

BENCHMARK(RoomCheck)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckWithoutRooms)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomCheckFloor)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomsPdf)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomsPdfFloor)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto app = bench::StartToolkit(argc, argv);
    const std::vector<bench::Figure> figures = {
        {"check with teachers and rooms, 100 classes", "RoomCheck/100/real_time",
         "RoomCheckFloor/100/real_time", 1.3},
        {"check with teachers and rooms, 1,000 classes", "RoomCheck/1000/real_time",
         "RoomCheckFloor/1000/real_time", 1.3},
        {"check with teachers and rooms, 1,000 classes against 100", "RoomCheck/1000/real_time",
         "RoomCheck/100/real_time", 11},
        {"(the check without the rooms file, 1,000 classes)", "CheckWithoutRooms/1000/real_time",
         "RoomCheckFloor/1000/real_time", 0},
        {"rooms' PDF, 200 rooms and the gym", "RoomsPdf/250/real_time",
         "RoomsPdfFloor/250/real_time", 1.5},
    };
    return bench::RunAndPrint(
        "The rooms (floors: the same files read alone; the strings drawn on QPdfWriter in one "
        "pass; a tenfold step at most 11 times the one before)",
        figures);
}
