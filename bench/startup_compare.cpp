// Starts the main window's start-up benchmark and the bare window's (without and with a line of
// text), each as a fresh process, many times in turn, headless, in a temporary copy of the sample
// school; prints the medians of the time to the first paint and of the peak memory, with their
// ratios to the bare window.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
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

void ShowChildErrors() {
    std::ifstream errors(kChildErrors);
    std::cerr << errors.rdbuf();
}

long long MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program with its arguments and reads the line its first paint prints.
std::optional<Start> Run(const std::vector<std::string>& command) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const long long before = MonotonicNanoseconds();
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // The toolkit's notices about the headless platform would drown the figures.
        const int errors = ::open(kChildErrors, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors >= 0) ::dup2(errors, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            printed.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ShowChildErrors();
        return std::nullopt;
    }

    long long paint = 0;
    double sinceStart = 0;
    char size[32] = {};
    if (std::sscanf(printed.c_str(), "paint_ns=%lld since_start_ms=%lf size=%31s", &paint,
                    &sinceStart, size) != 3) {
        ShowChildErrors();
        return std::nullopt;
    }
    Start start;
    start.paintMs = static_cast<double>(paint - before) / 1e6;
    start.sinceStartMs = sinceStart;
    start.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    start.size = size;
    return start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Field>
std::vector<double> Column(const std::vector<Start>& starts, Field field) {
    std::vector<double> values;
    for (const Start& s : starts) values.push_back(s.*field);
    return values;
}

// One figure: the program's median beside the bare window's, and beside the bare window with
// text for reference.
bool PrintRow(const char* label, double program, double bare, double text, double goal) {
    const double ratio = program / bare;
    const bool met = ratio <= goal;
    std::printf("%-34s %8.1f %8.1f %6.2fx %8.1f %6.2fx  <= %.1f  %s\n", label, program, bare, ratio,
                text, program / text, goal, met ? "met" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s MAIN-WINDOW-BENCH BARE-WINDOW-BENCH SAMPLE-FOLDER [RUNS]\n",
                     argv[0]);
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const std::string bare = fs::absolute(argv[2]).string();
    const fs::path sample = fs::absolute(argv[3]);
    const int runs = argc == 5 ? std::atoi(argv[4]) : 30;

    // The program reads and may write its files in the folder it runs in: a copy of the sample.
    std::string pattern = (fs::temp_directory_path() / "raspisanie-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    for (const auto& entry : fs::directory_iterator(sample)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    fs::current_path(folder);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // One start of each first, not counted: it fills the disk cache and tells the window size.
    std::optional<Start> first = Run({program});
    if (!first) {
        std::fprintf(stderr, "the main window benchmark did not report a first paint\n");
        return 1;
    }
    const std::string width = first->size.substr(0, first->size.find('x'));
    const std::string height = first->size.substr(first->size.find('x') + 1);
    const std::vector<std::string> bareCommand = {bare, width, height};
    const std::vector<std::string> textCommand = {bare, width, height, "text"};
    if (!Run(bareCommand) || !Run(textCommand)) {
        std::fprintf(stderr, "the bare window benchmark did not report a first paint\n");
        return 1;
    }

    // In turn, so that a change in the machine's load falls on all alike.
    std::vector<Start> programStarts;
    std::vector<Start> bareStarts;
    std::vector<Start> textStarts;
    for (int i = 0; i < runs; ++i) {
        std::optional<Start> p = Run({program});
        std::optional<Start> b = Run(bareCommand);
        std::optional<Start> t = Run(textCommand);
        if (!p || !b || !t) {
            std::fprintf(stderr, "a start did not report a first paint\n");
            return 1;
        }
        programStarts.push_back(*p);
        bareStarts.push_back(*b);
        textStarts.push_back(*t);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);

    auto median = [](const std::vector<Start>& starts, double Start::*field) {
        return Median(Column(starts, field));
    };
    std::printf(
        "\nStart-up (median of %d starts of each, headless, window %s; floor: a bare "
        "QWidget of the same size; for reference the same with one line of text)\n",
        runs, first->size.c_str());
    std::printf("%-34s %8s %8s %7s %8s %7s  %s\n", "figure", "program", "bare", "ratio", "w/ text",
                "ratio", "goal");
    bool met =
        PrintRow("start to first paint, ms", median(programStarts, &Start::paintMs),
                 median(bareStarts, &Start::paintMs), median(textStarts, &Start::paintMs), 1.3);
    std::printf(
        "%-34s %8.1f %8.1f %6.2fx %8.1f %6.2fx\n", "  the same by /proc/self/stat",
        median(programStarts, &Start::sinceStartMs), median(bareStarts, &Start::sinceStartMs),
        median(programStarts, &Start::sinceStartMs) / median(bareStarts, &Start::sinceStartMs),
        median(textStarts, &Start::sinceStartMs),
        median(programStarts, &Start::sinceStartMs) / median(textStarts, &Start::sinceStartMs));
    met =
        PrintRow("peak memory (max RSS), MB", median(programStarts, &Start::maxRssMb),
                 median(bareStarts, &Start::maxRssMb), median(textStarts, &Start::maxRssMb), 1.2) &&
        met;
    std::printf(
        "(the /proc/self/stat start time counts in 10 ms steps; the first row times from "
        "just before the harness starts the process)\n");
    return met ? 0 : kGoalMissed;
}
