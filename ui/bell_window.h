// The bell schedule editor: the eight bell times of each shift.
#pragma once

#include <QWidget>
#include <array>

#include "ui/app_context.h"
#include "ui/apply_colors.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class BellWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BellWindow(AppContext& context, QWidget* parent = nullptr);

    ColoredElements coloredElements() const;

  signals:
    // "Ok" stored the sixteen times in the bell times of the run.
    void timesStored();
    // The window has closed; its opener comes back.
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Fills the sixteen boxes from the bell times.
    void ShowTimes();
    // Stores the sixteen boxes in the bell times; a time that cannot be stored is reported and
    // nothing changes. Returns whether it stored.
    [[nodiscard]] bool StoreTimes();

    AppContext& ctx_;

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
