// The question both the editor and the teachers window ask before a save that puts one teacher
// into two classes at once.
#pragma once

#include <string>
#include <vector>

#include "week/teachers.h"

class QWidget;

namespace ui {

// «В расписании класса «5А» учитель окажется в двух местах сразу:» (or «классов «5А», «6Б»»),
// the collisions one a line (the first ten, then how many more), and «Всё равно сохранить?».
// Asked with «Нет» the default; true for «Да». No collisions: true without a question.
[[nodiscard]] bool MaySaveTwiceBooked(QWidget* parent, const std::vector<std::string>& classes,
                                      const std::vector<week::Collision>& collisions);

}  // namespace ui
