#!/usr/bin/env bash
# The Debian package as a school's computer gets it: builds it with scripts/package.sh, removes
# the toolkit's Russian translations (qt6-translations-l10n) as on a machine that never had
# them, installs the package with apt-get, which must bring them back, runs the installed program
# (--version, --help, --my-school under a home of its own, a folder named on the command line,
# folders that cannot be used, a message box whose toolkit texts must be Russian, --restore),
# then removes the package. The translations are installed again at the end whatever happened,
# so the runs after this one find the machine as it was. The windowed runs are headless
# (QT_QPA_PLATFORM=offscreen); the program runs until "Выход", so each run is ended by this
# script once what it checks has happened.
# Closes with "N passed, N failed"; exits non-zero when a check fails.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/common.sh

passed=0
failed=0
check() {  # check NAME COMMAND...: runs the command and counts it
    local name="$1"
    shift
    if "$@"; then
        echo "ok   $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name"
        failed=$((failed + 1))
    fi
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

# Another build on this machine may be installing packages: wait for dpkg's lock, not fail.
apt_get() { apt-get -o DPkg::Lock::Timeout=300 "$@"; }
translations=qt6-translations-l10n
translation_file=/usr/share/qt6/translations/qtbase_ru.qm

scratch="$(mktemp -d)"
program_pid=""
watch_pid=""
installed=0
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null; fi
    if [ -n "$watch_pid" ]; then kill "$watch_pid" 2>/dev/null; fi
    if [ "$installed" -eq 1 ]; then apt_get remove -y -qq raspisanie >/dev/null 2>&1; fi
    # The builds and suites that follow need the translations; installing them by name also
    # marks them as wanted for themselves, not only for the package just removed.
    if ! apt_get install -y -qq "$translations" >"$scratch/reinstall.log" 2>&1 ||
        ! test -f "$translation_file"; then
        cat "$scratch/reinstall.log"
        echo "FAIL $translations is installed again"
        rm -rf "$scratch"
        exit 1
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

ensure_packages "${PACKAGE_TEST_PACKAGES[@]}" >/dev/null

echo "== Building the package"
deb="$(scripts/package.sh 2>"$scratch/package.log" | tail -n 1)"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    tail -n 40 "$scratch/package.log"
    check "scripts/package.sh builds and checks the package" false
    finish
fi
check "scripts/package.sh builds and checks the package" true
version="$(dpkg-deb -f "$deb" Version)"
check "the package is raspisanie, section education" \
    test "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Section)" = "raspisanie education"
check "its dependencies are the libraries the program links" \
    grep -q "libqt6widgets6" <<<"$(dpkg-deb -f "$deb" Depends)"
check "and the spreadsheet library, which the program opens only when it writes a spreadsheet" \
    grep -qw "libxlsxwriter4" <<<"$(dpkg-deb -f "$deb" Depends)"
check "it recommends the toolkit's Russian translations, as Debian's own Qt programs do" \
    grep -qw "$translations" <<<"$(dpkg-deb -f "$deb" Recommends)"

export DEBIAN_FRONTEND=noninteractive
echo "== Removing $translations, then installing $deb"
apt_get remove -y -qq "$translations" >"$scratch/remove-translations.log" 2>&1
check "$translations is removed first" bash -c '! test -e "$1"' _ "$translation_file"
if apt_get install -y -qq "$(realpath "$deb")" >"$scratch/install.log" 2>&1; then installed=1; fi
check "apt-get installs it" test "$installed" -eq 1
[ "$installed" -eq 1 ] || { tail -n 20 "$scratch/install.log"; finish; }
check "installing it brings $translations back" test -f "$translation_file"
check "the program is in /usr/bin" test -x /usr/bin/raspisanie
check "the menu entry starts raspisanie --my-school" \
    grep -qx "Exec=raspisanie --my-school" /usr/share/applications/*.raspisanie.desktop
check "the icon is in the hicolor theme, drawn and at 16 to 256 pixels" bash -c '
    test -f /usr/share/icons/hicolor/scalable/apps/raspisanie.svg &&
    for s in 16 22 24 32 48 64 128 256; do
        file /usr/share/icons/hicolor/${s}x${s}/apps/raspisanie.png | grep -q "$s x $s" || exit 1
    done'
check "man finds the manual page, in English and in Russian" \
    bash -c 'man -w raspisanie >/dev/null && man -w -L ru raspisanie | grep -q /ru/'

# The installed program, run with no display: --help and --version open no window.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out="$(timeout 20 "${no_display[@]}" raspisanie --version 2>&1)"
status=$?
check "--version exits 0 and names version $version" \
    bash -c '[ "$1" -eq 0 ] && grep -qF -- "$2" <<<"$3"' _ "$status" "$version" "$out"
out="$(timeout 20 "${no_display[@]}" raspisanie --help 2>&1)"
status=$?
check "--help exits 0" test "$status" -eq 0
for word in ПАПКА --my-school --restore --pdf --class --xlsx --help --version; do
    check "--help lists $word" grep -qF -- "$word" <<<"$out"
done

# A home of its own for each windowed run; the program is started from an empty folder, which
# must stay empty.
new_home() {
    home="$scratch/home$1"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/run" "$home/cwd"
    chmod 700 "$home/run"
    user_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
              XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen
              LC_ALL=C.UTF-8)
}
start() {  # start ARGS...: the program in the background, from the empty folder
    (cd "$home/cwd" && exec "${user_env[@]}" raspisanie "$@") >"$home/out" 2>&1 &
    program_pid=$!
}
stop() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
        program_pid=""
    fi
}
running() { [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; }
wait_until() {  # wait_until SECONDS COMMAND...: true once the command is, false after SECONDS
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
empty_folder() { [ -z "$(ls -A "$1")" ]; }
# Which files of a folder the program opens, told by inotify while a run lasts.
watch_opens() {
    : >"$home/opened"
    inotifywait -q -m -e open --format '%f' "$1" >"$home/opened" 2>/dev/null &
    watch_pid=$!
    sleep 0.5
}
end_watch() {
    kill "$watch_pid" 2>/dev/null
    wait "$watch_pid" 2>/dev/null
    watch_pid=""
}
opened() {  # opened NAMES...: every one of the files has been opened
    local name
    for name in "$@"; do grep -qxF -- "$name" "$home/opened" || return 1; done
}

# The new school's files as documented: Windows-1251, CR LF.
expected_bells() {
    printf '%s\r\n' 8:00 8:55 10:00 11:05 12:00 12:55 13:50 14:45 '*' \
        13:20 14:15 15:20 16:25 17:20 18:15 19:10 20:05
}
expected_lessons() {
    printf '%s\r\n' "Алгебра" "Английский язык" "Биология" "География" "Геометрия" "ИЗО" \
        "Информатика" "История" "Литература" "Литературное чтение" "Математика" "Музыка" \
        "Немецкий язык" "ОБЖ" "Обществознание" "Окружающий мир" "Русский язык" "Технология" \
        "Физика" "Физкультура" "Химия" | iconv -f UTF-8 -t CP1251
}
expected_colors() { printf -- '-2147483633 \r\n-2147483630 \r\n'; }

echo "== --my-school under a new home"
new_home 1
school="$home/Documents/Расписание"
start --my-school
wait_until 20 test -f "$school/raspisaniy.txt"
check "--my-school makes ~/Documents/Расписание with a registry" test -f "$school/raspisaniy.txt"
sleep 1
check "the program goes on running in it" bash -c 'test -f "$1" && kill -0 "$2"' _ \
    "$school/raspisaniy.txt" "$program_pid"
stop
check "the folder holds the four files of a new school" \
    test "$(ls "$school" 2>/dev/null | tr '\n' ' ')" = "config.txt raspisaniy.txt uroki.txt zvonki.txt "
check "raspisaniy.txt is zero bytes" bash -c 'test -f "$1" && ! test -s "$1"' _ "$school/raspisaniy.txt"
check "zvonki.txt byte for byte" cmp -s <(expected_bells) "$school/zvonki.txt"
check "uroki.txt byte for byte" cmp -s <(expected_lessons) "$school/uroki.txt"
check "config.txt byte for byte" cmp -s <(expected_colors) "$school/config.txt"
check "nothing is written where the program was started" empty_folder "$home/cwd"

echo "== --my-school again: the school is kept"
mkdir -p "$school"
printf '9:00\r\n' >"$school/zvonki.txt"
printf '\r\n5\xC0\r\n' >"$school/raspisaniy.txt"
printf '8:30\r\n 0\r\n' >"$school/5А.txt"
watch_opens "$school"
start --my-school
wait_until 20 opened raspisaniy.txt 5А.txt config.txt
check "it reads the school's registry, colours and last class (5А)" \
    opened raspisaniy.txt 5А.txt config.txt
check "the program goes on running in it" bash -c '[ "$1" = yes ] && kill -0 "$2"' _ \
    "$(opened raspisaniy.txt 5А.txt config.txt && echo yes)" "$program_pid"
stop
end_watch
check "a second start replaces nothing" bash -c '
    cmp -s <(printf "9:00\r\n") "$1/zvonki.txt" &&
    cmp -s <(printf "\r\n5\xC0\r\n") "$1/raspisaniy.txt" &&
    cmp -s <(printf "8:30\r\n 0\r\n") "$1/5А.txt"' _ "$school"

echo "== A folder named on the command line: a copy of sample/"
new_home 2
cp -r sample "$home/school"
watch_opens "$home/school"
start "$home/school"
wait_until 20 opened raspisaniy.txt 11А.txt config.txt
check "it reads the folder's registry, colours and last class (11А)" \
    opened raspisaniy.txt 11А.txt config.txt
check "the program goes on running in it" bash -c '[ "$1" = yes ] && kill -0 "$2"' _ \
    "$(opened raspisaniy.txt 11А.txt config.txt && echo yes)" "$program_pid"
stop
end_watch
check "the folder's files are unchanged" diff -r -x .raspisanie.lock sample "$home/school"
check "nothing is written where the program was started" empty_folder "$home/cwd"

echo "== Folders that cannot be used: a Russian message naming the folder, status 1"
new_home 3
out="$(cd "$home/cwd" && timeout 15 "${user_env[@]}" raspisanie "$home/нет такой" 2>&1)"
status=$?
check "a missing folder: status 1" test "$status" -eq 1
check "a missing folder: the message names it" grep -qF -- "$home/нет такой" <<<"$out"
touch "$home/файл"
out="$(cd "$home/cwd" && timeout 15 "${user_env[@]}" raspisanie "$home/файл" 2>&1)"
status=$?
check "a file in place of the folder: status 1" test "$status" -eq 1
check "a file in place of the folder: the message names it" grep -qF -- "$home/файл" <<<"$out"
touch "$home/Documents"
out="$(cd "$home/cwd" && timeout 15 "${user_env[@]}" raspisanie --my-school 2>&1)"
status=$?
check "--my-school whose folder cannot be made: status 1" test "$status" -eq 1
check "--my-school whose folder cannot be made: the message names it" \
    grep -qF -- "$home/Documents/Расписание" <<<"$out"

echo "== The toolkit's own texts in Russian"
# A school whose registry names 5А, without its file: the program says so in a message box. A
# library loaded into the installed program writes down the box's texts and those of a text
# box's context menu, then presses the box's button; the program then ends with status 1.
new_home 4
mkdir "$home/school"
printf '5\xC0\r\n' >"$home/school/raspisaniy.txt"
cp sample/zvonki.txt sample/uroki.txt sample/config.txt "$home/school/"
probe="$scratch/dialog_probe.so"
# shellcheck disable=SC2046  # pkg-config's flags are words
if g++ -std=c++20 -Wall -Wextra -Wpedantic -fPIC -shared $(pkg-config --cflags Qt6Widgets) \
    -o "$probe" tests/package/dialog_probe.cpp $(pkg-config --libs Qt6Widgets) 2>"$scratch/probe.log"; then
    (cd "$home/cwd" && exec timeout 20 "${user_env[@]}" RASP_PROBE_OUT="$home/texts" \
        LD_PRELOAD="$probe" raspisanie "$home/school") >"$home/out" 2>&1
    status=$?
else
    cat "$scratch/probe.log"
    status=none
fi
texts() { cat "$home/texts" 2>/dev/null; }
check "the message names the missing class file" \
    grep -qxF "text Не удалось открыть файл «5А.txt»: файл не найден." <<<"$(texts)"
check "its button reads «ОК», not «OK»" grep -qxF "button ОК" <<<"$(texts)"
check "the text boxes' context menu is Russian («Копировать», «Вставить»)" bash -c '
    grep -qP "^menu &Копировать\t" <<<"$1" && grep -qP "^menu В&ставить\t" <<<"$1" &&
    ! grep -q "Copy\|Paste" <<<"$1"' _ "$(texts)"
check "pressing the button ends the program with status 1" test "$status" = 1

echo "== --restore: the restore window alone, the folder locked"
# The same school: --restore opens no main window, only the restore window, whose closing ends
# the program with status 0.
(cd "$home/cwd" && exec timeout 20 "${user_env[@]}" RASP_PROBE_OUT="$home/windows" \
    RASP_PROBE_CLOSE=1 LD_PRELOAD="$probe" raspisanie --restore "$home/school") >"$home/out" 2>&1
status=$?
check "--restore shows the restore window alone" \
    test "$(cat "$home/windows" 2>/dev/null)" = "window restoreWindow"
check "closing it ends the program with status 0" test "$status" = 0
# A named pipe in the lock file's place: refused at once, with the message box saying so.
mkfifo "$home/school/.raspisanie.lock"
(cd "$home/cwd" && exec timeout 20 "${user_env[@]}" RASP_PROBE_OUT="$home/texts" \
    LD_PRELOAD="$probe" raspisanie --restore "$home/school") >"$home/out" 2>&1
status=$?
check "--restore takes the lock: a named pipe in its place is named, status 1" bash -c '
    [ "$1" = 1 ] && grep -qF "именованный канал: удалите «.raspisanie.lock»" "$2"' _ \
    "$status" "$home/texts"
rm -f "$home/school/.raspisanie.lock"

echo "== Removing the package"
if apt_get remove -y -qq raspisanie >"$scratch/remove.log" 2>&1; then installed=0; fi
check "apt-get removes it" test "$installed" -eq 0
check "the program is gone" bash -c '! test -e /usr/bin/raspisanie'
finish
