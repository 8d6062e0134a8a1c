#include "ui/support/class_editing.h"

#include "data/class_files.h"
#include "ui/support/failure.h"
#include "ui/windows/editor_window.h"

namespace ui {

EditorWindow* EditorOnClass(AppContext& context, QWidget* parent, const std::string& className,
                            int day) {
    // The class file is read again, as the main window's "Изменить расписание класса…" reads it:
    // the editor starts from what the file holds now.
    data::WeekPlan read;
    const std::string fileName = data::ClassFileName(className);
    if (!RunOrReport(parent, [&] { read = data::ReadClassFile(context.folder, fileName); }))
        return nullptr;
    auto* editor = new EditorWindow(context);
    editor->EditClass(className, read, day);
    return editor;
}

}  // namespace ui
