// Names in the order of the Russian alphabet, as the lists of the windows and the pages keep
// them: case ignored, and case deciding only between names that are otherwise equal, so the
// order does not depend on the order the names came in.
#pragma once

#include <QCollator>
#include <QString>

#include "data/teacher_file.h"

namespace output {

class NameOrder {
  public:
    // The user's locale; without one (the bare C locale) Russian, which would otherwise put ё
    // after я and Latin rules on Cyrillic names.
    NameOrder();

    // Whether `a` comes before `b`.
    bool Before(const QString& a, const QString& b) const;
    // The same order for the UTF-8 names of the data layer.
    data::NameLess Less() const;

  private:
    QCollator order_;
    QCollator tieOrder_;
};

}  // namespace output
