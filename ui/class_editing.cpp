/*
 * Opens the timetable editor on a given class and day, filled with the week read from that class's
 * file.
 */
#include "ui/class_editing.h"

#include "data/class_files.h"
#include "ui/editor_window.h"
#include "ui/failure.h"
#include "week/week_layout.h"

namespace ui {

EditorWindow* EditorOnClass(AppContext& context, QWidget* parent, const std::string& className,
                            int day) {
    // The editor starts from what the week shows.
    week::WeekLayout read;
    read.classFile = data::ClassFileName(className);
    if (!RunOrReport(parent, [&] { read.Fill(context.folder); })) return nullptr;
    // Created only after a successful read, so a reported failure leaves no editor behind.
    auto* editor = new EditorWindow(context);
    editor->EditClass(className, read.Plan(), day);
    return editor;
}

}  // namespace ui
