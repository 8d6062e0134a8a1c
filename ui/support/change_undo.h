// Undoing a change of the history from the windows: the newest change that can be undone, what
// the menu item says of it, the questions asked first, and the undo itself.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/school_changes.h"
#include "data/school_folder.h"

class QWidget;

namespace ui {

// The history as it is now (oldest first), and the newest of its entries that can be undone.
struct Undoable {
    std::vector<data::HistoryEntry> history;
    std::optional<size_t> newest;
};
Undoable NewestUndoable(const data::SchoolFolder& folder);

// The text of the menu item «Отменить: Удалён класс «6А»», or «Отменить последнее изменение»
// when nothing can be undone; "О" is its access key.
QString UndoMenuText(const Undoable& undoable);

// When the change was made, as the questions name it: "24.12.2026 10:15".
QString WhenDone(const data::HistoryEntry& entry);

// Undoes history[index] after asking: first, when later changes touched its files, which they
// are; then «Отменить «…» от …? Файлы станут такими, какими были до него.». "Нет" leaves
// everything as it is. A failure is reported over `parent`. Returns whether it was undone.
bool UndoAfterAsking(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<data::HistoryEntry>& history, size_t index);

}  // namespace ui
