// The timetable editor: builds a class's week day by day and saves it.
#pragma once

#include <QWidget>
#include <array>

#include "ui/app_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Form2 : public QWidget {
    Q_OBJECT
  public:
    // Builds the window from its design and runs the opening sequence: clears EditGrid, shows
    // Monday, reads the bell file and the lesson file and fills the pickers.
    explicit Form2(AppContext& context, QWidget* parent = nullptr);

    // Shows the editor again after the bell schedule editor has closed.
    void ShowAgain();

    // Sets the caption of the day group to the name of CurrentDay.
    void FrameDenNed();
    // Reads the bell file and adds its sixteen times to Combo1, empty ones included.
    // Returns false when the file could not be read (the program is then ending).
    bool MassivZvonkov();
    // Refills Combo1 with the bell times and every lesson picker with the lesson list.
    bool FillLessonPickers();
    // Empties Combo1, list and typed text, and gives it the sixteen BellTimes as they are now,
    // without reading the bell file (after the bell schedule editor changed them).
    void RefillStartTimes();

    QLabel* Label10 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    // The row labels "1-ый урок" .. "8-ой урок".
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    std::array<QComboBox*, 8> Combo2{};
    QPushButton* Command8 = nullptr;  // "Предыдущий день"
    QPushButton* Command3 = nullptr;  // "ПРИНЯТЬ"
    QPushButton* Command7 = nullptr;  // "Следующий день"
    QPushButton* Command5 = nullptr;  // "Создать расписание"
    QPushButton* Command4 = nullptr;  // "Изменить список уроков"
    QPushButton* Command9 = nullptr;  // "Изменить время звонков"
    QPushButton* Command1 = nullptr;  // "Ок "
    QPushButton* Command2 = nullptr;  // "отмена"

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Adds the sixteen BellTimes to Combo1, keeping its typed text.
    void AddBellTimes();
    void BuildControls();
    void OnText1Changed(const QString& text);
    void OnCreate();
    void OnLessonList();
    void OnBellTimes();
    void OnAccept();
    void OnNextDay();
    void OnPreviousDay();
    void OnSave();
    // Shows the day CurrentDay: its caption and what EditGrid holds for it.
    void ShowDay();
    // The controls that the class name enables and disables.
    std::array<QWidget*, 22> DayControls() const;

    AppContext& ctx_;
    bool centred_ = false;
};

}  // namespace ui
