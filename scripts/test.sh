#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless; exits non-zero on any failure.
#   scripts/test.sh             the suite, built into build/
#   scripts/test.sh --sanitize  the whole suite (the windows' tests too) under AddressSanitizer
#                               and UndefinedBehaviorSanitizer, built into build-asan/, then a
#                               brief run of every fuzz target, built with clang into build-fuzz/
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mode="${1:-plain}"
case "$mode" in
    plain | --sanitize) ;;
    *)
        echo "usage: $0 [--sanitize]" >&2
        exit 2
        ;;
esac

run_ctest() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" \
        --timeout 300 "${@:2}")
}

if [ "$mode" = plain ]; then
    ensure_packages "${BASE_PACKAGES[@]}"
    build build
    run_ctest "$ROOT/build"
    exit
fi

ensure_packages "${BASE_PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
sanitizer_environment
status=0
# The suite is built with g++: clang 14 fails on the shared state's arrays of arrays of texts.
echo "== The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
build build-asan -DCMAKE_CXX_COMPILER=g++ -DRASP_SANITIZE=ON
run_ctest "$ROOT/build-asan" || status=1
echo "== A brief run of every fuzz target (build-fuzz/)"
build_fuzz
run_ctest "$ROOT/build-fuzz" -L fuzz || status=1
exit "$status"
