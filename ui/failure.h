// The one place that turns a data-layer error into a Russian message and decides whether the
// program ends. Tests replace the message box and the ending.
#pragma once

#include <QString>
#include <functional>

#include "data/class_files.h"
#include "data/text_file.h"

class QWidget;

namespace ui {

// «Не удалось открыть файл «raspisaniy.txt»: файл не найден.» and its kin.
QString DescribeFileError(const data::FileError& error, bool writing);
// Why a text cannot be stored, naming the text.
QString DescribeUnstorable(const data::UnstorableValue& error);
QString DescribeStoreProblem(const QString& text, data::StoreProblem problem);
QString DescribeClassNameProblem(const QString& name, data::ClassNameProblem problem);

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
bool RunOrEnd(QWidget* parent, Work&& work, bool writing = false) {
    try {
        work();
        return true;
    } catch (const data::FileError& e) {
        FailFatal(parent, DescribeFileError(e, writing));
    } catch (const data::UnstorableValue& e) {
        FailFatal(parent, DescribeUnstorable(e));
    }
    return false;
}

// Runs `work`; a failure is reported and the caller goes on (the window keeps the user's work).
// Returns false when it failed.
template <class Work>
bool RunOrReport(QWidget* parent, Work&& work, bool writing = true) {
    try {
        work();
        return true;
    } catch (const data::FileError& e) {
        ShowError(parent, DescribeFileError(e, writing));
    } catch (const data::UnstorableValue& e) {
        ShowError(parent, DescribeUnstorable(e));
    }
    return false;
}

}  // namespace ui
