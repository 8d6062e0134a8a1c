/*
 * Turns the data layer's errors into Russian sentences, shows them and, where asked, ends the
 * program. The Describe functions only build text, while ShowError and FailFatal act through
 * Seams(), so replacing its two functions redirects the messages and endings made here. RunOrEnd
 * and RunOrReport in the header feed caught exceptions into these functions.
 */
#include "ui/failure.h"

#include <QMessageBox>
#include <cstdlib>

namespace ui {
namespace {

QString Reason(const data::FileError& error) {
    switch (error.failure()) {
        case data::FileFailure::NotFound:
            return QStringLiteral("файл не найден");
        case data::FileFailure::AccessDenied:
            return QStringLiteral("нет доступа");
        case data::FileFailure::DiskFull:
            return QStringLiteral("на диске нет места");
        case data::FileFailure::IsDirectory:
            return QStringLiteral("на месте файла находится папка");
        case data::FileFailure::ReadOnly:
            return QStringLiteral("диск защищён от записи");
        case data::FileFailure::Other:
            break;
    }
    // Reached for Other and for a value outside the listed cases; the system's error number is
    // then the only clue the user gets.
    return QStringLiteral("системная ошибка %1").arg(error.errorNumber());
}

}  // namespace

// The object is built on first use and handed out by mutable reference, so a replaced function
// stays in force for later calls. The default ending is _Exit, which runs no destructors or atexit
// handlers, so nothing may rely on cleanup after FailFatal.
FailureSeams& Seams() {
    static FailureSeams seams{
        [](QWidget* parent, const QString& text) {
            QMessageBox::critical(parent, QStringLiteral("Расписание уроков"), text);
        },
        [](int status) { std::_Exit(status); },
    };
    return seams;
}

QString DescribeFileError(const data::FileError& error) {
    // Any operation other than Open and Read gets the verb for writing.
    const bool reading = error.operation() == data::FileOperation::Open ||
                         error.operation() == data::FileOperation::Read;
    const QString verb = reading ? QStringLiteral("открыть") : QStringLiteral("записать");
    // All three values go into one arg call, so a "%3" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Не удалось %1 файл «%2»: %3.")
        .arg(verb, QString::fromStdString(error.fileName()), Reason(error));
}

QString DescribeStoreProblem(const QString& text, data::StoreProblem problem) {
    QString why;
    switch (problem) {
        case data::StoreProblem::QuoteInQuoted:
            why = QStringLiteral("кавычки в таком тексте нельзя сохранить");
            break;
        case data::StoreProblem::LineBreak:
            why = QStringLiteral("текст не может содержать перевод строки");
            break;
        case data::StoreProblem::NotInCodePage:
            why = QStringLiteral("в тексте есть знаки, которые нельзя записать в файл");
            break;
        case data::StoreProblem::Separator:
            why = QStringLiteral("знак «*» отделяет смены в файле звонков");
            break;
        // None would leave the sentence without a reason, which is why CheckStorable returns
        // before asking for a description.
        case data::StoreProblem::None:
            break;
    }
    return QStringLiteral("Текст «%1» нельзя сохранить: %2.").arg(text, why);
}

QString DescribeUnstorable(const data::UnstorableValue& error) {
    return DescribeStoreProblem(QString::fromStdString(error.value()), error.problem());
}

QString DescribeClassNameProblem(const QString& name, data::ClassNameProblem problem) {
    QString why;
    switch (problem) {
        case data::ClassNameProblem::PathSeparator:
            why = QStringLiteral("имя не может содержать знаки «/» и «\\»");
            break;
        case data::ClassNameProblem::ControlChar:
            why = QStringLiteral("имя содержит управляющий знак");
            break;
        case data::ClassNameProblem::Unstorable:
            why = QStringLiteral("такое имя нельзя записать в список классов");
            break;
        case data::ClassNameProblem::ProgramFile:
            why = QStringLiteral("файл с таким именем принадлежит самой программе");
            break;
        case data::ClassNameProblem::None:
            break;
    }
    return QStringLiteral("Класс «%1» нельзя сохранить: %2.").arg(name, why);
}

bool CheckStorable(QWidget* parent, const QString& text, data::ValueKind kind,
                   const QString& context) {
    const data::StoreProblem problem = data::CheckValue(text.toStdString(), kind);
    if (problem == data::StoreProblem::None) return true;
    const QString description = DescribeStoreProblem(text, problem);
    // The space is added only after a context, so a bare description does not start with one.
    ShowError(parent, context.isEmpty() ? description : context + QLatin1Char(' ') + description);
    return false;
}

void ShowError(QWidget* parent, const QString& text) { Seams().showMessage(parent, text); }

// Returns if a replaced endProgram returns, so callers must stop by themselves; RunOrEnd tells
// them to by giving false.
void FailFatal(QWidget* parent, const QString& text) {
    ShowError(parent, text);
    Seams().endProgram(1);
}

}  // namespace ui
