// The window of the school's particulars: the school's name, the director, the approval of the
// timetable, the lesson's length and a teacher's weekly limit, as "shkola.txt" keeps them.
#pragma once

#include <array>

#include "data/school_details.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class SchoolDetailsWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit SchoolDetailsWindow(AppContext& context, QWidget* parent = nullptr);

    // Whether the file could be read; a file that cannot be read at all has been reported and
    // the window is not to be shown. A file whose lines are wrong is reported too, but the
    // window opens with the lines as they stand, to be put right.
    bool Loaded() const { return loaded_; }

    ColoredElements coloredElements() const;

  protected:
    // "Отмена", Escape and the close box: asked first when a box was changed.
    void closeEvent(QCloseEvent* event) override;

  private:
    // The texts of the boxes as the file's lines, its later lines as they were read.
    data::SchoolDetailTexts TypedTexts() const;
    bool Changed() const;
    // Checks every box, then saves the particulars as one change; a box that is wrong is
    // reported with the focus in it. Returns whether the window may close.
    [[nodiscard]] bool Store();

    AppContext& ctx_;
    bool loaded_ = false;
    bool stored_ = false;
    // What the boxes were filled with: the file's lines, or none without a file.
    data::SchoolDetailTexts shown_;

    std::array<QLabel*, data::kSchoolDetailLines> labels_{};
    // The school's name, the director's position, the director's name, the approval, the
    // lesson's length and the weekly limit, in the file's order.
    std::array<QLineEdit*, data::kSchoolDetailLines> boxes_{};
    QPushButton* okButton_ = nullptr;      // "Ок "
    QPushButton* cancelButton_ = nullptr;  // "Отмена"
};

}  // namespace ui
