#!/usr/bin/env bash
# output/ and the command line include nothing of the toolkit's widgets nor anything of ui/: the
# exports draw their pages on Qt Gui alone.
#   without_widgets_test.sh SOURCE_FOLDER
set -uo pipefail
cd "$1" || exit 1

# Any include of a widget, the widget application, a dialog, printing or the QtWidgets module.
widgets='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](QtWidgets/|QtPrintSupport/)?(QtWidgets|QtPrintSupport|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QFileDialog|QPrinter|QPrintDialog|QPrintPreviewDialog|QProgressDialog|QStyle|QStyleFactory)[>"]'
from_ui='^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/'

status=0
found="$(grep -nE "$widgets" output/*.h output/*.cpp app/command_line.h app/command_line.cpp)"
if [ -n "$found" ]; then
    echo "widgets included where none may be:"; echo "$found"; status=1
fi
found="$(grep -nE "$from_ui" output/*.h output/*.cpp app/command_line.h app/command_line.cpp)"
if [ -n "$found" ]; then
    echo "ui/ included below it:"; echo "$found"; status=1
fi
# The check itself: it must see a widget's include when there is one.
probe="$(printf '#include <QWidget>\n#include "ui/support/look.h"\n')"
echo "$probe" | grep -qE "$widgets" || { echo "the widget pattern misses #include <QWidget>"; status=1; }
echo "$probe" | grep -qE "$from_ui" || { echo "the ui/ pattern misses #include \"ui/support/look.h\""; status=1; }
exit "$status"
