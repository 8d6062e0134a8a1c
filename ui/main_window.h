// The main window: the week of one class, the class list, and the way to the other windows.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "ui/app_context.h"
#include "ui/apply_colors.h"
#include "week/week_layout.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    // The program's start: the load, showing centred, and the first refresh.
    void Start();
    // The refresh on activation: the class list, the registry's last class's week, the colour
    // file. Returns false when a file could not be read (the program is then ending).
    [[nodiscard]] bool Refresh();
    // Writes the main window's background and the text colour in effect to the colour file.
    // Returns false when it could not be written (reported).
    [[nodiscard]] bool SaveColors();

    // The week shown.
    const week::WeekLayout& week() const { return week_; }
    // The elements that take the colours.
    ColoredElements coloredElements() const;

  protected:
    // The window system cannot close the window: the program ends only through "Выход".
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    // Every lesson of the week being built becomes empty.
    void Load();
    // Refills the week from the class file named in it and shows it. Returns false when the
    // file could not be read (the program is then ending).
    [[nodiscard]] bool FillWeek();
    // Reads the colour file into the pending pair.
    [[nodiscard]] bool ReadColors();
    void ShowWeek();
    void ShowCaptions();
    void ChooseClass(int index);
    void ToggleTimes();
    void Exit();
    void OpenEditor();
    void OpenSettings();
    // Shows and enables the window again after another window of the program hid it, and
    // refreshes it.
    void ShowAgain();

    AppContext& ctx_;
    week::WeekLayout week_;
    // The last class name read from the registry; stays when the registry has none.
    std::string lastClass_;
    bool refreshedOnce_ = false;

    // Day groups, Monday to Saturday, and their eight lesson lines each: line k belongs to day
    // k / 8 + 1.
    std::array<QGroupBox*, data::kDays> dayGroups_{};
    std::array<QLabel*, week::kLessonLines> lessonLines_{};
    QFrame* divider_ = nullptr;
    QPushButton* timesButton_ = nullptr;  // shows or hides the start times
    QLabel* classListLabel_ = nullptr;    // "Список классов"
    QComboBox* classList_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* editorAction_ = nullptr;    // "&Редактор расписаний"
    QAction* exitAction_ = nullptr;      // "Выход"
    QAction* settingsAction_ = nullptr;  // "&Настройка"
};

}  // namespace ui
