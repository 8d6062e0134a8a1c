// What the windows do with a failure and how they ask: the message of a failure (worded by
// output/export_messages.h, as the command line words it) shown in a message box over the
// window, the program ended where a window cannot go on, and the questions and notices the
// windows ask through. Tests replace the message box, the questions and the ending.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "data/class_files.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "output/export_messages.h"

class QWidget;

namespace ui {

using output::DescribeClassNameProblem;
using output::DescribeStoreProblem;

// Checks a text typed by the user as a value of `kind`. A text that cannot be stored is
// reported over `parent`, after `context` (a sentence saying what was refused, or nothing), and
// false is returned.
[[nodiscard]] bool CheckStorable(QWidget* parent, const QString& text, data::ValueKind kind,
                                 const QString& context = QString());

// Where a message box of the given size opens: centred over the window of `parent`, or on the
// screen while that window is not shown.
QPoint MessagePosition(const QWidget* parent, QSize size);

// Shows an error message over `parent`.
void ShowError(QWidget* parent, const QString& text);
// Asks the question over `parent`; true when the user answers "Да".
[[nodiscard]] bool AskYesNo(QWidget* parent, const QString& question);

// A question or a notice with buttons of its own.
struct Choice {
    QString text;
    // The buttons' captions, left to right.
    QStringList buttons;
    // The button Enter presses, and the one Escape and the close box press.
    int defaultButton = 0;
    int escapeButton = 0;
    // A notice tells what was done; a question asks.
    bool notice = false;
    // A notice that tells of a failure.
    bool error = false;
};
// Shows the choice over `parent`; the index of the button pressed.
[[nodiscard]] int Choose(QWidget* parent, const Choice& choice);

enum class Answer { Yes, No, Cancel };
// Asks with "Да" (the default), "Нет" and "Отмена" (also Escape).
[[nodiscard]] Answer AskYesNoCancel(QWidget* parent, const QString& question);
// What the program does just before a failure ends it (releasing the school folder's lock);
// nothing by default.
void SetBeforeEnding(std::function<void()> cleanup);
// Shows the message, then ends the program at once with a non-zero status.
void FailFatal(QWidget* parent, const QString& text);

// Seams for tests: what shows a message, and what ends the process. In a test the ending
// returns, and the caller returns at once without doing anything more.
struct FailureSeams {
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    std::function<void(int status)> endProgram;
    // Asks a question with "Да" and "Нет", "Нет" the default; true for "Да".
    std::function<bool(QWidget* parent, const QString& question)> ask;
    // Shows a choice of buttons; the index of the button pressed.
    std::function<int(QWidget* parent, const Choice& choice)> choose;
};
FailureSeams& Seams();

// Runs `work` (output::RunDescribing); a failure is described and handed to `report` with the
// parent. Returns false when it failed.
template <class Work, class Report>
[[nodiscard]] bool RunDescribingFailure(QWidget* parent, Work&& work, Report&& report) {
    return output::RunDescribing(std::forward<Work>(work),
                                 [&](const QString& message) { report(parent, message); });
}

// Runs `work`; a failure is reported and ends the program. Returns false when it failed.
template <class Work>
[[nodiscard]] bool RunOrEnd(QWidget* parent, Work&& work) {
    return RunDescribingFailure(parent, std::forward<Work>(work), FailFatal);
}

// Runs `work`; a failure is reported and the caller goes on (the window keeps the user's work).
// Returns false when it failed.
template <class Work>
[[nodiscard]] bool RunOrReport(QWidget* parent, Work&& work) {
    return RunDescribingFailure(parent, std::forward<Work>(work), ShowError);
}

// Tells over `parent` that the change went through but cannot be undone, its entry of the
// history not written, and why; nothing when the entry was written.
void ReportUnrecorded(QWidget* parent, const data::ChangeDone& done);

// Runs `change`, one call of data/school_changes.h giving its ChangeDone: a failure is reported
// as RunOrReport does, a change that cannot be undone is told (ReportUnrecorded). Returns
// whether the change went through.
template <class Change>
[[nodiscard]] bool RunChange(QWidget* parent, Change&& change) {
    std::optional<data::ChangeDone> done;
    if (!RunOrReport(parent, [&] { done = change(); })) return false;
    ReportUnrecorded(parent, *done);
    return true;
}

}  // namespace ui
