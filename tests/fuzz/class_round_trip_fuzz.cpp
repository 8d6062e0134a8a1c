// Any week the editor would accept, turned into class file bytes as the editor saves it, is the
// week the main window shows: each input line is one typed or picked text; day by day a start
// time, a count (below 0: the day is never accepted) and that many lesson picks, packed as
// acceptance packs them. The first line names the class, whose registry entry then reads back as
// the class the main window shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/class_files.h"
#include "data/text_values.h"
#include "tests/fuzz/fuzz_support.h"
#include "week/week_layout.h"

namespace {

bool Accepted(const std::string& text) {
    return data::CheckValue(text, data::ValueKind::Field) == data::StoreProblem::None;
}

// Fills the week from the texts; returns the class name.
std::string FillWeek(const std::vector<std::string>& texts, data::WeekPlan& week) {
    size_t t = 0;
    auto next = [&]() { return t < texts.size() ? texts[t++] : std::string(); };
    std::string name = next();
    if (data::CheckClassName(name) != data::ClassNameProblem::None) name = "8Б";
    for (int day = 1; day <= data::kDays && t < texts.size(); ++day) {
        std::string start = next();
        double count = data::NumberOf(next());
        if (count < 0 || !Accepted(start)) continue;  // the day is not accepted
        int picks = static_cast<int>(std::min(count, 8.0));
        std::vector<std::string> lessons;
        for (int j = 0; j < picks; ++j) {
            std::string lesson = next();
            // A picker left empty adds nothing; a text the editor refuses is not picked.
            if (!lesson.empty() && Accepted(lesson)) lessons.push_back(lesson);
        }
        data::DayPlan& plan = week.Day(day);
        plan.startTime = start;
        plan.lessonCount = data::CountText(static_cast<unsigned>(lessons.size()));
        std::copy(lessons.begin(), lessons.end(), plan.lessons.begin());
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    data::WeekPlan plan;
    std::string name = FillWeek(fuzz::TypedTexts(fuzz::AsBytes(data, size)), plan);

    // Appended to a registry that is not there yet.
    std::vector<std::string> registry = data::ParseRegistry(data::RegistryEntryBytes(name));
    fuzz::Check(registry.size() == 2 && registry[0].empty() && registry[1] == name,
                "the registry does not list the class last");

    const std::string bytes = data::ClassFileBytes(plan);
    data::TextReader reader = data::TextReader::FromBytes(bytes);
    int values = 0;
    for (; !reader.AtEnd(); ++values) static_cast<void>(reader.ReadValue());
    fuzz::Check(values < data::kClassFileValues, "a saved week holds more than 60 values");

    const data::WeekPlan read = data::ParseClassFile(bytes);
    week::WeekLayout week;
    week.LayOut(read);
    for (int day = 1; day <= data::kDays; ++day) {
        const data::DayPlan& saved = plan.Day(day);
        fuzz::Check(week.StartTime(day) == saved.startTime, "a start time did not come back");
        for (int row = 0; row < week::kLinesPerDay; ++row) {
            size_t line = static_cast<size_t>((day - 1) * week::kLinesPerDay + row);
            fuzz::Check(week.LessonLine(line) == saved.lessons[static_cast<size_t>(row)],
                        "a lesson did not come back in its place");
        }
    }
    // Opened in the editor again and saved unchanged, the week writes the same bytes but for the
    // days accepted empty at its end, which it leaves out.
    const std::string again = data::ClassFileBytes(data::PackedWeek(read));
    fuzz::Check(bytes.compare(0, again.size(), again) == 0,
                "the week read back does not save as the same file");
    const std::string emptyDay = "\r\n 0\r\n";
    for (size_t at = again.size(); at < bytes.size(); at += emptyDay.size()) {
        fuzz::Check(bytes.compare(at, emptyDay.size(), emptyDay) == 0,
                    "saving the week read back drops more than empty days at its end");
    }
    return 0;
}
