#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release mode into build-bench/ (or the folder
# RASP_BENCH_DIR names) and prints every figure beside its floor: reading the registry, laying out
# a week, the main window's refresh, the whole school to PDF, the whole school at a glance (the
# overview window, the check, the overview's PDF), the teachers (the check with teachers, the
# teachers' PDF), the substitutions (their window, the day's sheet), the rooms (the check with
# teachers and rooms, the rooms' PDF), the pages for the school's site, and start-up, on a
# virtual X server and headless. Exits 3 when a figure misses its goal, 1 when one could not be
# measured.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Google Benchmark for the timings; for the start-up under a real X server: the virtual X server,
# a small window manager to map the windows as a desktop does, and the X utilities that tell when
# the manager is up (the X client library the start-up benchmarks ask the server through is one
# of the base packages).
BENCH_PACKAGES=(libbenchmark-dev xvfb openbox x11-utils)

ensure_packages "${BASE_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

DIR="${RASP_BENCH_DIR:-$ROOT/build-bench}"
cmake -S "$ROOT" -B "$DIR" -DCMAKE_BUILD_TYPE=Release -DRASP_BENCH=ON >/dev/null
cmake --build "$DIR" --parallel "$(nproc)" --target rasp_bench_data rasp_bench_window \
    rasp_bench_export rasp_bench_overview rasp_startup_window rasp_startup_floor rasp_startup_bare \
    rasp_startup_compare

echo
echo "Machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"

# Every benchmark runs nine times and keeps its median; the runs of all benchmarks come in a
# random order, so that a change in the machine's load falls on a figure and its floor alike.
REPEAT=(--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true)

# Runs one benchmark program and keeps the worst outcome so far: 1 (a figure could not be
# measured) before 3 (a goal was missed).
status=0
run() {
    local rc=0
    "$@" || rc=$?
    if [ "$rc" -eq 3 ]; then
        if [ "$status" -eq 0 ]; then status=3; fi
    elif [ "$rc" -ne 0 ]; then
        status=1
    fi
}
run "$DIR/bench/rasp_bench_data" "${REPEAT[@]}"
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_window" "${REPEAT[@]}"
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_export" "${REPEAT[@]}"
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_overview" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_teachers >/dev/null
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_teachers" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_substitutions >/dev/null
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_substitutions" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_rooms >/dev/null
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_rooms" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_web >/dev/null
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_web" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_backup >/dev/null; run "$DIR/bench/rasp_bench_backup" "${REPEAT[@]}"
cmake --build "$DIR" --target rasp_bench_restore >/dev/null
run env QT_QPA_PLATFORM=offscreen "$DIR/bench/rasp_bench_restore" "${REPEAT[@]}"
# Thirty starts of each window (the main window, the same window built bare, and the bare window
# with and without a line of text), each a fresh process, in a temporary copy of the sample
# school, on a virtual X server with a window manager that the harness starts on a free display,
# and headless.
run "$DIR/bench/rasp_startup_compare" "$DIR/bench/rasp_startup_window" \
    "$DIR/bench/rasp_startup_floor" "$DIR/bench/rasp_startup_bare" "$ROOT/sample" 30
exit $status
