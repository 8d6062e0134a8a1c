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
expect_no_err; done_case

run "version" --version
expect_status 0; expect_no_err
[ "$(cat "$WORK/out")" = "raspisanie $VERSION" ] || problem "version line"
done_case

sample_listing="$(listing)"
for args in "--bogus" "--pdf" "--xlsx" "--pdf --class 5А" "--class 5А" "--pdf a.pdf --class" \
    "--help=yes" "one two" "--pdf a.pdf --pdf b.pdf" "-x" "--restore --pdf a.pdf"; do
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
expect_status 0; expect_out "Файл «school.xlsx» записан, листов: 4"; expect_no_err
for class in 5А 7Б 9В 11А; do expect_sheet "$WORK/school/school.xlsx" "$class"; done
done_case

run "both at once" --pdf both.pdf --xlsx=both.xlsx
expect_status 0; expect_out "«both.pdf» записан, страниц: 4"; expect_out "«both.xlsx» записан, листов: 4"
done_case

mkdir -p "$WORK/elsewhere"
run "the school folder named" --in "$WORK/elsewhere" "$WORK/school" --pdf named.pdf
expect_status 0; expect_pages "$WORK/elsewhere/named.pdf" 4; done_case

run "no such school folder" "$WORK/nowhere" --pdf x.pdf
expect_status 1; expect_err "Не удалось открыть папку «$WORK/nowhere»: такой папки нет."; expect_no_out
expect_absent "$WORK/school/x.pdf"; done_case

run "--restore in no such school folder" --restore "$WORK/nowhere"
expect_status 1; expect_err "Не удалось открыть папку «$WORK/nowhere»: такой папки нет."; expect_no_out
done_case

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
expect_status 3; expect_out "Файл «partial.xlsx» записан, листов: 4"; expect_err "«7Б.txt», «9В.txt»"
expect_sheet "$WORK/school/partial.xlsx" "7Б"; done_case

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
