#include "ui/lesson_list_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "data/module1.h"
#include "data/text_file.h"
#include "ui/apply_colors.h"
#include "ui/editor_window.h"
#include "ui/failure.h"
#include "ui/look.h"

namespace ui {
namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                        int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, height);
    return button;
}

// The user's locale; without one (the bare C locale) the list follows the program's own
// language, which would otherwise put ё after я and Latin rules on Cyrillic names.
QLocale ListLocale() {
    QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : locale;
}

}  // namespace

Form4::Form4(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      ctx_(context),
      order_(ListLocale()),
      tieOrder_(ListLocale()) {
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    ctx_.form4 = this;
    setWindowTitle(QStringLiteral("редактирование списка уроков"));
    setFixedSize(210, 144);
    order_.setCaseSensitivity(Qt::CaseInsensitive);
    tieOrder_.setCaseSensitivity(Qt::CaseSensitive);

    Cmb1 = new QComboBox(this);
    Cmb1->setObjectName(QStringLiteral("Cmb1"));
    Cmb1->setEditable(true);
    // The list changes only through the two buttons, and the typed text stays as typed.
    Cmb1->setInsertPolicy(QComboBox::NoInsert);
    Cmb1->setCompleter(nullptr);
    Cmb1->setGeometry(8, 16, 193, 21);

    Command1 = MakeButton(this, "Command1", QStringLiteral("Добавить урок"), 8, 48, 89, 25);
    Command2 = MakeButton(this, "Command2", QStringLiteral("Удалить урок"), 104, 48, 97, 25);
    Command3 = MakeButton(this, "Command3", QStringLiteral("Ок "), 8, 112, 49, 25);
    Command4 = MakeButton(this, "Command4", QStringLiteral("Отмена"), 64, 112, 57, 25);

    connect(Cmb1, &QComboBox::activated, this, [this](int index) { picked_ = index; });
    connect(Command1, &QPushButton::clicked, this, &Form4::AddLesson);
    connect(Command2, &QPushButton::clicked, this, &Form4::RemoveLesson);
    connect(Command3, &QPushButton::clicked, this, &Form4::SaveAndClose);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    std::vector<std::string> names;
    RunOrEnd(this, [&] { names = data::ReadLessonFile(); });
    QStringList sorted;
    for (const std::string& name : names) sorted.append(QString::fromStdString(name));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const QString& a, const QString& b) { return Before(a, b); });
    Cmb1->addItems(sorted);
    ResetTyping();
    Cmb1->setFocus();

    CentreOnScreen(this);
    ColorNewWindow(ctx_, this);
}

QStringList Form4::Names() const {
    QStringList names;
    for (int i = 0; i < Cmb1->count(); ++i) names.append(Cmb1->itemText(i));
    return names;
}

bool Form4::Before(const QString& a, const QString& b) const {
    const int compared = order_.compare(a, b);
    return compared != 0 ? compared < 0 : tieOrder_.compare(a, b) < 0;
}

void Form4::InsertSorted(const QString& name) {
    // The first entry that comes after the name.
    int low = 0;
    int high = Cmb1->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Before(name, Cmb1->itemText(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    Cmb1->insertItem(low, name);
}

void Form4::ResetTyping() {
    // An editable list picks its first entry by itself when it gets one; nothing is picked here.
    Cmb1->setCurrentIndex(-1);
    Cmb1->clearEditText();
    picked_ = -1;
}

void Form4::AddLesson() {
    const QString text = Cmb1->currentText();
    data::StoreProblem problem = data::CheckValue(text.toStdString(), data::ValueKind::Field);
    if (problem != data::StoreProblem::None) {
        ShowError(this, DescribeStoreProblem(text, problem));
        return;
    }
    // The timetable editor keeps at most this many lesson names.
    if (Cmb1->count() >= data::kLessonSlots) {
        ShowError(
            this,
            QStringLiteral("Список уроков вмещает не более %1 названия.").arg(data::kLessonSlots));
        return;
    }
    InsertSorted(text);
    ResetTyping();
    Cmb1->setFocus();
}

void Form4::RemoveLesson() {
    // Only the entry picked from the list goes, and only while it is the text on show: a name
    // typed over it is not what the user meant to delete.
    if (picked_ < 0 || picked_ >= Cmb1->count()) return;
    if (Cmb1->currentText() != Cmb1->itemText(picked_)) return;
    Cmb1->removeItem(picked_);
    ResetTyping();
    Cmb1->setFocus();
}

void Form4::SaveAndClose() {
    std::vector<std::string> names;
    for (const QString& name : Names()) names.push_back(name.toStdString());
    if (!RunOrReport(this, [&] { data::WriteLessonFile(names); })) return;
    close();
}

void Form4::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Window managers leave the focus on the opener, disabled meanwhile, when a tool window
    // appears; the user is to type into the list at once.
    if (!event->spontaneous()) activateWindow();
}

void Form4::closeEvent(QCloseEvent* event) {
    if (ctx_.form2) ctx_.form2->setEnabled(true);
    QWidget::closeEvent(event);
}

}  // namespace ui
