#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 60), as
# many at once as there are cores; prints the runs and crashes of each target and exits non-zero
# when any target broke.
#   scripts/fuzz.sh [SECONDS]
# Each target goes on from its own corpus in build-fuzz/corpus/<target>/ (new inputs are kept
# there between runs) and starts from the committed seeds in tests/fuzz/corpus/<target>/. An
# input that breaks a target is kept as build-fuzz/runs/<target>/crash-* and its log beside it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS]" >&2
    exit 2
fi

ensure_packages "${BASE_PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
sanitizer_environment
build_fuzz >/dev/null

bin="$ROOT/build-fuzz/tests/fuzz"
runs="$ROOT/build-fuzz/runs"
mapfile -t targets < <(fuzz_targets)

run_target() {
    local target="$1"
    local out="$runs/$target"
    rm -rf "$out"
    mkdir -p "$out" "$ROOT/build-fuzz/corpus/$target"
    local status=0
    "$bin/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/" "$ROOT/build-fuzz/corpus/$target" \
        "$ROOT/tests/fuzz/corpus/$target" >"$out/log" 2>&1 || status=$?
    echo "$status" >"$out/status"
}

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $(nproc) at a time"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    run_target "$target" &
done
wait

final_stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -1; }

failed=0
printf '%-24s %12s %10s %8s  %s\n' target runs runs/s crashes corpus
for target in "${targets[@]}"; do
    out="$runs/$target"
    crashes=$(find "$out" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
    status=$(cat "$out/status")
    if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then crashes="?"; fi
    [ "$status" -ne 0 ] && failed=1
    printf '%-24s %12s %10s %8s  %s\n' "$target" "$(final_stat number_of_executed_units "$out/log")" \
        "$(final_stat average_exec_per_sec "$out/log")" "$crashes" \
        "$(find "$ROOT/build-fuzz/corpus/$target" -type f | wc -l) inputs"
done
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
    "$(clang++-14 --version | head -1)"
if [ "$failed" -ne 0 ]; then
    echo "A target broke: see build-fuzz/runs/<target>/log and the input kept beside it" >&2
    exit 1
fi
