#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the sample school.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BASE_PACKAGES[@]}"
build build
echo "Built $ROOT/build/app/raspisanie"
