#!/usr/bin/env bash
# Installs what is missing, builds the program in release mode into build-package/ and makes the
# Debian package raspisanie with CPack. Then checks it: lintian must report no error, and
# desktop-file-validate and appstreamcli validate must pass on the desktop entry and the
# metainfo it installs. Everything is told on standard error; standard output gets only the path
# of the .deb. Exits non-zero when the build or a check fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BASE_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" >&2
cd "$ROOT"
dir="$ROOT/build-package"

# The compiler and linker flags of Debian's own packages, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
echo "== Release build in build-package/" >&2
cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRASP_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$dir" --parallel "$(nproc)" >&2

echo "== cpack" >&2
rm -f "$dir"/raspisanie_*.deb
(cd "$dir" && cpack -G DEB) >&2
debs=("$dir"/raspisanie_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "cpack made no package" >&2; exit 1; }

echo "== lintian" >&2
lintian --fail-on error --info "$deb" >&2

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
echo "== desktop-file-validate" >&2
for entry in "$contents"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" >&2
done
echo "== appstreamcli validate" >&2
for metainfo in "$contents"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >&2
done

echo "$deb"
