#include "ui/support/change_undo.h"

#include <QStringList>

#include "ui/support/failure.h"
#include "ui/support/shown_text.h"

namespace ui {
namespace {

// A change as the questions name it: «Удалён класс «6А»» от 24.12.2026 10:15.
QString Named(const data::HistoryEntry& entry) {
    return QStringLiteral("«%1» от %2").arg(Text(entry.what), WhenDone(entry));
}

}  // namespace

Undoable NewestUndoable(const data::SchoolFolder& folder) {
    Undoable undoable;
    undoable.history = data::ReadHistory(folder);
    if (undoable.history.empty()) return undoable;
    const data::CopyNames copies = data::NamesOf(data::ListBackups(folder));
    for (size_t i = undoable.history.size(); i-- > 0;) {
        if (data::CanUndo(undoable.history[i], copies)) {
            undoable.newest = i;
            break;
        }
    }
    return undoable;
}

QString UndoMenuText(const Undoable& undoable) {
    if (!undoable.newest) return QStringLiteral("&Отменить последнее изменение");
    QString what = Text(undoable.history[*undoable.newest].what);
    // An ampersand of a class name is shown as it is, not taken for an access key.
    what.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&Отменить: ") + what;
}

QString WhenDone(const data::HistoryEntry& entry) {
    return Text(data::ShownStamp(entry.stamp, data::StampShown::ToTheMinute));
}

bool UndoAfterAsking(QWidget* parent, const data::SchoolFolder& folder,
                     const std::vector<data::HistoryEntry>& history, size_t index) {
    if (index >= history.size()) return false;
    const data::HistoryEntry& entry = history[index];
    const std::vector<data::HistoryEntry> later = data::LaterChangesOfItsFiles(history, index);
    if (!later.empty()) {
        QStringList names;
        for (const data::HistoryEntry& change : later) names.append(Named(change));
        const QString question =
            QStringLiteral(
                "После %1 те же файлы менялись ещё: %2. Отмена вернёт их к тому, "
                "какими они были до %1, и эти изменения в них пропадут. Продолжить?")
                .arg(Named(entry), names.join(QStringLiteral("; ")));
        if (!AskYesNo(parent, question)) return false;
    }
    const QString question =
        QStringLiteral("Отменить %1? Файлы станут такими, какими были до него.").arg(Named(entry));
    if (!AskYesNo(parent, question)) return false;
    return RunChange(parent, [&] { return data::UndoChange(folder, entry); });
}

}  // namespace ui
