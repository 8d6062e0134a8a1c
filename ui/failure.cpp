#include "ui/failure.h"

#include <QMessageBox>
#include <cstdlib>
#include <map>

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
    return QStringLiteral("системная ошибка %1").arg(error.errorNumber());
}

}  // namespace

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
    const bool reading = error.operation() == data::FileOperation::Open ||
                         error.operation() == data::FileOperation::Read;
    const QString verb = reading ? QStringLiteral("открыть") : QStringLiteral("записать");
    return QStringLiteral("Не удалось %1 файл «%2»: %3.")
        .arg(verb, QString::fromStdString(error.fileName()), Reason(error));
}

// "<sentence> «<subject>» нельзя сохранить: <why>." with the reason for the problem.
template <class Problem>
QString DescribeRefusal(const QString& sentence, const QString& subject, Problem problem,
                        const std::map<Problem, const char*>& reasons) {
    const auto found = reasons.find(problem);
    const QString why = found == reasons.end() ? QString() : QString::fromUtf8(found->second);
    return QStringLiteral("%1 «%2» нельзя сохранить: %3.").arg(sentence, subject, why);
}

QString DescribeStoreProblem(const QString& text, data::StoreProblem problem) {
    using data::StoreProblem;
    static const std::map<StoreProblem, const char*> reasons = {
        {StoreProblem::QuoteInQuoted, "кавычки в таком тексте нельзя сохранить"},
        {StoreProblem::LineBreak, "текст не может содержать перевод строки"},
        {StoreProblem::NotInCodePage, "в тексте есть знаки, которые нельзя записать в файл"},
        {StoreProblem::Separator, "знак «*» отделяет смены в файле звонков"},
    };
    return DescribeRefusal(QStringLiteral("Текст"), text, problem, reasons);
}

QString DescribeUnstorable(const data::UnstorableValue& error) {
    return DescribeStoreProblem(QString::fromStdString(error.value()), error.problem());
}

QString DescribeClassNameProblem(const QString& name, data::ClassNameProblem problem) {
    using data::ClassNameProblem;
    static const std::map<ClassNameProblem, const char*> reasons = {
        {ClassNameProblem::PathSeparator, "имя не может содержать знаки «/» и «\\»"},
        {ClassNameProblem::ControlChar, "имя содержит управляющий знак"},
        {ClassNameProblem::Unstorable, "такое имя нельзя записать в список классов"},
        {ClassNameProblem::ProgramFile, "файл с таким именем принадлежит самой программе"},
    };
    return DescribeRefusal(QStringLiteral("Класс"), name, problem, reasons);
}

bool CheckStorable(QWidget* parent, const QString& text, data::ValueKind kind,
                   const QString& context) {
    const data::StoreProblem problem = data::CheckValue(text.toStdString(), kind);
    if (problem == data::StoreProblem::None) return true;
    const QString description = DescribeStoreProblem(text, problem);
    ShowError(parent, context.isEmpty() ? description : context + QLatin1Char(' ') + description);
    return false;
}

void ShowError(QWidget* parent, const QString& text) { Seams().showMessage(parent, text); }

void FailFatal(QWidget* parent, const QString& text) {
    ShowError(parent, text);
    Seams().endProgram(1);
}

}  // namespace ui
