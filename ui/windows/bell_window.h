// The bell window: the eight bell times of each shift.
#pragma once

#include <array>

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class BellWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit BellWindow(AppContext& context, QWidget* parent = nullptr);

    ColoredElements coloredElements() const;

  signals:
    // "Ok" stored the sixteen times in the bell times of the run.
    void timesStored();

  protected:
    void showEvent(QShowEvent* event) override;
    // "Отмена ", Escape and the close box: asked first when a time was changed.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Whether a box holds another time than the bell times.
    bool Changed() const;
    // Fills the sixteen boxes from the bell times.
    void ShowTimes();
    // Writes the sixteen boxes to the bell file and stores them in the bell times; a time that
    // cannot be stored, or a file that cannot be written, is reported and nothing changes, and a
    // time that does not look right is asked about. Returns whether it stored.
    [[nodiscard]] bool StoreTimes();
    // Asks about each filled time that is not hours and minutes, or not later than the filled
    // one before it in its shift. False, with the focus in that box, when the user keeps it.
    [[nodiscard]] bool ConfirmTimes();
    // Puts the focus in bell box 0..15 with its text selected.
    void FocusBox(size_t i);

    AppContext& ctx_;
    // "Ok" stored the times: the window closes without asking.
    bool stored_ = false;

    QGroupBox* firstShiftGroup_ = nullptr;   // "Первая смена"
    QGroupBox* secondShiftGroup_ = nullptr;  // "Вторая смена"
    // Row labels "1)".."8)" of each shift.
    std::array<QLabel*, data::kBellsPerShift> firstShiftLabels_{};
    std::array<QLabel*, data::kBellsPerShift> secondShiftLabels_{};
    // The bell boxes: the first shift's times in 1..8, the second's in 9..16.
    std::array<QLineEdit*, data::kShifts * data::kBellsPerShift> bellBoxes_{};
    QPushButton* okButton_ = nullptr;      // "Ok"
    QPushButton* cancelButton_ = nullptr;  // "Отмена "
};

}  // namespace ui
