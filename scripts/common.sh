# Shared by the scripts: installs the Debian packages the project needs and builds it.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages every build needs; scripts add their own. libxlsxwriter writes the spreadsheet export,
# the toolkit's translations put its dialogs in Russian, and the tests read the exported files
# back with poppler-utils (pdfinfo, pdftotext) and unzip. The start-up benchmark's programs, built
# with the tests, ask the X server through the X client library (libxcb1-dev), through which the
# windows also tell the window manager which title-bar boxes they have. The overview's pages
# hyphenate by the Russian patterns (libhyphen-dev, hyphen-ru). The tests read the spreadsheet
# back as its readers do: openpyxl, and LibreOffice printing it to PDF.
BASE_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev
               fonts-liberation fonts-dejavu-core
               libxlsxwriter-dev qt6-translations-l10n
               poppler-utils unzip libxcb1-dev libhyphen-dev hyphen-ru
               python3-openpyxl libreoffice-calc-nogui)

# Installs those of the given packages that are missing; safe to run again.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    # Another install (an update running at boot, say) may hold the package manager's lock: wait
    # for it, up to ten minutes, rather than fail at once.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [cmake options...]: configures and builds into DIR under the project.
build() {
    local dir="$ROOT/$1"
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# Packages the sanitized and fuzz builds add: clang with its sanitizer and libFuzzer runtimes.
CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)

# Packages scripts/package.sh and the package test add: the Debian packaging tools, the checkers
# of the package, its desktop entry and its metainfo, and the renderer of the icon's PNG sizes.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file lintian desktop-file-utils appstream librsvg2-bin)
# The package test watches which files the installed program opens.
PACKAGE_TEST_PACKAGES=(inotify-tools)

# Settings of the sanitizers for every sanitized test and fuzz run: stop at the first fault and
# report every leak; tests/sanitizer/lsan.supp, when there is one, names the leaks proven to be
# the toolkit's or the system's, each with the reason.
sanitizer_environment() {
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="print_suppressions=0"
    local suppressions="$ROOT/tests/sanitizer/lsan.supp"
    if [ -f "$suppressions" ]; then LSAN_OPTIONS+=":suppressions=$suppressions"; fi
}

# build_fuzz: configures build-fuzz/ with clang and RASP_FUZZ=ON and builds only the fuzz targets
# (they need the data layer and the week picture alone).
build_fuzz() {
    cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DRASP_FUZZ=ON >/dev/null
    cmake --build "$ROOT/build-fuzz" --target rasp_fuzz_all --parallel "$(nproc)"
}

# The fuzz targets, one per tests/fuzz/<name>_fuzz.cpp.
fuzz_targets() {
    local source
    for source in "$ROOT"/tests/fuzz/*_fuzz.cpp; do basename "$source" .cpp; done
}
