/*
 * Turns a live widget tree into a list of text lines by walking it from the window down.
 * OutlineWindow writes the heading line and hands each direct child widget to OutlineControl,
 * which adds that control's line, then any menu items, then recurses into its children. The
 * helpers append to one shared list, so the order of the calls is the order of the text. The
 * widgets are only read.
 */
#include "bench/window_outline.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStyle>
#include <QWidget>

namespace bench {
namespace {

// The toolkit's own class a control is or derives from: a class of the program (named in a
// namespace) counts as the toolkit class it extends.
QString Kind(const QObject* object) {
    // Starts at the object's most derived class and climbs, so a bench::Foo extending QPushButton
    // gives "QPushButton": its own name has a colon and is passed over.
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (name.startsWith(QLatin1Char('Q')) && !name.contains(QLatin1Char(':'))) return name;
    }
    return QStringLiteral("?");
}

// Keeps a text with line breaks on one output line. Backslashes are doubled first; done later,
// that step would also double the ones put before quotes and line breaks.
QString Quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString Face(const QWidget* widget) {
    // QFontInfo describes the font actually matched, which can differ from the one the widget
    // asked for.
    const QFontInfo info(widget->font());
    QString face = QStringLiteral("font=%1/%2px").arg(Quoted(info.family())).arg(info.pixelSize());
    if (info.bold()) face += QStringLiteral("/bold");
    if (info.italic()) face += QStringLiteral("/italic");
    if (info.underline()) face += QStringLiteral("/underline");
    return face;
}

// The items of a menu bar or a menu, one line each, below the widget that holds them.
void OutlineActions(const QWidget* holder, const QString& indent, QStringList& lines) {
    for (const QAction* action : holder->actions()) {
        if (action->isSeparator()) {
            lines.append(indent + QStringLiteral("item ---"));
            continue;
        }
        QString line = indent + QStringLiteral("item ") + Quoted(action->text());
        // toString() gives the portable form by default, so the text does not follow the
        // platform's key names.
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" shortcut=") + action->shortcut().toString();
        // A submenu is only marked here; its items are listed where its own QMenu turns up among
        // the child widgets.
        if (action->menu()) line += QStringLiteral(" menu");
        if (!action->isVisible()) line += QStringLiteral(" hidden");
        lines.append(line);
    }
}

void OutlineControl(const QWidget* widget, int depth, QStringList& lines) {
    const QString indent(2 * depth, QLatin1Char(' '));
    // Relative to the parent widget, so moving a container leaves its children's lines unchanged.
    const QRect g = widget->geometry();
    QString line =
        indent + Kind(widget) +
        QStringLiteral(" %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    // isHidden() rather than !isVisible(): ordinary children of a window not yet shown are
    // invisible without being hidden.
    if (widget->isHidden()) line += QStringLiteral(" hidden");
    line += QLatin1Char(' ') + Face(widget);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        line += QStringLiteral(" text=") + Quoted(label->text());
        // The flags as one number: left (1) with vertically centred (128) gives 129.
        line += QStringLiteral(" align=%1").arg(static_cast<int>(label->alignment()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        line += QStringLiteral(" text=") + Quoted(button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        line += QStringLiteral(" title=") + Quoted(group->title());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) entries.append(Quoted(combo->itemText(i)));
        // With "A" and "B" and the second chosen: entries=["A","B"] current=1 editable=0. No
        // choice gives current=-1.
        line += QStringLiteral(" entries=[%1] current=%2 editable=%3")
                    .arg(entries.join(QLatin1Char(',')))
                    .arg(combo->currentIndex())
                    .arg(combo->isEditable() ? 1 : 0);
    } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        line += QStringLiteral(" title=") + Quoted(menu->title());
    }
    if (!widget->toolTip().isEmpty())
        line += QStringLiteral(" tooltip=") + Quoted(widget->toolTip());
    lines.append(line);
    if (qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget))
        OutlineActions(widget, indent + QStringLiteral("  "), lines);
    // Layouts and actions are children too; the isWidgetType() test skips them and makes the
    // static_cast valid.
    for (const QObject* child : widget->children()) {
        if (child->isWidgetType())
            OutlineControl(static_cast<const QWidget*>(child), depth + 1, lines);
    }
}

}  // namespace

QStringList OutlineWindow(const QWidget* window) {
    QStringList lines;
    lines.append(QStringLiteral("window %1 style=%2 flags=0x%3 title=%4 size=%5x%6 %7")
                     .arg(Kind(window))
                     .arg(window->style()->name())
                     .arg(static_cast<unsigned>(window->windowFlags()), 0, 16)
                     .arg(Quoted(window->windowTitle()))
                     .arg(window->width())
                     .arg(window->height())
                     .arg(Face(window)));
    // Depth 1 indents the top controls by two spaces under the unindented window line.
    for (const QObject* child : window->children()) {
        if (child->isWidgetType()) OutlineControl(static_cast<const QWidget*>(child), 1, lines);
    }
    return lines;
}

}  // namespace bench
