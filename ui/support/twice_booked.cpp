#include "ui/support/twice_booked.h"

#include <QString>
#include <QStringList>

#include "ui/support/failure.h"
#include "ui/support/shown_text.h"

namespace ui {

bool MaySaveTwiceBooked(QWidget* parent, const std::vector<std::string>& classes,
                        const std::vector<week::Collision>& collisions) {
    constexpr size_t kShownCollisions = 10;
    if (collisions.empty()) return true;
    QStringList names;
    for (const std::string& name : classes) names << QStringLiteral("«%1»").arg(Shown(name));
    QString question =
        QStringLiteral("В расписании %1 %2 учитель окажется в двух местах сразу:\n")
            .arg(names.size() == 1 ? QStringLiteral("класса") : QStringLiteral("классов"),
                 names.join(QStringLiteral(", ")));
    for (size_t i = 0; i < collisions.size() && i < kShownCollisions; ++i) {
        question += QStringLiteral("\n") + Shown(week::CollisionText(collisions[i]), 240);
    }
    if (collisions.size() > kShownCollisions) {
        question += QStringLiteral("\n… и ещё %1.").arg(collisions.size() - kShownCollisions);
    }
    return AskYesNo(parent, question + QStringLiteral("\n\nВсё равно сохранить?"));
}

}  // namespace ui
