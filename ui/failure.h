// The one place that turns a data-layer error into a Russian message and decides whether the
// program ends. Tests replace the message box and the ending.
#pragma once

#include <QString>
#include <functional>

#include "data/class_files.h"
#include "data/text_file.h"

class QWidget;

namespace ui {

// «Не удалось открыть файл «raspisaniy.txt»: файл не найден.» and its kin; the verb follows the
// operation that failed.
QString DescribeFileError(const data::FileError& error);
// Why a text cannot be stored, naming the text.
QString DescribeUnstorable(const data::UnstorableValue& error);
QString DescribeStoreProblem(const QString& text, data::StoreProblem problem);
QString DescribeClassNameProblem(const QString& name, data::ClassNameProblem problem);

// Checks a text typed by the user as a value of `kind`. A text that cannot be stored is
// reported over `parent`, after `context` (a sentence saying what was refused, or nothing), and
// false is returned.
[[nodiscard]] bool CheckStorable(QWidget* parent, const QString& text, data::ValueKind kind,
                                 const QString& context = QString());

// Shows an error message over `parent`.
void ShowError(QWidget* parent, const QString& text);
// Shows the message, then ends the program at once with a non-zero status.
void FailFatal(QWidget* parent, const QString& text);

// Seams for tests: what shows a message, and what ends the process. In a test the ending
// returns, and the caller returns at once without doing anything more.
struct FailureSeams {
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    std::function<void(int status)> endProgram;
};
FailureSeams& Seams();

// Runs `work`; a file that cannot be read or written, or a value that cannot be stored, is
// reported and ends the program. Returns false when it failed.
template <class Work>
[[nodiscard]] bool RunOrEnd(QWidget* parent, Work&& work) {
    try {
        work();
        return true;
    } catch (const data::FileError& e) {
        FailFatal(parent, DescribeFileError(e));
    } catch (const data::UnstorableValue& e) {
        FailFatal(parent, DescribeUnstorable(e));
    }
    return false;
}

// Runs `work`; a failure is reported and the caller goes on (the window keeps the user's work).
// Returns false when it failed.
template <class Work>
[[nodiscard]] bool RunOrReport(QWidget* parent, Work&& work) {
    try {
        work();
        return true;
    } catch (const data::FileError& e) {
        ShowError(parent, DescribeFileError(e));
    } catch (const data::UnstorableValue& e) {
        ShowError(parent, DescribeUnstorable(e));
    }
    return false;
}

}  // namespace ui
