#include "output/export_messages.h"

#include <QStringList>
#include <utility>

#include "data/class_files.h"
#include "data/file_error.h"
#include "data/school_files.h"
#include "output/shown_text.h"

namespace output {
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

}  // namespace output
