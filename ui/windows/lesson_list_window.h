// The lesson list window: adds and removes lesson names and writes the lesson file.
#pragma once

#include <QCollator>
#include <QStringList>

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QComboBox;
class QPushButton;

namespace ui {

class LessonListWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit LessonListWindow(AppContext& context, QWidget* parent = nullptr);

    // The entries of the list, in list order.
    QStringList Names() const;

    ColoredElements coloredElements() const;

  signals:
    // "Ок " wrote the lesson file; the window closes next.
    void listWritten();

  protected:
    void showEvent(QShowEvent* event) override;
    // "Отмена", Escape and the close box: asked first when the list was changed.
    void closeEvent(QCloseEvent* event) override;

  private:
    void AddLesson();
    void RemoveLesson();
    void SaveAndClose();
    // Whether `a` comes before `b` in the list.
    bool Before(const QString& a, const QString& b) const;
    // Puts a name at its place in the sorted list; an equal name goes after those already there.
    void InsertSorted(const QString& name);
    // Empties the typed text and forgets which entry was picked.
    void ResetTyping();

    AppContext& ctx_;
    // The user's locale, case ignored; case decides only between names that are otherwise equal,
    // so the order does not depend on the order the names came in.
    QCollator order_;
    QCollator tieOrder_;
    // The list as read from the file, and whether "Ок " wrote it.
    QStringList read_;
    bool written_ = false;
    // The entry the user last picked from the list, or -1.
    int picked_ = -1;

    QComboBox* lessonList_ = nullptr;      // the lesson names, editable, kept sorted
    QPushButton* addButton_ = nullptr;     // "Добавить урок"
    QPushButton* removeButton_ = nullptr;  // "Удалить урок"
    QPushButton* okButton_ = nullptr;      // "Ок "
    QPushButton* cancelButton_ = nullptr;  // "Отмена"
};

}  // namespace ui
