// The main window: the week of one class, the class list, and the way to the other windows.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "ui/app_context.h"
#include "week/week_layout.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace ui {

class WrapButton;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form1(AppContext& context, QWidget* parent = nullptr);

    // The program's start: the load, centring on the screen, showing, and the first activation.
    void Start();
    // Shows and enables the window again after another window of the program hid it, and runs
    // the activation refresh. Returns false when a file could not be read (the program ends).
    bool ShowAgain();

    // The week shown, with gruppa, the start times and the toggle.
    week::WeekLayout week;
    // The last class name read from the registry.
    std::string x2;

    // Day groups, Monday to Saturday, and their eight lesson lines each (Label1 8(d-1)+row).
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QGroupBox* Frame6;
    std::array<QLabel*, week::kLessonLines> Label1{};
    QFrame* Line1;
    WrapButton* Command1;
    QLabel* Label2;
    QComboBox* Cmb1;
    QPushButton* Command2;
    QMenu* mnuFile;
    QAction* mnuFileDopRas;
    QAction* mnuFileExit;
    QAction* Nastr;

    // The day group of day 1..6.
    QGroupBox* Frame(int day) const;

    // Load: every cell of EditGrid becomes empty.
    void Form_Load();
    // The refresh on activation: the class list, the last class's week, the colour file.
    bool Form_Activate();
    // Refills the week from gruppa and shows it. Returns false when the file could not be read.
    bool zapolnenie();
    // Reads the colour file into the pending pair.
    bool LoadOptions();
    // Writes the main window's background and the text colour in effect to the colour file.
    bool SaveOptions();

  private:
    void BuildControls();
    void BuildMenu();
    void ShowWeek();
    void ShowCaptions();
    void ChooseClass(int index);
    void ToggleTimes();
    void Exit();
    void OpenEditor();
    void OpenSettings();

  protected:
    // The window system cannot close the window: the program ends only through "Выход".
    void closeEvent(QCloseEvent* event) override;

  private:
    AppContext& ctx_;
    bool activatedOnce_ = false;
};

}  // namespace ui
