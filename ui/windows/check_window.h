// "Проверка расписания": what the check against the sanitary norms in force on the date chosen
// finds in the whole school, the bell file's under «Звонки» and then by class and day, the
// problems apart from the warnings, with their counts at the top and the notes and documents
// applied at the foot. A double-click on a class's finding opens the window that mends it on that
// class (the editor on that day, the teachers or the rooms); the list comes back checked anew.
#pragma once

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"
#include "week/school_check.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

class CheckWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit CheckWindow(AppContext& context, QWidget* parent = nullptr);

    // Reads the whole school and checks it. Returns false when the registry or the bell file
    // could not be read (reported); the list is then empty.
    [[nodiscard]] bool Refresh();

    const week::SchoolCheck& check() const { return check_; }
    ColoredElements coloredElements() const;

  private:
    void BuildControls();
    void EditFinding(QTreeWidgetItem* item);
    // The window that mends what a finding is about, on its class (the editor also on its day),
    // not shown yet; null when it could not read the school (reported).
    ChildWindow* WindowFor(week::FindingAbout about, const std::string& className, int day);
    void ComeBack();

    AppContext& ctx_;
    week::SchoolCheck check_;
    QDateEdit* date_ = nullptr;  // the day checked for, today when the window opens
    QLabel* heading_ = nullptr;  // «Нарушений: 3, предупреждений: 2.»
    QTreeWidget* findings_ = nullptr;
    QLabel* norms_ = nullptr;  // the notes and the documents applied
    QPushButton* closeButton_ = nullptr;
};

}  // namespace ui
