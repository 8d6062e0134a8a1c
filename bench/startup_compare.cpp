// Starts the main window's start-up benchmark, the same window built bare with the toolkit's
// plain widgets (the floor), and the bare window of the same size (with a line of text, and
// without: the references), each as a fresh process, many times in turn, in a temporary copy of
// the sample school, both on a virtual X server with a window manager (up to the window painted
// on the screen) and headless; prints the medians of the time to the first paint and of the peak
// memory, with their ratios to the floor and to both references.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Start {
    double paintMs = 0;       // from just before the fork to the end of the first paint
    double sinceStartMs = 0;  // the child's own figure, from /proc/self/stat (10 ms steps)
    double maxRssMb = 0;
    std::string size;  // "WIDTHxHEIGHT"
};

// The exit status when every figure was measured but a goal was missed; 1 when one could not be.
constexpr int kGoalMissed = 3;

// Where a started benchmark's error output goes, in the working folder; shown when it fails.
constexpr const char* kChildErrors = "child-errors.txt";

// Variables set for a started process on top of the harness's own.
using Environment = std::vector<std::pair<std::string, std::string>>;

void ShowFile(const fs::path& name) {
    std::ifstream errors(name);
    std::cerr << errors.rdbuf();
}

long long MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts `command` (its program looked up on the PATH) with `environment` added. Its output goes
// to the descriptor `output`, and its error output to the file `errors`; the toolkit's notices
// would drown the figures. Returns the process id, or -1.
pid_t Spawn(const std::vector<std::string>& command, const Environment& environment, int output,
            const fs::path& errors) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // The X server and the window manager go too when the harness is ended early.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::dup2(output, STDOUT_FILENO);
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorFile >= 0) ::dup2(errorFile, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    std::_Exit(127);
}

// Everything written to `fd` until it is closed at the other end.
std::string ReadAll(int fd) {
    std::string printed;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            printed.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    return printed;
}

// Runs `command` to its end and returns its output, or nothing when it could not be started or
// did not end well.
std::optional<std::string> Output(const std::vector<std::string>& command,
                                  const Environment& environment, const fs::path& errors) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = Spawn(command, environment, out[1], errors);
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string printed = ReadAll(out[0]);
    ::close(out[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return printed;
}

// Runs a start-up benchmark and reads the line its first paint prints.
std::optional<Start> Run(const std::vector<std::string>& command, const Environment& environment) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const long long before = MonotonicNanoseconds();
    const pid_t pid = Spawn(command, environment, out[1], kChildErrors);
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    const std::string printed = ReadAll(out[0]);
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ShowFile(kChildErrors);
        return std::nullopt;
    }

    long long paint = 0;
    double sinceStart = 0;
    char size[32] = {};
    if (std::sscanf(printed.c_str(), "paint_ns=%lld since_start_ms=%lf size=%31s", &paint,
                    &sinceStart, size) != 3) {
        ShowFile(kChildErrors);
        return std::nullopt;
    }
    Start start;
    start.paintMs = static_cast<double>(paint - before) / 1e6;
    start.sinceStartMs = sinceStart;
    start.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    start.size = size;
    return start;
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// A virtual X server on a free display with a window manager on it, as a desktop maps and
// frames the windows; both are ended with this object.
class XServer {
  public:
    // Starts both, their error output in files of `logs`; false, with the reason on the error
    // output, when either does not come up.
    bool Start(const fs::path& logs) {
        int number[2];
        if (::pipe2(number, O_CLOEXEC) != 0) return false;
        // The server picks a free display and writes its number to its output once it is ready.
        server_ = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp", "-noreset"},
                        {}, number[1], logs / "xvfb.txt");
        ::close(number[1]);
        std::string printed;
        for (char c; server_ > 0 && ::read(number[0], &c, 1) == 1 && c != '\n';) printed += c;
        ::close(number[0]);
        if (printed.empty() || printed.find_first_not_of("0123456789") != std::string::npos) {
            std::fprintf(stderr, "the virtual X server (Xvfb) did not start:\n");
            ShowFile(logs / "xvfb.txt");
            return false;
        }
        display_ = ":" + printed;
        const Environment environment = {{"DISPLAY", display_}};

        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        manager_ = Spawn({"openbox", "--sm-disable"}, environment, nothing, logs / "openbox.txt");
        // The manager is up once it has named itself on the root window.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager_ > 0 && std::chrono::steady_clock::now() < deadline) {
            std::optional<std::string> root = Output({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"},
                                                     environment, logs / "xprop.txt");
            if (root && root->find("window id") != std::string::npos) {
                ::close(nothing);
                return true;
            }
            if (::waitpid(manager_, nullptr, WNOHANG) == manager_) manager_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(nothing);
        std::fprintf(stderr, "the window manager (openbox) did not come up on %s:\n",
                     display_.c_str());
        ShowFile(logs / "openbox.txt");
        ShowFile(logs / "xprop.txt");
        return false;
    }

    ~XServer() {
        Stop(manager_);
        Stop(server_);
    }

    const std::string& display() const { return display_; }

  private:
    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string display_;
};

// The temporary folder the benchmarks run in, removed with this object.
struct WorkFolder {
    fs::path path;
    ~WorkFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(path, ignored);
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Where one set of starts runs, and the starts of the four windows there.
struct Place {
    const char* name;
    Environment environment;
    std::vector<Start> program;
    std::vector<Start> floor;    // the main window built bare
    std::vector<Start> oneLine;  // the bare window with a line of text
    std::vector<Start> bare;     // the bare window without text
};

// The most the program may take of the floor: its time on the X server, its time headless
// (where the clock of /proc/self/stat steps in 10 ms, and a start is some 30 ms), and its memory
// in either place. The bare window with a line of text is a reference without a goal: the window
// built bare is itself 1.17 to 1.40 times it.
constexpr double kScreenTimeGoal = 1.10;
constexpr double kHeadlessTimeGoal = 1.15;
constexpr double kMemoryGoal = 1.10;

double MedianOf(const std::vector<Start>& starts, double Start::*field) {
    std::vector<double> values;
    for (const Start& s : starts) values.push_back(s.*field);
    return Median(values);
}

// The ratio and whether it keeps to its goal ("met" or "MISSED"; nothing without a goal).
std::string Verdict(double ratio, bool withGoal, double goal) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.2fx %-6s", ratio,
                  !withGoal       ? ""
                  : ratio <= goal ? "met"
                                  : "MISSED");
    return text;
}

// One figure: the program's median beside the floor's, the one-line window's and the textless
// window's, with the ratio to each; with a `goal` (above 0), the ratio to the floor is held to
// it. Returns false when it is missed.
bool PrintRow(const std::string& label, const Place& place, double Start::*field, double goal) {
    const double program = MedianOf(place.program, field);
    const double floor = MedianOf(place.floor, field);
    const double oneLine = MedianOf(place.oneLine, field);
    const double bare = MedianOf(place.bare, field);
    char goalText[16] = "-";
    if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
    std::printf("%-38s %7.1f %7.1f %s %-7s %7.1f %5.2fx %7.1f %5.2fx\n", label.c_str(), program,
                floor, Verdict(program / floor, goal > 0, goal).c_str(), goalText, oneLine,
                program / oneLine, bare, program / bare);
    return goal <= 0 || program / floor <= goal;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr,
                     "usage: %s MAIN-WINDOW-BENCH FLOOR-BENCH BARE-WINDOW-BENCH SAMPLE-FOLDER "
                     "[RUNS]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const std::string builtBare = fs::absolute(argv[2]).string();
    const std::string bare = fs::absolute(argv[3]).string();
    const fs::path sample = fs::absolute(argv[4]);
    const int runs = argc == 6 ? std::atoi(argv[5]) : 30;
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }

    // The program reads and may write its files in the folder it runs in: a copy of the sample.
    std::string pattern = (fs::temp_directory_path() / "raspisanie-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    WorkFolder work{pattern};
    // The X server's and the window manager's notices, beside the copy of the sample.
    const fs::path logs = work.path / "logs";
    const fs::path school = work.path / "school";
    fs::create_directory(logs);
    fs::create_directory(school);
    for (const auto& entry : fs::directory_iterator(sample)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), school / entry.path().filename());
    }
    fs::current_path(school);

    XServer x;
    if (!x.Start(logs)) return 1;
    std::vector<Place> places = {
        {"on an X server", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.display()}}, {}, {}, {}, {}},
        {"headless", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, {}, {}, {}},
    };

    // One start of each first, not counted: it fills the disk cache and tells the window size.
    std::optional<Start> first = Run({program}, places.back().environment);
    if (!first) {
        std::fprintf(stderr, "the main window benchmark did not report a first paint\n");
        return 1;
    }
    const std::string width = first->size.substr(0, first->size.find('x'));
    const std::string height = first->size.substr(first->size.find('x') + 1);
    const std::vector<std::string> programCommand = {program};
    const std::vector<std::string> floorCommand = {builtBare};
    const std::vector<std::string> oneLineCommand = {bare, width, height, "text"};
    const std::vector<std::string> bareCommand = {bare, width, height};
    for (const Place& place : places) {
        if (!Run(programCommand, place.environment) || !Run(floorCommand, place.environment) ||
            !Run(oneLineCommand, place.environment) || !Run(bareCommand, place.environment)) {
            std::fprintf(stderr, "a window did not report a first paint %s\n", place.name);
            return 1;
        }
    }

    // In turn, so that a change in the machine's load falls on all alike.
    for (int i = 0; i < runs; ++i) {
        for (Place& place : places) {
            std::optional<Start> p = Run(programCommand, place.environment);
            std::optional<Start> f = Run(floorCommand, place.environment);
            std::optional<Start> l = Run(oneLineCommand, place.environment);
            std::optional<Start> b = Run(bareCommand, place.environment);
            if (!p || !f || !l || !b) {
                std::fprintf(stderr, "a start did not report a first paint %s\n", place.name);
                return 1;
            }
            place.program.push_back(*p);
            place.floor.push_back(*f);
            place.oneLine.push_back(*l);
            place.bare.push_back(*b);
        }
    }

    std::printf(
        "\nStart-up (median of %d starts of each, window %s; floor: the main window built bare "
        "with the toolkit's plain widgets, goals: time <= %.2fx on the X server and <= %.2fx "
        "headless, memory <= %.2fx; for reference, without a goal, a bare QWidget of the same "
        "size with one line of text in the windows' usual face, and the same without text)\n",
        runs, first->size.c_str(), kScreenTimeGoal, kHeadlessTimeGoal, kMemoryGoal);
    std::printf("%-38s %7s %7s %-13s %-7s %7s %6s %7s %6s\n", "figure", "program", "floor", "ratio",
                "goal", "1 line", "ratio", "no text", "ratio");
    const Place& screen = places[0];
    const Place& headless = places[1];
    bool met = PrintRow("X server: start to painted on screen, ms", screen, &Start::paintMs,
                        kScreenTimeGoal);
    met = PrintRow("X server: peak memory (max RSS), MB", screen, &Start::maxRssMb, kMemoryGoal) &&
          met;
    met = PrintRow("headless: start to first paint, ms", headless, &Start::paintMs,
                   kHeadlessTimeGoal) &&
          met;
    PrintRow("  the same by /proc/self/stat", headless, &Start::sinceStartMs, 0);
    met =
        PrintRow("headless: peak memory (max RSS), MB", headless, &Start::maxRssMb, kMemoryGoal) &&
        met;
    std::printf(
        "(on the X server %s under openbox, up to the server's answer after the first paint "
        "since the window was exposed; the first rows of each time from just before the harness "
        "starts the process; the /proc/self/stat start time counts in 10 ms steps)\n",
        x.display().c_str());
    // What the window's own controls cost, whoever builds them: the floor beside the one-line
    // window.
    std::printf(
        "(the floor itself: %.2fx the one-line window's time on the X server, %.2fx "
        "headless)\n",
        MedianOf(screen.floor, &Start::paintMs) / MedianOf(screen.oneLine, &Start::paintMs),
        MedianOf(headless.floor, &Start::paintMs) / MedianOf(headless.oneLine, &Start::paintMs));
    return met ? 0 : kGoalMissed;
}
