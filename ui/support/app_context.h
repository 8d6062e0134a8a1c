// What the windows share: the school folder, the state of the run, the windows that take the
// colours, and the one current instance of the first five windows.
#pragma once

#include <QPointer>
#include <cstdint>
#include <optional>

#include "data/school.h"
#include "data/school_folder.h"
#include "ui/support/colored_windows.h"
#include "week/sanitary_norms.h"

namespace ui {

class MainWindow;
class EditorWindow;
class SettingsWindow;
class LessonListWindow;
class BellWindow;

// The state that lives for the whole run and that several windows share.
struct RunState {
    // The day the editor window shows, 1..6; 0 until the editor first opens.
    int editorDay = 0;
    // The week being built in the editor.
    data::WeekPlan week;
    // The bell times last read from the bell file or stored by the bell window.
    data::BellTimes bellTimes;
    // The lesson names read from the lesson file.
    data::LessonList lessons;
    // The colour pair last chosen or read from the colour file, not necessarily applied.
    data::ColorPair pending;
    // The pair in effect on the windows since colours were last applied (nothing before that).
    // A text colour that did not convert to a number is not in effect.
    std::optional<std::int32_t> appliedBack;
    std::optional<std::int32_t> appliedFore;
    // The day the check of the norms checks for, as last chosen in the check window; today
    // until one is chosen.
    std::optional<week::CalendarDate> checkDate;
};

struct AppContext {
    // The folder of the school's files, given at start-up.
    data::SchoolFolder folder{"."};
    // The folder may only be read: the school is shown and put out, nothing of it is changed,
    // locked or copied, and the colours are applied without being written.
    bool readOnly = false;
    RunState state;
    // The main window lives for the whole run; the other four exist only while open and their
    // pointers turn null when they are discarded. Each window sets its own; the program itself
    // reads none of them (colours go through coloredWindows), the window tests reach the window
    // open through them.
    QPointer<MainWindow> mainWindow;
    QPointer<EditorWindow> editorWindow;
    QPointer<SettingsWindow> settingsWindow;
    QPointer<LessonListWindow> lessonListWindow;
    QPointer<BellWindow> bellWindow;
    // Every window that takes the colours, the restore window among them.
    ColoredWindows coloredWindows;
};

// The day the check of the norms checks for: the one last chosen, or today.
inline week::CalendarDate CheckDate(const AppContext& context) {
    return context.state.checkDate.value_or(week::CalendarDate::Today());
}

}  // namespace ui
