/*
 * Compares names with two collators of one locale: the first ignores case, and the second is asked
 * only when the first finds a tie.
 */
#include "output/name_order.h"

#include <QLocale>
#include <string>

namespace output {
namespace {

QLocale ListLocale() {
    QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : locale;
}

}  // namespace

NameOrder::NameOrder() : order_(ListLocale()), tieOrder_(ListLocale()) {
    order_.setCaseSensitivity(Qt::CaseInsensitive);
    tieOrder_.setCaseSensitivity(Qt::CaseSensitive);
}

bool NameOrder::Before(const QString& a, const QString& b) const {
    const int compared = order_.compare(a, b);
    // «анна» and «Анна» tie in order_, so tieOrder_ decides; names count as equivalent only when
    // both collators return 0.
    return compared != 0 ? compared < 0 : tieOrder_.compare(a, b) < 0;
}

data::NameLess NameOrder::Less() const {
    // The collators are copied into the function, which may outlive this object.
    return [order = *this](const std::string& a, const std::string& b) {
        return order.Before(QString::fromStdString(a), QString::fromStdString(b));
    };
}

}  // namespace output
