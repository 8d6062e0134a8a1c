// The bell schedule editor: the eight bell times of each shift.
#pragma once

#include <QWidget>
#include <array>

#include "ui/app_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Form5 : public QWidget {
    Q_OBJECT
  public:
    explicit Form5(AppContext& context, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;  // "Первая смена"
    QGroupBox* Frame2 = nullptr;  // "Вторая смена"
    // Row labels "1)".."8)" of the first and of the second shift.
    std::array<QLabel*, 8> Label1{};
    std::array<QLabel*, 8> Label2{};
    // Text1..Text16: the first shift's times in Text1..Text8, the second's in Text9..Text16.
    std::array<QLineEdit*, 16> Text{};
    QPushButton* Command1 = nullptr;  // "Ok"
    QPushButton* Command2 = nullptr;  // "Отмена "

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Fills the sixteen boxes from BellTimes.
    void ShowTimes();
    // Stores the sixteen boxes in BellTimes and refills the editor's start-time picker; a time
    // that cannot be stored is reported and nothing changes. Returns whether it stored.
    bool StoreTimes();

    AppContext& ctx_;
};

}  // namespace ui
