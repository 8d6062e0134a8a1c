#include "ui/windows/lesson_list_window.h"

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
#include "data/school.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "ui/support/apply_colors.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/widgets.h"

namespace ui {
namespace {

// The user's locale; without one (the bare C locale) the list follows the program's own
// language, which would otherwise put ё after я and Latin rules on Cyrillic names.
QLocale ListLocale() {
    QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : locale;
}

}  // namespace

LessonListWindow::LessonListWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("lessonListWindow"),
                  QStringLiteral("редактирование списка уроков"), Kind::Tool, parent),
      ctx_(context),
      order_(ListLocale()),
      tieOrder_(ListLocale()) {
    ctx_.lessonListWindow = this;
    setFixedSize(210, 144);
    order_.setCaseSensitivity(Qt::CaseInsensitive);
    tieOrder_.setCaseSensitivity(Qt::CaseSensitive);

    lessonList_ = new QComboBox(this);
    lessonList_->setObjectName(QStringLiteral("lessonList"));
    lessonList_->setEditable(true);
    // The list changes only through the two buttons, and the typed text stays as typed.
    lessonList_->setInsertPolicy(QComboBox::NoInsert);
    lessonList_->setCompleter(nullptr);
    lessonList_->setMaxVisibleItems(kVisibleEntries);
    lessonList_->setGeometry(8, 16, 193, 21);

    addButton_ = MakeButton(this, QStringLiteral("addButton"), QStringLiteral("Добавить урок"),
                            QRect(8, 48, 89, 25));
    removeButton_ = MakeButton(this, QStringLiteral("removeButton"), QStringLiteral("Удалить урок"),
                               QRect(104, 48, 97, 25));
    okButton_ =
        MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "), QRect(8, 112, 49, 25));
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(64, 112, 57, 25));

    connect(lessonList_, &QComboBox::activated, this, [this](int index) { picked_ = index; });
    connect(addButton_, &QPushButton::clicked, this, &LessonListWindow::AddLesson);
    connect(removeButton_, &QPushButton::clicked, this, &LessonListWindow::RemoveLesson);
    connect(okButton_, &QPushButton::clicked, this, &LessonListWindow::SaveAndClose);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);

    std::vector<std::string> names;
    // A lesson file that cannot be read ends the program: nothing more is built.
    if (!RunOrEnd(this, [&] { names = data::ReadLessonFile(ctx_.folder); })) return;
    QStringList sorted;
    for (const std::string& name : names) sorted.append(QString::fromStdString(name));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const QString& a, const QString& b) { return Before(a, b); });
    lessonList_->addItems(sorted);
    read_ = sorted;
    ResetTyping();
    lessonList_->setFocus();

    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

ColoredElements LessonListWindow::coloredElements() const {
    return {{const_cast<LessonListWindow*>(this), true, true}};
}

QStringList LessonListWindow::Names() const {
    QStringList names;
    for (int i = 0; i < lessonList_->count(); ++i) names.append(lessonList_->itemText(i));
    return names;
}

bool LessonListWindow::Before(const QString& a, const QString& b) const {
    const int compared = order_.compare(a, b);
    return compared != 0 ? compared < 0 : tieOrder_.compare(a, b) < 0;
}

void LessonListWindow::InsertSorted(const QString& name) {
    // The first entry that comes after the name.
    int low = 0;
    int high = lessonList_->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Before(name, lessonList_->itemText(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    lessonList_->insertItem(low, name);
}

void LessonListWindow::ResetTyping() {
    // An editable list picks its first entry by itself when it gets one; nothing is picked here.
    lessonList_->setCurrentIndex(-1);
    lessonList_->clearEditText();
    picked_ = -1;
}

void LessonListWindow::AddLesson() {
    const QString text = lessonList_->currentText();
    if (!CheckStorable(this, text, data::ValueKind::Field)) return;
    // The editor window keeps at most this many lesson names.
    if (lessonList_->count() >= data::kLessonListSize) {
        ShowError(this, QStringLiteral("Список уроков вмещает не более %1 названия.")
                            .arg(data::kLessonListSize));
        return;
    }
    InsertSorted(text);
    ResetTyping();
    lessonList_->setFocus();
}

void LessonListWindow::RemoveLesson() {
    // Only the entry picked from the list goes, and only while it is the text on show: a name
    // typed over it is not what the user meant to delete.
    if (picked_ < 0 || picked_ >= lessonList_->count()) return;
    if (lessonList_->currentText() != lessonList_->itemText(picked_)) return;
    lessonList_->removeItem(picked_);
    ResetTyping();
    lessonList_->setFocus();
}

void LessonListWindow::SaveAndClose() {
    std::vector<std::string> names;
    for (const QString& name : Names()) names.push_back(name.toStdString());
    const bool written = RunChange(this, [&] { return data::SaveLessons(ctx_.folder, names); });
    if (!written) return;
    written_ = true;
    emit listWritten();
    close();
}

void LessonListWindow::closeEvent(QCloseEvent* event) {
    if (!written_ && Names() != read_ && !AskYesNo(this, kUnsavedQuestion)) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

void LessonListWindow::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // Window managers leave the focus on the opener, disabled meanwhile, when a tool window
    // appears; the user is to type into the list at once.
    if (!event->spontaneous()) activateWindow();
}

}  // namespace ui
