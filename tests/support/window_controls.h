// The controls that several window tests reach, each by the object name its window gives it, so
// that a name is spelled once. A missing control fails the test at the line that asked for it,
// as Child does.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <source_location>

#include "tests/support/ui_test_bed.h"
#include "ui/windows/restore_window.h"

namespace testing_support {

using Where = std::source_location;

// The editor window's.
inline QLineEdit* ClassNameBox(const QWidget* editor, const Where& where = Where::current()) {
    return Child<QLineEdit>(editor, QStringLiteral("classNameBox"), where);
}
inline QGroupBox* DayGroup(const QWidget* editor, const Where& where = Where::current()) {
    return Child<QGroupBox>(editor, QStringLiteral("dayGroup"), where);
}
inline QComboBox* StartTimePicker(const QWidget* editor, const Where& where = Where::current()) {
    return Child<QComboBox>(editor, QStringLiteral("startTimePicker"), where);
}
// The lesson picker of row 0..7.
inline QComboBox* LessonPicker(const QWidget* editor, int row,
                               const Where& where = Where::current()) {
    return Child<QComboBox>(editor, QStringLiteral("lessonPicker%1").arg(row + 1), where);
}
inline QPushButton* CreateButton(const QWidget* editor, const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("createButton"), where);
}
inline QPushButton* AcceptButton(const QWidget* editor, const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("acceptButton"), where);
}
inline QPushButton* NextDayButton(const QWidget* editor, const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("nextDayButton"), where);
}
inline QPushButton* PreviousDayButton(const QWidget* editor,
                                      const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("previousDayButton"), where);
}
inline QPushButton* LessonListButton(const QWidget* editor, const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("lessonListButton"), where);
}
inline QPushButton* BellTimesButton(const QWidget* editor, const Where& where = Where::current()) {
    return Button(editor, QStringLiteral("bellTimesButton"), where);
}

// The buttons that confirm and cancel a window opened from another.
inline QPushButton* OkButton(const QWidget* window, const Where& where = Where::current()) {
    return Button(window, QStringLiteral("okButton"), where);
}
inline QPushButton* CancelButton(const QWidget* window, const Where& where = Where::current()) {
    return Button(window, QStringLiteral("cancelButton"), where);
}

// The main window's.
inline QComboBox* ClassList(const QWidget* main, const Where& where = Where::current()) {
    return Child<QComboBox>(main, QStringLiteral("classList"), where);
}
inline QAction* EditorAction(const QWidget* main, const Where& where = Where::current()) {
    return Child<QAction>(main, QStringLiteral("editorAction"), where);
}
inline QAction* SettingsAction(const QWidget* main, const Where& where = Where::current()) {
    return Child<QAction>(main, QStringLiteral("settingsAction"), where);
}

// The one restore window shown, or nullptr.
inline ui::RestoreWindow* ShownRestoreWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* restore = qobject_cast<ui::RestoreWindow*>(window);
        if (restore && restore->isVisible()) return restore;
    }
    return nullptr;
}

// The check window's list as it reads: for each of its lists (the problems, the warnings, the
// files not read), its title, then each class's name followed by its findings.
inline QList<QStringList> FindingLines(const QTreeWidget* list) {
    QList<QStringList> lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* section = list->topLevelItem(i);
        QStringList shown = {section->text(0)};
        for (int g = 0; g < section->childCount(); ++g) {
            const QTreeWidgetItem* group = section->child(g);
            shown << group->text(0);
            for (int k = 0; k < group->childCount(); ++k) shown << group->child(k)->text(0);
        }
        lines << shown;
    }
    return lines;
}

}  // namespace testing_support
