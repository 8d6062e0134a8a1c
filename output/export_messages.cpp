#include "output/export_messages.h"

#include <QStringList>
#include <map>
#include <utility>

#include "data/class_files.h"
#include "data/file_error.h"
#include "data/school_files.h"
#include "output/shown_text.h"

namespace output {
namespace {

// "<sentence> «<subject>» нельзя сохранить: <why>." with the reason for the problem.
template <class Problem>
QString DescribeUnsaved(const QString& sentence, const QString& subject, Problem problem,
                        const std::map<Problem, const char*>& reasons) {
    const auto found = reasons.find(problem);
    const QString why = found == reasons.end() ? QString() : QString::fromUtf8(found->second);
    return QStringLiteral("%1 «%2» нельзя сохранить: %3.").arg(sentence, Shown(subject), why);
}

}  // namespace

ExportRefusal::ExportRefusal(Reason reason, std::string name)
    : std::runtime_error("the school cannot be handed out: " + name),
      reason_(reason),
      name_(std::move(name)) {}

QString DescribeRefusal(const ExportRefusal& refusal) {
    const QString registry = QString::fromLatin1(data::kRegistryFile);
    switch (refusal.reason()) {
        case ExportRefusal::Reason::NoClasses:
            return QStringLiteral("В списке классов «%1» нет ни одного класса.").arg(registry);
        case ExportRefusal::Reason::NoTeachers:
            return QStringLiteral("В школе нет ни одного учителя: их называет файл «%1».")
                .arg(QString::fromLatin1(data::kTeacherFile));
        case ExportRefusal::Reason::NoRooms:
            return QStringLiteral("В школе нет ни одного кабинета: их называет файл «%1».")
                .arg(QString::fromLatin1(data::kRoomFile));
        case ExportRefusal::Reason::FolderNotEmpty:
            return QStringLiteral(
                       "Папка «%1» не пуста; выберите пустую папку или папку прошлой публикации.")
                .arg(Shown(refusal.name()));
        case ExportRefusal::Reason::SchoolFolderTarget:
            return QStringLiteral(
                       "Папка «%1» — папка школы или её копий; страницы для сайта сохраняются в "
                       "другую папку, например вложенную в папку школы.")
                .arg(Shown(refusal.name()));
        case ExportRefusal::Reason::NoSubstitutions:
            return QStringLiteral("На %1 в файле «%2» замен нет.")
                .arg(Text(refusal.name()), QString::fromLatin1(data::kSubstitutionFile));
        case ExportRefusal::Reason::SchoolFile:
            return QStringLiteral("Файл «%1» — файл школы; выберите другое имя.")
                .arg(Shown(refusal.name()));
        case ExportRefusal::Reason::ClassNotListed:
            break;
    }
    return QStringLiteral("Класса «%1» нет в списке классов «%2».")
        .arg(Text(refusal.name()), registry);
}

QString DescribeMissing(const std::vector<std::string>& missing) {
    QStringList names;
    for (const std::string& name : missing) names << QStringLiteral("«%1»").arg(Text(name));
    if (names.size() == 1)
        return QStringLiteral(
                   "Не удалось прочитать файл класса %1; его страница говорит об этом, "
                   "остальные классы сохранены.")
            .arg(names.front());
    return QStringLiteral(
               "Не удалось прочитать файлы классов %1; их страницы говорят об этом, "
               "остальные классы сохранены.")
        .arg(names.join(QStringLiteral(", ")));
}

QString DescribeMissingLessons(const std::vector<std::string>& missing) {
    QStringList names;
    for (const std::string& name : missing) names << QStringLiteral("«%1»").arg(Text(name));
    if (names.size() == 1)
        return QStringLiteral(
                   "Не удалось прочитать файл класса %1; уроков этого класса у учителей нет, "
                   "страницы говорят об этом.")
            .arg(names.front());
    return QStringLiteral(
               "Не удалось прочитать файлы классов %1; уроков этих классов у учителей нет, "
               "страницы говорят об этом.")
        .arg(names.join(QStringLiteral(", ")));
}

QString DescribeStoreProblem(const QString& text, data::StoreProblem problem) {
    using data::StoreProblem;
    static const std::map<StoreProblem, const char*> reasons = {
        {StoreProblem::QuoteInQuoted, "кавычки в таком тексте нельзя сохранить"},
        {StoreProblem::LineBreak, "текст не может содержать перевод строки"},
        {StoreProblem::NotInCodePage, "в тексте есть знаки, которые нельзя записать в файл"},
        {StoreProblem::Separator, "знак «*» отделяет смены в файле звонков"},
    };
    return DescribeUnsaved(QStringLiteral("Текст"), text, problem, reasons);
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
        {ClassNameProblem::TooLong, "имя слишком длинное"},
    };
    return DescribeUnsaved(QStringLiteral("Класс"), name, problem, reasons);
}

QString DescribeUnusableCopy(const data::UnusableCopy& error) {
    const QString copy =
        QStringLiteral("Копию «%1» нельзя восстановить").arg(Shown(error.copyName()));
    if (error.reason() == data::UnusableCopy::Reason::Damaged) {
        return copy + QStringLiteral(": она повреждена и не читается как файл школы.");
    }
    return copy + QStringLiteral(". ") +
           DescribeClassNameProblem(QString::fromStdString(error.className()), error.problem());
}

}  // namespace output
