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

# run_mounted NAME SETUP ARGS...: runs the program in the school folder as run does, in a mount
# namespace of its own where the shell commands SETUP have run first (in the school folder), so
# nothing mounted outlives the case.
run_mounted() {
    case_name="$1"
    local setup="$2"
    shift 2
    case_failed=0
    (cd "$WORK/school" && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
        unshare -m sh -c 'mount --make-rprivate / && eval "$0" && exec "$@"' "$setup" \
        "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err")
    status=$?
}
# Whether this machine lets the test mount (root in a namespace of its own).
can_mount() {
    mkdir -p "$WORK/probe"
    unshare -m sh -c 'mount --make-rprivate / && mount -t tmpfs -o size=4k tmpfs "$0"' \
        "$WORK/probe" 2>/dev/null
}
skipped=0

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
expect_out "--check "; expect_out "--overview "; expect_out "--rooms "; expect_out "--html ПАПКА"
expect_out "--import ФАЙЛ"
expect_out "4 — проверка (--check) нашла нарушения"
expect_no_err; done_case

# The import of a grid kept in a table: 6Б is new, 5А is the sample's.
fresh_school
printf ';;6Б;8Г\r\nПонедельник;1;Алгебра / Иванова И. П.;\r\n;2;физика;Химия (21)\r\n;3;;\r\n' \
    >"$WORK/school/grid.csv"
run "import a grid" --import grid.csv --second-shift 8Г
expect_status 0; expect_no_err
expect_out "Импортировано из «grid.csv»: классов 2 (новых 2, заменено 0)"
[ "$(iconv -f CP1251 -t UTF-8 "$WORK/school/6Б.txt")" = "$(printf '8:30\r\n 2\r\nАлгебра\r\nФизика\r')" ] ||
    problem "6Б's file is not the grid's Monday"
[ "$(iconv -f CP1251 -t UTF-8 "$WORK/school/8Г.txt" | head -n 1)" = "$(printf '14:25\r')" ] ||
    problem "8Г does not start at the second shift's second bell"
iconv -f CP1251 -t UTF-8 "$WORK/school/uchitelya.txt" | grep -q "^6Б,Алгебра,Иванова И. П." ||
    problem "the teacher was not imported"
tail -n 2 "$WORK/school/raspisaniy.txt" | iconv -f CP1251 -t UTF-8 | grep -q "8Г" ||
    problem "the registry does not end with the imported classes"
done_case

before="$(listing)"
run "import of classes the school has" --import grid.csv
expect_status 5; expect_no_out; expect_err "Классы уже есть в школе: 6Б, 8Г."
expect_listing "$before"; done_case

run "import replacing them" --import grid.csv --replace
expect_status 0; expect_out "(новых 0, заменено 2)"; done_case

printf 'просто текст\r\n' >"$WORK/school/text.csv"
run "import of a table with no grid" --import text.csv
expect_status 1; expect_no_out; expect_err "не найдено расписание: программа ищет строку с именами классов"
done_case

run "import of no table" --import grid.xls
expect_status 1; expect_no_out; expect_err "импорт читает таблицы .csv"; done_case

fresh_school

run "version" --version
expect_status 0; expect_no_err
[ "$(cat "$WORK/out")" = "raspisanie $VERSION" ] || problem "version line"
done_case

sample_listing="$(listing)"
for args in "--bogus" "--pdf" "--xlsx" "--pdf --class 5А" "--class 5А" "--pdf a.pdf --class" \
    "--help=yes" "one two" "--pdf a.pdf --pdf b.pdf" "-x" "--overview" "--xlsx a.xlsx --overview" \
    "--pdf a.pdf --overview --class 5А" "--check --pdf a.pdf" "--check=yes" \
    "--restore --pdf a.pdf" "--replace" "--import a.csv --check" "--rooms" "--pdf a.pdf --rooms --teachers" "--xlsx a.xlsx --rooms" "--html" "--html sajt --check" "--restore --html sajt"; do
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
expect_status 0; expect_out "Файл «school.xlsx» записан, листов: 6"; expect_no_err
for class in Сводное 5А 7Б 9В 11А; do expect_sheet "$WORK/school/school.xlsx" "$class"; done
done_case

run "both at once" --pdf both.pdf --xlsx=both.xlsx
expect_status 0; expect_out "«both.pdf» записан, страниц: 4"; expect_out "«both.xlsx» записан, листов: 6"
done_case

run "web pages for the site" --html sajt
expect_status 0; expect_out "Страницы для сайта записаны в папку «sajt», файлов: "; expect_no_err
for page in index.html style.css klass-5a.html klass-7b.html klass-9v.html klass-11a.html setka.html; do
    [ -f "$WORK/school/sajt/$page" ] || problem "no $page"
done
done_case

run "web pages again into the earlier publication" --html sajt
expect_status 0; expect_no_err; done_case

mkdir -p "$WORK/school/chuzhaya" && echo jpeg >"$WORK/school/chuzhaya/foto.jpg"
run "web pages into a folder of other files" --html chuzhaya
expect_status 1; expect_no_out
expect_err "Папка «chuzhaya» не пуста; выберите пустую папку или папку прошлой публикации."
expect_absent "$WORK/school/chuzhaya/index.html"; done_case

run "web pages into the school folder" --html .
expect_status 1; expect_err "Папка «.» — папка школы или её копий"; expect_absent "$WORK/school/index.html"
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

# The teachers: the file names two of the sample's classes' lessons.
printf '5\xc0,\xcc\xe0\xf2\xe5\xec\xe0\xf2\xe8\xea\xe0,\xc8\xe2\xe0\xed\xee\xe2\xe0\r\n' \
    >"$WORK/school/uchitelya.txt"
run "teachers to pdf" --pdf teachers.pdf --teachers
expect_status 0; expect_out "Файл «teachers.pdf» записан, страниц: 1"; expect_no_err
expect_pages "$WORK/school/teachers.pdf" 1
expect_pdf_text "$WORK/school/teachers.pdf" "Расписание учителя"
expect_pdf_text "$WORK/school/teachers.pdf" "Иванова"
expect_pdf_text "$WORK/school/teachers.pdf" "5А Математика"
done_case

run "teachers sheet in the xlsx" --xlsx teachers.xlsx
expect_status 0; expect_out "Файл «teachers.xlsx» записан, листов: 6"; expect_no_err
expect_sheet "$WORK/school/teachers.xlsx" "Учителя"; done_case
# One teacher for 5А's Russian and 9В's algebra: both are Monday's first lesson at 8:30.
printf '5\xc0,\xd0\xf3\xf1\xf1\xea\xe8\xe9 \xff\xe7\xfb\xea,\xc8\xe2\xe0\xed\xee\xe2\xe0\r\n9\xc2,\xc0\xeb\xe3\xe5\xe1\xf0\xe0,\xc8\xe2\xe0\xed\xee\xe2\xe0\r\n' \
    >"$WORK/school/uchitelya.txt"
run "the check with a teacher in two classes" --check
expect_status 4; expect_no_err
expect_out "Иванова, понедельник 8:30: 5А (Русский язык) и 9В (Алгебра)."
expect_out "уроков без учителя."; done_case
rm -f "$WORK/school/uchitelya.txt" "$WORK/school/teachers.pdf" "$WORK/school/teachers.xlsx"

# The rooms: 5А and 9В in room 21, both at Monday's first lesson at 8:30; 7Б in the gym.
printf '\xea\xeb\xe0\xf1\xf1,5\xc0,21\r\n\xea\xeb\xe0\xf1\xf1,9\xc2,21\r\n\xea\xeb\xe0\xf1\xf1,7\xc1,\xd1\xef\xee\xf0\xf2\xe7\xe0\xeb\r\n' \
    >"$WORK/school/kabinety.txt"
run "rooms to pdf" --pdf rooms.pdf --rooms
expect_status 0; expect_out "Файл «rooms.pdf» записан, страниц: 2"; expect_no_err
expect_pages "$WORK/school/rooms.pdf" 2
expect_pdf_text "$WORK/school/rooms.pdf" "Расписание кабинета"
expect_pdf_text "$WORK/school/rooms.pdf" "Кабинет 21"
expect_pdf_text "$WORK/school/rooms.pdf" "Спортзал"
expect_pdf_text "$WORK/school/rooms.pdf" "8:30 5А"
done_case

run "rooms on the class pages" --pdf classes.pdf --class 5А
expect_status 0; expect_pdf_text "$WORK/school/classes.pdf" "каб. 21"; done_case

run "rooms sheet in the xlsx" --xlsx rooms.xlsx
expect_status 0; expect_out "Файл «rooms.xlsx» записан, листов: 6"; expect_no_err
expect_sheet "$WORK/school/rooms.xlsx" "Кабинеты"; done_case

run "the check with two classes in one room" --check
expect_status 4; expect_no_err
expect_out "Кабинет 21, понедельник 8:30: 5А ("; done_case
rm -f "$WORK/school/kabinety.txt" "$WORK/school/rooms.pdf" "$WORK/school/rooms.xlsx" \
    "$WORK/school/classes.pdf"

run "rooms without a rooms file" --pdf nobody.pdf --rooms
expect_status 1; expect_no_out
expect_err "В школе нет ни одного кабинета: их называет файл «kabinety.txt»."
expect_absent "$WORK/school/nobody.pdf"; done_case

run "teachers without a teachers file" --pdf nobody.pdf --teachers
expect_status 1; expect_no_out
expect_err "В школе нет ни одного учителя: их называет файл «uchitelya.txt»."
expect_absent "$WORK/school/nobody.pdf"; done_case

# The day's substitutions: 5А's Tuesday has Математика second, at 9:25; 12.01.2027 is a Tuesday.
printf '5А,Математика,Иванова И. П.\r\n5А,Русский язык,Петрова А. А.\r\n' |
    iconv -f UTF-8 -t CP1251 >"$WORK/school/uchitelya.txt"
printf '12.01.2027,отсутствует,Иванова И. П.,болезнь\r\n12.01.2027,5А,2,Иванова И. П.,Петрова А. А.,Русский язык,\r\nне строка замен\r\n' |
    iconv -f UTF-8 -t CP1251 >"$WORK/school/zameny.txt"
run "the day's substitutions to pdf" --pdf day.pdf --substitutions 12.01.2027
expect_status 0; expect_out "Файл «day.pdf» записан, замен: 1"
expect_err "Строк файла «zameny.txt», которые не удалось прочитать и которые пропущены: 1."
expect_pages "$WORK/school/day.pdf" 1
expect_pdf_text "$WORK/school/day.pdf" "Замены на вторник, 12 января 2027 г."
expect_pdf_text "$WORK/school/day.pdf" "Отсутствуют: Иванова И. П. — болезнь"
expect_pdf_text "$WORK/school/day.pdf" "Математика → Русский язык"
expect_pdf_text "$WORK/school/day.pdf" "Петрова А. А."
expect_pdf_text "$WORK/school/day.pdf" "9:25"
done_case

run "a date without substitutions" --pdf none.pdf --substitutions 13.01.2027
expect_status 1; expect_no_out
expect_err "На 13.01.2027 в файле «zameny.txt» замен нет."
expect_absent "$WORK/school/none.pdf"; done_case

mkdir "$WORK/school/zameny.txt.d" && mv "$WORK/school/zameny.txt" "$WORK/school/zameny.txt.d/"
mkdir "$WORK/school/zameny.txt"
run "a substitutions file that cannot be read" --pdf none.pdf --substitutions 12.01.2027
expect_status 1; expect_no_out; expect_err "zameny.txt"
expect_absent "$WORK/school/none.pdf"; done_case
rmdir "$WORK/school/zameny.txt"
rm -rf "$WORK/school/zameny.txt.d" "$WORK/school/uchitelya.txt" "$WORK/school/day.pdf"

run "--substitutions with no date" --pdf x.pdf --substitutions 31.02.2027
expect_status 2; expect_no_out
expect_err "после --substitutions нужна дата ДД.ММ.ГГГГ, а не «31.02.2027»"
expect_absent "$WORK/school/x.pdf"; done_case

run "--substitutions without --pdf" --substitutions 12.01.2027
expect_status 2; expect_no_out
expect_err "параметр --substitutions действует только вместе с --pdf"; done_case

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

# Outputs replace nothing but a regular file: the devices are made here, beside the school.
fresh_school
mknod "$WORK/school/null.pdf" c 1 3
mknod "$WORK/school/full.xlsx" c 1 7
mkfifo "$WORK/school/pipe.pdf"
before="$(listing)"
for args in "--pdf null.pdf" "--xlsx full.xlsx" "--pdf pipe.pdf"; do
    # shellcheck disable=SC2086
    run "no regular file: $args" $args
    expect_status 1; expect_no_out
    target="${args#* }"
    case "$target" in
        pipe.pdf) expect_err "Не удалось записать файл «pipe.pdf»: на месте файла находится именованный канал." ;;
        *) expect_err "Не удалось записать файл «$target»: на месте файла находится устройство." ;;
    esac
    expect_listing "$before"; done_case
done
[ -c "$WORK/school/null.pdf" ] && [ -c "$WORK/school/full.xlsx" ] && [ -p "$WORK/school/pipe.pdf" ] ||
    { echo "FAIL: a device or pipe was replaced"; failed=$((failed + 1)); }
rm -f "$WORK/school/null.pdf" "$WORK/school/full.xlsx" "$WORK/school/pipe.pdf"

# The school's own files are never an output's target, by any path to them.
fresh_school
mkdir -p "$WORK/elsewhere"
ln -sf "$WORK/school/zvonki.txt" "$WORK/elsewhere/bells.pdf"
before="$(listing)"
sample_bytes="$(cat "$WORK/school"/*.txt | md5sum)"
for args in "--pdf raspisaniy.txt:raspisaniy.txt" "--xlsx 5А.txt:5А.txt" \
    "--pdf ./backup/../7Б.txt:7Б.txt" "--xlsx $WORK/elsewhere/bells.pdf:zvonki.txt"; do
    named="${args##*:}"
    args="${args%:*}"
    # shellcheck disable=SC2086
    run "a school file: $args" $args
    expect_status 1; expect_no_out
    expect_err "Файл «$named» — файл школы; выберите другое имя."
    expect_listing "$before"; done_case
done
[ "$(cat "$WORK/school"/*.txt | md5sum)" = "$sample_bytes" ] ||
    { echo "FAIL: a school file was written"; failed=$((failed + 1)); }
rm -f "$WORK/elsewhere/bells.pdf"

# One file named twice, however it is spelt, is a usage error; nothing is written.
mkdir -p "$WORK/school/out"
ln -s x "$WORK/school/out/y"
before="$(listing)"
for args in "--pdf out/x --xlsx out/x" "--pdf out/x --xlsx ./out/../out/x" "--pdf out/y --xlsx out/x"; do
    # shellcheck disable=SC2086
    run "same target twice: $args" $args
    expect_status 2; expect_no_out
    expect_err "указывают на один и тот же файл"; expect_err "Использование: raspisanie"
    expect_listing "$before"; done_case
done

# A link in the target's place stays a link: both outputs write the file it points to.
mkdir -p "$WORK/school/real"
ln -s real/linked.pdf "$WORK/school/link.pdf"
ln -s real/linked.xlsx "$WORK/school/link.xlsx"
run "targets behind links" --pdf link.pdf --xlsx link.xlsx
expect_status 0; expect_no_err
[ -L "$WORK/school/link.pdf" ] && [ -L "$WORK/school/link.xlsx" ] || problem "a link was replaced"
expect_pages "$WORK/school/real/linked.pdf" 4; expect_sheet "$WORK/school/real/linked.xlsx" "5А"
done_case
rm -rf "$WORK/school/out" "$WORK/school/real" "$WORK/school/link.pdf" "$WORK/school/link.xlsx"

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
expect_status 3; expect_out "Файл «partial.xlsx» записан, листов: 6"; expect_err "«7Б.txt», «9В.txt»"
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
run "the sample school passes the check" --check --date 15.01.2027
expect_status 0; expect_no_err; expect_out "Замечаний нет."
expect_out "Нормы на 15 января 2027 г.: СП 2.4.2.4283-26 (действует с 1 сентября 2026 г. до 1 сентября 2032 г.), СанПиН 1.2.3685-21 (действует с 1 марта 2021 г. до 1 марта 2027 г.)."
expect_out "СанПиН 1.2.3685-21 действует до 1 марта 2027 г."
expect_listing "$before"; done_case

# 11А with eight lessons on Monday, 9В on Thursday in the second shift until 19:35.
cp1251 $'8:30\r\n 8\r\nАлгебра\r\nФизика\r\nХимия\r\nРусский язык\r\nЛитература\r\nИстория\r\nАнглийский язык\r\nФизическая культура\r\n' 11А.txt
cp1251 $'8:30\r\n 1\r\nАлгебра\r\n\r\n 0\r\n\r\n 0\r\n14:25\r\n 6\r\nШахматы\r\nШахматы\r\nШахматы\r\nШахматы\r\nШахматы\r\nШахматы\r\n' 9В.txt
run "check finds problems" --check --date 31.08.2026
expect_status 4; expect_no_err; expect_out "Найдено замечаний: 3"
expect_out "11А, понедельник: 8 уроков, а можно не больше 7 (СанПиН 1.2.3685-21, табл. 6.6)."
expect_out "9В, четверг: уроки начинаются в 14:25, во вторую смену, а 9-й класс учится в первую смену (СП 2.4.3648-20, п. 3.4.16)."
expect_out "9В, четверг: 6-й урок начинается в 19:10 и кончается в 19:55, а уроки кончаются не позднее 19:00 (СП 2.4.3648-20, п. 3.4.16)."
expect_out "Нормы на 31 августа 2026 г.: СП 2.4.3648-20 (действует с 1 января 2021 г. до 1 сентября 2026 г.), СанПиН 1.2.3685-21"
[ "$(head -n 1 "$WORK/out")" = "Найдено замечаний: 3" ] || problem "the count is not the first line"
done_case
run "the same school on the day the new rules come" --check --date 01.09.2026
expect_status 4; expect_out "учится в первую смену (СП 2.4.2.4283-26)."
done_case
run "the standards lapsed with nothing after them" --check --date 01.03.2027
expect_status 4; expect_out "(СанПиН 1.2.3685-21, табл. 6.6)."
expect_out "СанПиН 1.2.3685-21 утратил силу 1 марта 2027 г.; его нормы применены, пока в программе нет новых."
done_case
for wrong in "31.02.2027" "2027-01-15" "15.1.27" ""; do
    run "a date that is none: $wrong" --check --date "$wrong"
    expect_status 2; expect_no_out; done_case
done
run "a date without the check" --pdf x.pdf --date 15.01.2027
expect_status 2; expect_err "параметр --date действует только вместе с --check"
done_case
fresh_school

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
cp1251 $'8:30\r\n 8\r\nА\r\nБ\r\nВ\r\nГ\r\nД\r\nЕ\r\nЖ\r\nЗ\r\n' 11А.txt
run "check with problems and a class file missing" --check
expect_status 4; expect_out "Найдено замечаний: 1"; expect_out "7Г: Не удалось открыть файл"
done_case

# A name from a file that holds control characters (it would retitle and clear the terminal) is
# printed with them shown, not sent.
cp1251 $'5А\r\n7\x1b]0;взлом\x07\x1b[2J\r\n' raspisaniy.txt
run "control characters in a printed name" --check
expect_status 3; expect_no_err
expect_out '7\x1B]0;взлом\x07\x1B[2J: Не удалось открыть файл'
if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$WORK/out"; then problem "a control character reached the terminal"; fi
done_case

for file in raspisaniy.txt zvonki.txt; do
    fresh_school
    rm "$WORK/school/$file"
    run "check, missing $file" --check
    expect_status 1; expect_err "Не удалось открыть файл «$file»: файл не найден."; expect_no_out
    done_case
done
# The sample school's wrapped cells get rows high enough for their lines: Wednesday's fourth
# lesson, «12:20 Изобразительное искусство», is two lines.
fresh_school
run "rows of wrapped cells" --xlsx rows.xlsx
expect_status 0
# 5А's sheet comes after the overview's and the teachers'.
unzip -p "$WORK/school/rows.xlsx" xl/worksheets/sheet3.xml >"$WORK/text" 2>/dev/null || : >"$WORK/text"
grep -qF '<row r="9" spans="1:7" ht="30" customHeight="1">' "$WORK/text" || problem "row 9 is not 30 points high"
grep -qF '<row r="6" spans="1:7">' "$WORK/text" || problem "row 6 has a height of its own"
# On the overview, Wednesday's fourth lesson is row 3 + 2 × 9 + 1 + 4.
unzip -p "$WORK/school/rows.xlsx" xl/worksheets/sheet1.xml >"$WORK/text" 2>/dev/null || : >"$WORK/text"
grep -qF '<row r="26" spans="1:5" ht="30" customHeight="1">' "$WORK/text" || problem "overview row 26 is not 30 points high"
grep -qF '<row r="5" spans="1:5">' "$WORK/text" || problem "overview row 5 has a height of its own"
done_case

# Names the file system refuses, and folders that take no files, in the shared reasons.
long_name="$(printf 'а%.0s' $(seq 1 140)).pdf"
run "a name too long" --pdf "$long_name"
expect_status 1; expect_no_out; expect_err ": слишком длинное имя файла."; done_case
run "a folder of the system that takes no files" --xlsx /proc/r.xlsx
expect_status 1; expect_no_out; expect_err "Не удалось записать файл «/proc/r.xlsx»: файл не найден."
done_case

if can_mount; then
    fresh_school
    mkdir -p "$WORK/exported" "$WORK/school/full"
    before="$(listing)"
    # A school folder that can be read but not written: an export writes only its target.
    run_mounted "read-only school" 'mount --bind "$PWD" "$PWD" && mount -o remount,bind,ro "$PWD" && cd "$PWD"' \
        --pdf "$WORK/exported/ro.pdf" --xlsx "$WORK/exported/ro.xlsx"
    expect_status 0; expect_no_err; expect_pages "$WORK/exported/ro.pdf" 4; expect_sheet "$WORK/exported/ro.xlsx" "5А"
    expect_listing "$before"; done_case

    # The same school named on the command line: the commands that only read work on it.
    run_mounted "read-only school named" 'mount --bind "$PWD" "$PWD" && mount -o remount,bind,ro "$PWD" && cd /' \
        "$WORK/school" --pdf "$WORK/exported/named.pdf" --xlsx "$WORK/exported/named.xlsx"
    expect_status 0; expect_no_err; expect_pages "$WORK/exported/named.pdf" 4
    expect_listing "$before"; done_case
    run_mounted "read-only school named, check" 'mount --bind "$PWD" "$PWD" && mount -o remount,bind,ro "$PWD" && cd /' \
        "$WORK/school" --check
    # Checked (the sample's findings, or none), not refused.
    { [ "$status" = 0 ] || [ "$status" = 4 ]; } || problem "status $status, expected a check's"
    expect_no_err; expect_out "Нормы"
    expect_listing "$before"; done_case

    run_mounted "target on a read-only disk" 'mount --bind "$PWD" "$PWD" && mount -o remount,bind,ro "$PWD" && cd "$PWD"' \
        --pdf ro.pdf
    expect_status 1; expect_no_out; expect_err "Не удалось записать файл «ro.pdf»: диск защищён от записи."
    expect_listing "$before"; done_case

    for args in "--pdf full/a.pdf" "--xlsx full/a.xlsx"; do
        # shellcheck disable=SC2086
        run_mounted "full disk: $args" 'mount -t tmpfs -o size=16k tmpfs full && { dd if=/dev/zero of=full/fill bs=4k count=8 2>/dev/null || :; }' $args
        expect_status 1; expect_no_out; expect_err ": на диске нет места."
        grep -qvE '^Не удалось записать файл «full/a\.(pdf|xlsx)»: на диске нет места\.$' "$WORK/err" &&
            problem "standard error holds more than the program's message"
        expect_listing "$before"; done_case
    done

    # The spreadsheet library's scratch files are in memory: a full temporary folder of the
    # system changes nothing. The program is kept open first and started through its open file,
    # since it may itself live under /tmp, which the small file system then hides.
    run_mounted "full temporary folder" 'exec 3<"$1" && shift && set -- /proc/self/fd/3 "$@" && mount -t tmpfs -o size=4k tmpfs /tmp && { dd if=/dev/zero of=/tmp/fill bs=4k count=8 2>/dev/null || :; }' \
        --xlsx "tmp-full.xlsx"
    expect_status 0; expect_no_err; expect_sheet "$WORK/school/tmp-full.xlsx" "11А"
    unzip -tq "$WORK/school/tmp-full.xlsx" >/dev/null 2>&1 || problem "the workbook is damaged"
    done_case

    # The library cannot make the workbook (no /proc to reach it by): its own lines never reach
    # standard error, the program's Russian message does.
    # AddressSanitizer finds the stack's bounds through /proc: a sanitized build cannot run
    # without it, so only the plain build meets this case.
    if ldd "$PROGRAM" 2>/dev/null | grep -q libasan; then
        echo "SKIP: the library fails: a sanitized build cannot run without /proc"
    else
        run_mounted "the library fails" 'mount -t tmpfs -o size=4k tmpfs /proc' --xlsx broken.xlsx
        expect_status 1; expect_no_out; expect_err "Не удалось записать файл «broken.xlsx»: "
        ! grep -qE 'ERROR|Zip|zip|\.c' "$WORK/err" || problem "the library's own lines were shown"
        expect_absent "$WORK/school/broken.xlsx"; done_case
    fi
    rm -f "$WORK/school/tmp-full.xlsx"
else
    echo "SKIP: this machine lets no test mount; the read-only and full disks are not checked"
    skipped=1
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
