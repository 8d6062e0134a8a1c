#!/usr/bin/env bash
# The command line as a nightly job uses it: exit status, the line on standard output and the
# messages on standard error for each case, with no display and no platform set, and nothing
# left behind by a failure.
#   command_line_test.sh PROGRAM SAMPLE_FOLDER VERSION
set -uo pipefail

PROGRAM="$(realpath "$1")"
SAMPLE="$(realpath "$2")"
VERSION="$3"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

passed=0
failed=0
case_failed=0

# run NAME [--in FOLDER] ARGS...: starts a case and runs the program in the school folder (or
# FOLDER) without any display or platform.
run() {
    case_name="$1"
    shift
    local dir="$WORK/school"
    if [ "$1" = "--in" ]; then
        dir="$2"
        shift 2
    fi
    case_failed=0
    (cd "$dir" && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
        "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err")
    status=$?
}

problem() {
    echo "FAIL: $case_name: $*"
    echo "  status: $status"
    sed 's/^/  stdout: /' "$WORK/out"
    sed 's/^/  stderr: /' "$WORK/err"
    case_failed=1
}

# Ends the case: passed when none of its checks found a problem.
done_case() {
    if [ "$case_failed" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

expect_status() { [ "$status" -eq "$1" ] || problem "status $status, expected $1"; }
expect_out() { grep -qF -- "$1" "$WORK/out" || problem "stdout lacks: $1"; }
expect_err() { grep -qF -- "$1" "$WORK/err" || problem "stderr lacks: $1"; }
expect_no_out() { [ ! -s "$WORK/out" ] || problem "stdout not empty"; }
expect_no_err() { [ ! -s "$WORK/err" ] || problem "stderr not empty"; }
expect_pages() {
    local pages
    pages="$(pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p')"
    [ "$pages" = "$2" ] || problem "$1 has ${pages:-no} pages, expected $2"
}
# The texts are read into a file first: grep -q stops at the first match, and the reader cut
# off by it would fail the pipeline.
pdf_text() { pdftotext "$1" "$WORK/text" 2>/dev/null || : >"$WORK/text"; }
expect_pdf_text() { pdf_text "$1"; grep -qF -- "$2" "$WORK/text" || problem "$1 lacks: $2"; }
expect_no_pdf_text() { pdf_text "$1"; ! grep -qF -- "$2" "$WORK/text" || problem "$1 has: $2"; }
expect_sheet() {
    unzip -p "$1" xl/workbook.xml >"$WORK/text" 2>/dev/null || : >"$WORK/text"
    grep -qF "<sheet name=\"$2\"" "$WORK/text" || problem "$1 has no sheet $2"
}
expect_absent() { [ ! -e "$1" ] || problem "$1 was left behind"; }
listing() { (cd "$WORK/school" && find . | sort); }
expect_listing() { [ "$(listing)" = "$1" ] || problem "the school folder changed: $(listing)"; }

fresh_school() {
    rm -rf "$WORK/school"
    mkdir "$WORK/school"
    cp "$SAMPLE"/*.txt "$WORK/school/"
}

fresh_school
run "help" --help
expect_status 0; expect_out "Использование: raspisanie [ПАПКА]"; expect_out "--xlsx ФАЙЛ"
expect_out "--check "; expect_out "--overview "; expect_out "4 — проверка (--check) нашла нарушения"
expect_no_err; done_case

run "version" --version
expect_status 0; expect_no_err
[ "$(cat "$WORK/out")" = "raspisanie $VERSION" ] || problem "version line"
done_case

sample_listing="$(listing)"
for args in "--bogus" "--pdf" "--xlsx" "--pdf --class 5А" "--class 5А" "--pdf a.pdf --class" \
    "--help=yes" "one two" "--pdf a.pdf --pdf b.pdf" "-x" "--overview" "--xlsx a.xlsx --overview" \
    "--pdf a.pdf --overview --class 5А" "--check --pdf a.pdf" "--check=yes"; do
    # shellcheck disable=SC2086
    run "usage: $args" $args
    expect_status 2; expect_err "Использование: raspisanie"; expect_no_out
    expect_listing "$sample_listing"; done_case
done

run "whole school to pdf" --pdf school.pdf
expect_status 0; expect_out "Файл «school.pdf» записан, страниц: 4"; expect_no_err
expect_pages "$WORK/school/school.pdf" 4
for class in 5А 7Б 9В 11А; do expect_pdf_text "$WORK/school/school.pdf" "$class"; done
done_case

run "one class to pdf" --pdf one.pdf --class 7Б
expect_status 0; expect_out "Файл «one.pdf» записан, страниц: 1"; expect_no_err
expect_pages "$WORK/school/one.pdf" 1
expect_pdf_text "$WORK/school/one.pdf" "7Б"; expect_no_pdf_text "$WORK/school/one.pdf" "5А"
done_case

run "whole school to xlsx" --xlsx school.xlsx
expect_status 0; expect_out "Файл «school.xlsx» записан, листов: 5"; expect_no_err
for class in Сводное 5А 7Б 9В 11А; do expect_sheet "$WORK/school/school.xlsx" "$class"; done
done_case

run "both at once" --pdf both.pdf --xlsx=both.xlsx
expect_status 0; expect_out "«both.pdf» записан, страниц: 4"; expect_out "«both.xlsx» записан, листов: 5"
done_case

mkdir -p "$WORK/elsewhere"
run "the school folder named" --in "$WORK/elsewhere" "$WORK/school" --pdf named.pdf
expect_status 0; expect_pages "$WORK/elsewhere/named.pdf" 4; done_case

run "no such school folder" "$WORK/nowhere" --pdf x.pdf
expect_status 1; expect_err "Не удалось открыть папку «$WORK/nowhere»: такой папки нет."; expect_no_out
expect_absent "$WORK/school/x.pdf"; done_case

run "a folder and --my-school" "$WORK/school" --my-school --pdf x.pdf
expect_status 2; expect_err "Папку школы нельзя указать вместе с --my-school."; expect_no_out
expect_absent "$WORK/school/x.pdf"; done_case

run "class not listed" --pdf x.pdf --class 8Г
expect_status 1; expect_err "Класса «8Г» нет в списке классов «raspisaniy.txt»."; expect_no_out
expect_absent "$WORK/school/x.pdf"; done_case

mkdir "$WORK/school/blocked.pdf" "$WORK/school/blocked.xlsx"
before="$(listing)"
run "a folder where the pdf goes" --pdf blocked.pdf
expect_status 1; expect_no_out
expect_err "Не удалось записать файл «blocked.pdf»: на месте файла находится папка."
expect_listing "$before"; done_case

run "a folder where the xlsx goes" --xlsx blocked.xlsx
expect_status 1; expect_no_out
expect_err "Не удалось записать файл «blocked.xlsx»: на месте файла находится папка."
expect_listing "$before"; done_case

run "no folder for the output" --pdf nowhere/out.pdf
expect_status 1; expect_err "Не удалось записать файл «nowhere/out.pdf»: папка"
expect_listing "$before"; done_case

for file in raspisaniy.txt zvonki.txt; do
    fresh_school
    rm "$WORK/school/$file"
    before="$(listing)"
    run "missing $file" --pdf x.pdf --xlsx x.xlsx
    expect_status 1; expect_err "Не удалось открыть файл «$file»: файл не найден."; expect_no_out
    expect_listing "$before"; done_case
done

fresh_school
rm "$WORK/school/7Б.txt"
run "the one class's file missing" --pdf x.pdf --class 7Б
expect_status 1; expect_err "Не удалось открыть файл «7Б.txt»: файл не найден."
expect_absent "$WORK/school/x.pdf"; done_case

rm "$WORK/school/9В.txt"
mkdir "$WORK/school/9В.txt"
run "whole school with classes missing" --pdf partial.pdf
expect_status 3; expect_out "Файл «partial.pdf» записан, страниц: 4"
expect_err "«7Б.txt», «9В.txt»"
expect_pages "$WORK/school/partial.pdf" 4
expect_pdf_text "$WORK/school/partial.pdf" "Не удалось открыть файл «7Б.txt»: файл не найден."
expect_pdf_text "$WORK/school/partial.pdf" "Не удалось открыть файл «9В.txt»: на месте файла находится папка."
expect_pdf_text "$WORK/school/partial.pdf" "Физическая культура"
done_case

run "spreadsheet with classes missing" --xlsx partial.xlsx
expect_status 3; expect_out "Файл «partial.xlsx» записан, листов: 5"; expect_err "«7Б.txt», «9В.txt»"
expect_sheet "$WORK/school/partial.xlsx" "7Б"; done_case

# The school's grid on paper: every class side by side, instead of a page per class.
fresh_school
run "overview to pdf" --pdf overview.pdf --overview
expect_status 0; expect_out "Файл «overview.pdf» записан, страниц: 2"; expect_no_err
expect_pages "$WORK/school/overview.pdf" 2
for text in "Сводное расписание" 5А 7Б 9В 11А "Страница 1 из 2" "Страница 2 из 2" \
    "13:30 Алгебра"; do expect_pdf_text "$WORK/school/overview.pdf" "$text"; done
expect_no_pdf_text "$WORK/school/overview.pdf" "Расписание уроков"
done_case

# The check: its list on standard output, its findings in the exit status.
cp1251() { printf '%s' "$1" | iconv -f UTF-8 -t CP1251 >"$WORK/school/$2"; }
fresh_school
before="$(listing)"
run "check finds problems" --check
expect_status 4; expect_no_err; expect_out "Найдено замечаний: 7"
expect_out "11А, понедельник: 8 уроков, а можно не больше 7 (СанПиН 1.2.3685-21, табл. 6.6)."
expect_out "9В, четверг: уроки начинаются в 14:25, во вторую смену, а 9-й класс учится в первую смену"
expect_out "Нормы: СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта 2027 г.)"
[ "$(head -n 1 "$WORK/out")" = "Найдено замечаний: 7" ] || problem "the count is not the first line"
expect_listing "$before"; done_case

cp1251 $'5А\r\nКружок\r\n' raspisaniy.txt
cp1251 $'8:30\r\n 2\r\nАлгебра\r\nХимия\r\n' 5А.txt
cp1251 $'9:05\r\n 1\r\nШахматы\r\n' Кружок.txt
run "check with a warning and a note alone" --check
expect_status 0; expect_no_err; expect_out "Замечаний нет."
expect_out "Кружок, понедельник: время уроков неизвестно («9:05» нет среди времён звонков)."
expect_out "Кружок: в имени нет номера класса от 1 до 11"
done_case

cp1251 $'5А\r\n7Г\r\n' raspisaniy.txt
run "check with a class file missing" --check
expect_status 3; expect_no_err; expect_out "Замечаний нет."
expect_out "7Г: Не удалось открыть файл «7Г.txt»: файл не найден."
done_case

cp1251 $'5А\r\n7Г\r\n11А\r\n' raspisaniy.txt
run "check with problems and a class file missing" --check
expect_status 4; expect_out "Найдено замечаний: 1"; expect_out "7Г: Не удалось открыть файл"
done_case

for file in raspisaniy.txt zvonki.txt; do
    fresh_school
    rm "$WORK/school/$file"
    run "check, missing $file" --check
    expect_status 1; expect_err "Не удалось открыть файл «$file»: файл не найден."; expect_no_out
    done_case
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
