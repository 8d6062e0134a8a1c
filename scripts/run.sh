#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the sample school.
# The program keeps its files in the folder it runs in; here that is work-sample/, a copy of
# sample/ made the first time, so sample/ itself is never changed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Running needs nothing beyond the build's packages: the toolkit's X11 platform plugin comes
# with the Qt libraries and the fonts are among them.
RUN_PACKAGES=()

ensure_packages "${BASE_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
build build
echo "Built $ROOT/build/app/raspisanie"

WORK="$ROOT/work-sample"
if [ ! -d "$WORK" ]; then
    # Copy into a temporary folder first, so an interrupted copy is never taken for the school.
    tmp="$(mktemp -d)"
    cp -p "$ROOT"/sample/*.txt "$tmp"/
    chmod 755 "$tmp"
    mv "$tmp" "$WORK"
    echo "Copied the sample school to $WORK"
fi
cd "$WORK"
exec "$ROOT/build/app/raspisanie"
