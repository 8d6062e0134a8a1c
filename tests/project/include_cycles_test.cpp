// No include circle among the program's units: a header and its source count as one unit
// ("data/backups" stands for data/backups.h and data/backups.cpp), and a unit reaches another
// when any of its files includes one of the other's. The check reads the #include lines of the
// project's folders; it is tried on small made-up trees first, so that it is known to find a
// circle where there is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
// Each unit and the units it includes.
using Graph = std::map<std::string, std::set<std::string>>;

// The folders of the project's own code, as its includes name them.
const Strings kFolders = {"data", "week", "output", "ui", "app", "tests", "bench"};

// A file's unit: its path from the root without the extension.
std::string UnitOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash)
               ? path
               : path.substr(0, dot);
}

// The name a line includes in double quotes ("data/school.h" of `#include "data/school.h"`),
// or "" when the line includes nothing that way.
std::string QuotedInclude(const std::string& line) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t at = 0;
    while (at < line.size() && blank(line[at])) ++at;
    if (at == line.size() || line[at] != '#') return "";
    ++at;
    while (at < line.size() && blank(line[at])) ++at;
    if (line.compare(at, 7, "include") != 0) return "";
    at += 7;
    while (at < line.size() && blank(line[at])) ++at;
    if (at == line.size() || line[at] != '"') return "";
    const size_t close = line.find('"', at + 1);
    return close == std::string::npos ? "" : line.substr(at + 1, close - at - 1);
}

// The units of the headers and sources under `folders` of `root`, with what each includes of
// those folders.
Graph ReadIncludes(const fs::path& root, const Strings& folders) {
    Graph graph;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string unit = UnitOf(fs::relative(entry.path(), root).generic_string());
            std::set<std::string>& includes = graph[unit];
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::string included = QuotedInclude(line);
                if (included.empty()) continue;
                for (const std::string& own : folders) {
                    if (!included.starts_with(own + "/")) continue;
                    const std::string other = UnitOf(included);
                    if (other != unit) includes.insert(other);
                }
            }
        }
    }
    return graph;
}

// A circle of units, its first unit repeated at its end; empty when there is none.
Strings FindCircle(const Graph& graph) {
    enum class Mark { New, OnPath, Done };
    std::map<std::string, Mark> marks;
    Strings path;
    Strings circle;
    auto visit = [&](auto& self, const std::string& unit) -> bool {
        marks[unit] = Mark::OnPath;
        path.push_back(unit);
        const auto found = graph.find(unit);
        if (found != graph.end()) {
            for (const std::string& next : found->second) {
                const Mark mark = marks[next];
                if (mark == Mark::OnPath) {
                    auto start = std::find(path.begin(), path.end(), next);
                    circle.assign(start, path.end());
                    circle.push_back(next);
                    return true;
                }
                if (mark == Mark::New && self(self, next)) return true;
            }
        }
        path.pop_back();
        marks[unit] = Mark::Done;
        return false;
    };
    for (const auto& [unit, includes] : graph) {
        if (marks[unit] == Mark::New && visit(visit, unit)) return circle;
    }
    return {};
}

std::string Joined(const Strings& units) {
    std::string text;
    for (const std::string& unit : units) text += (text.empty() ? "" : " -> ") + unit;
    return text;
}

TEST(IncludeCirclesTest, TheCheckFindsACircleWhereThereIsOne) {
    struct File {
        const char* path;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        Strings circle;  // the circle expected, or none
    };
    const std::vector<Case> cases = {
        {"a chain of headers",
         {{"data/a.h", "#include \"data/b.h\"\n"}, {"data/b.h", "#include <string>\n"}},
         {}},
        {"two headers including each other",
         {{"data/a.h", "#include \"data/b.h\"\n"}, {"data/b.h", "  #  include \"data/a.h\"\n"}},
         {"data/a", "data/b", "data/a"}},
        {"a source including the header that includes its own header",
         {{"data/a.h", "#pragma once\n"},
          {"data/a.cpp", "#include \"data/a.h\"\n#include \"ui/b.h\"\n"},
          {"ui/b.h", "#include \"data/a.h\"\n"}},
         {"data/a", "ui/b", "data/a"}},
        {"a circle of three across folders",
         {{"data/a.cpp", "#include \"week/b.h\"\n"},
          {"week/b.cpp", "#include \"app/c.h\"\n"},
          {"app/c.h", "#include \"data/a.h\"\n"}},
         {"app/c", "data/a", "week/b", "app/c"}},
        {"an include in a comment line or of a library is not the project's",
         {{"data/a.h", "// #include \"data/b.h\"\n#include \"gtest/gtest.h\"\n"},
          {"data/b.h", "#include \"data/a.h\"\n"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder root;
        for (const File& file : c.files) {
            fs::create_directories(fs::path(root.PathOf(file.path)).parent_path());
            root.Write(file.path, file.text);
        }
        EXPECT_EQ(FindCircle(ReadIncludes(root.path(), kFolders)), c.circle);
    }
}

// The floors of the program, lowest first: a unit includes only units of its own floor or lower.
const Strings kFloors = {"data", "week", "output", "ui", "app"};

// The floor of a unit ("ui" of "ui/windows/main_window"), or -1 for tests and benchmarks, which
// stand above every floor.
int FloorOf(const std::string& unit) {
    const std::string top = unit.substr(0, unit.find('/'));
    const auto found = std::find(kFloors.begin(), kFloors.end(), top);
    return found == kFloors.end() ? -1 : static_cast<int>(found - kFloors.begin());
}

// Each include from a floor to a higher one, as "from -> to".
Strings UpwardIncludes(const Graph& graph) {
    Strings upward;
    for (const auto& [unit, includes] : graph) {
        const int floor = FloorOf(unit);
        if (floor < 0) continue;
        for (const std::string& other : includes) {
            if (FloorOf(other) > floor) upward.push_back(unit + " -> " + other);
        }
    }
    return upward;
}

TEST(IncludeCirclesTest, TheCheckFindsAnIncludeFromALowerFloorToAHigher) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        Strings upward;
    };
    const std::vector<Case> cases = {
        {"downward includes only",
         {{"ui/windows/w.cpp", "#include \"output/p.h\"\n#include \"data/f.h\"\n"},
          {"app/m.cpp", "#include \"ui/windows/w.h\"\n"},
          {"tests/t.cpp", "#include \"app/m.h\"\n"}},
         {}},
        {"the file layer including a window",
         {{"data/f.cpp", "#include \"ui/windows/w.h\"\n"}},
         {"data/f -> ui/windows/w"}},
        {"the week including an output, one floor up",
         {{"week/s.h", "#include \"output/p.h\"\n"}},
         {"week/s -> output/p"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder root;
        for (const auto& [path, text] : c.files) {
            fs::create_directories(fs::path(root.PathOf(path)).parent_path());
            root.Write(path, text);
        }
        EXPECT_EQ(UpwardIncludes(ReadIncludes(root.path(), kFolders)), c.upward);
    }
}

TEST(IncludeCirclesTest, NoFloorIncludesAHigherOne) {
    const Graph graph = ReadIncludes(RASP_SOURCE_DIR, kFolders);
    ASSERT_TRUE(graph.count("ui/windows/main_window"));
    const Strings upward = UpwardIncludes(graph);
    std::string listed;
    for (const std::string& include : upward) listed += "\n  " + include;
    EXPECT_TRUE(upward.empty()) << "includes from a lower floor to a higher:" << listed;
}

TEST(IncludeCirclesTest, TheProjectHasNone) {
    const Graph graph = ReadIncludes(RASP_SOURCE_DIR, kFolders);
    // The check read the project: its file layer is among the units, and it includes.
    ASSERT_TRUE(graph.count("data/backups"));
    ASSERT_FALSE(graph.at("data/backups").empty());
    const Strings circle = FindCircle(graph);
    EXPECT_TRUE(circle.empty()) << "include circle: " << Joined(circle);
}

}  // namespace
