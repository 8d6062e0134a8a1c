#include "ui/support/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <algorithm>

#include "ui/support/caption_frame.h"
#include "ui/support/colors.h"
#include "ui/support/look.h"
#include "ui/support/wrap_button.h"

namespace ui {
namespace {

// A control of the window's usual font, named.
template <class Control>
Control* MakeNamed(QWidget* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setFont(SansSerif(8.25));
    return control;
}

// Keeps what the user typed in a picker that completes. On Enter, and when the focus leaves, the
// toolkit's picker looks the text up in its list with the completer's disregard for case and
// shows the entry found, so «Алгебра» typed beside «алгебра» would turn into it; the text as it
// stood just before is put back.
class TypedTextKeeper : public QObject {
  public:
    explicit TypedTextKeeper(QComboBox* combo) : QObject(combo), combo_(combo) {
        // The picker passes the keys and the focus to its line on directly, past the line's
        // filters, so both are watched.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
            if (held_ && combo_->currentText() != typed_) combo_->setEditText(typed_);
            held_ = false;
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool finishing = event->type() == QEvent::FocusOut ||
                               (event->type() == QEvent::KeyPress &&
                                (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
        if (finishing) {
            typed_ = combo_->currentText();
            held_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QComboBox* combo_;
    QString typed_;
    bool held_ = false;
};

}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QPushButton* MakeWrapButton(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect) {
    auto* button = new WrapButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QGroupBox* MakeCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                            QRect rect, bool bold) {
    auto* group = new CaptionFrame(parent);
    group->setTitle(caption);
    group->setObjectName(name);
    group->setGeometry(rect);
    group->setFont(SansSerif(8.25, bold, false, true));
    return group;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = MakeNamed<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

QComboBox* MakePicker(QWidget* parent, const QString& name, QRect rect) {
    auto* combo = MakeNamed<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    combo->setMaxVisibleItems(kVisibleEntries);
    combo->setGeometry(rect);
    return combo;
}

void CompleteFrom(QComboBox* combo, QStringList names) {
    names.removeAll(QString());
    // Sorted without regard to case, so the completer finds a name by halving, and of a name and
    // a longer one that begins with it the name itself comes first: typed in full, it gains
    // nothing.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCompleter* completer = combo->lineEdit()->completer();
    if (completer == nullptr) {
        completer = new QCompleter(combo);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        completer->setModel(new QStringListModel(completer));
        // On the line itself: the picker's own completer would pick a list entry on its own.
        combo->lineEdit()->setCompleter(completer);
        new TypedTextKeeper(combo);
    }
    static_cast<QStringListModel*>(completer->model())->setStringList(names);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, QRect rect) {
    // A group's caption font is not the box's.
    auto* box = MakeNamed<QLineEdit>(parent, name);
    box->setGeometry(rect);
    return box;
}

QWidget* MakeLine(QWidget* parent, QRect rect, std::int32_t color) {
    auto* line = new QWidget(parent);
    line->setGeometry(rect);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ScreenColor(color, QPalette::WindowText));
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

void EmptyPicker(QComboBox* combo) {
    combo->clear();
    combo->clearEditText();
}

void AddEntries(QComboBox* combo, const QStringList& entries) {
    const QString typed = combo->currentText();
    const bool wasEmpty = combo->count() == 0;
    combo->addItems(entries);
    if (wasEmpty) combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

bool PressFocusedButton(QWidget* window, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QAbstractButton*>(window->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

void ShowCentred(QWidget* window) {
    window->show();
    CentreOnScreen(window);
}

}  // namespace ui
