// Any week the editor would accept, saved as the editor saves it, is the week the main window
// shows: each input line is one typed or picked text; day by day a start time, a count (below 0:
// the day is never accepted) and that many lesson picks, packed as acceptance packs them. The
// first line names the class, which the registry then lists last.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/class_files.h"
#include "data/text_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "week/week_layout.h"

namespace {

bool Accepted(const std::string& text) {
    return data::CheckValue(text, data::ValueKind::Field) == data::StoreProblem::None;
}

// Fills the grid from the texts; returns the class name.
std::string FillGrid(const std::vector<std::string>& texts, data::Module1& grid) {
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
        grid.Grid(day, 1) = start;
        grid.Grid(day, 2) = data::CountText(static_cast<unsigned>(lessons.size()));
        for (size_t j = 0; j < lessons.size(); ++j)
            grid.Grid(day, 3 + static_cast<int>(j)) = lessons[j];
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto grid = std::make_unique<data::Module1>();
    std::string name = FillGrid(fuzz::TypedTexts(fuzz::AsBytes(data, size)), *grid);
    const std::string fileName = data::ClassFileName(name);
    ::unlink(data::kRegistryFile);
    try {
        data::WriteClassFile(name, *grid);
        data::AppendToRegistry(name);
    } catch (const data::FileError& e) {
        // The only way a name the editor takes can fail here: longer than a file name may be.
        fuzz::Check(e.errorNumber() == ENAMETOOLONG, "saving an accepted week failed");
        return 0;
    }

    std::vector<std::string> registry = data::ReadRegistry();
    fuzz::Check(registry.size() == 2 && registry[0].empty() && registry[1] == name,
                "the registry does not list the class last");

    week::WeekLayout week;
    week.gruppa = data::ClassFileName(registry.back());
    week.zapolnenie();
    fuzz::Check(week.WeekTokens.back().empty(), "a saved week holds more than 60 values");
    for (int day = 1; day <= data::kDays; ++day) {
        fuzz::Check(week.StartTimes[static_cast<size_t>(day)] == grid->Grid(day, 1),
                    "a start time did not come back");
        for (int row = 0; row < week::kLinesPerDay; ++row) {
            size_t line = static_cast<size_t>((day - 1) * week::kLinesPerDay + row);
            fuzz::Check(week.LessonLines[line] == grid->Grid(day, 3 + row),
                        "a lesson did not come back in its place");
        }
    }
    ::unlink(fileName.c_str());
    return 0;
}
