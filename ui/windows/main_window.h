// The main window: the week of one class, the class list, and the way to the other windows.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "week/week_layout.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace ui {

// The class the main window shows after reading the registry: the last of its classes, or
// `previous` when it lists none.
std::string ClassShownAfterReading(const std::vector<std::string>& classes, std::string previous);

class EditorWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    // The program's start: the editor's week emptied, the window shown centred, and the first
    // refresh.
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
    // Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    // The items that change the school: disabled while its folder may only be read.
    std::vector<QAction*> ChangingActions() const;
    // Empties the week the editor builds, as at the program's start.
    void ClearEditorWeek();
    // Refills the week from the class file named in it and shows it. Returns false when the
    // file could not be read (the program is then ending).
    [[nodiscard]] bool FillWeek();
    // The message of a class file missing at start-up, with «Восстановить из копии…» beside
    // «ОК»: that button opens the restore window alone, whose closing ends the program; «ОК»
    // ends it at once.
    void OfferRestore(const QString& text);
    // Reads the colour file into the pending pair.
    [[nodiscard]] bool ReadColors();
    void ShowWeek();
    void ShowCaptions();
    void ChooseClass(int index);
    // Makes the class shown the list's choice, and the items that act on it usable when there
    // is one.
    void ShowChosenClass();
    void ToggleTimes();
    void Exit();
    void OpenEditor();
    // Opens the editor on the class shown; a class file that cannot be read is reported and the
    // window stays.
    void EditShownClass();
    // Asks, then takes the class shown out of the registry and sets its file aside.
    void RemoveShownClass();
    void OpenSettings();
    void OpenRestore();
    // The menu item that undoes the newest change: its text and whether it can be used, from
    // the history as it is now.
    void UpdateUndo();
    // Undoes the newest change that can be undone, after asking.
    void UndoLast();
    // The whole school's timetable on one grid, and its check against the sanitary norms; this
    // window hides while either is open. A school that cannot be read is reported instead.
    void OpenOverview();
    void OpenCheck();
    // Opens the teachers window, hiding this window meanwhile; a school file it cannot read is
    // reported and this window stays.
    void OpenTeachers();
    // Opens the rooms window in the same way.
    void OpenRooms();
    // Opens the substitutions window in the same way, on today's date.
    void OpenSubstitutions();
    // Opens the window of the school's particulars in the same way.
    void OpenSchoolDetails();
    // Runs one of the hand-out entries of the menu; it hides this window meanwhile and brings
    // it back as the other windows do, showing the class it showed.
    void HandOut(void (*entry)(QWidget*, const data::SchoolFolder&, const std::string&,
                               const std::function<void()>&));
    // Connects the editor's closing and shows it, hiding this window meanwhile.
    void ShowEditor(EditorWindow* editor);
    // Shows and enables the window again after another window of the program hid it, and
    // refreshes it.
    void ComeBack();
    // The same, with the class shown before instead of the registry's last one.
    void ComeBackShowing();

    AppContext& ctx_;
    week::WeekLayout week_;
    // The last class name read from the registry; stays when the registry has none.
    std::string lastClass_;
    // The whole names of the class list's entries, entry for entry.
    std::vector<std::string> classNames_;
    // The class whose week is shown.
    std::string shownClass_;
    // A class shown by the next refresh (the one when the window comes back) instead of the
    // registry's last class: the one the editor replaced, or the one shown before the window
    // hid for printing or saving.
    std::optional<std::string> replacedClass_;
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
    QAction* editorAction_ = nullptr;     // "&Редактор расписаний"
    QAction* editClassAction_ = nullptr;  // "&Изменить расписание класса…"
    QAction* removeClassAction_ = nullptr;    // "&Удалить класс…"
    QAction* overviewAction_ = nullptr;       // "&Сводное расписание…"
    QAction* checkAction_ = nullptr;          // "Пров&ерка расписания…"
    QAction* teachersAction_ = nullptr;       // "У&чителя…"
    QAction* roomsAction_ = nullptr;          // "Ка&бинеты…"
    QAction* substitutionsAction_ = nullptr;  // "&Замены…"
    QAction* schoolDetailsAction_ = nullptr;  // "Сведения о &школе…"
    QAction* printAction_ = nullptr;          // "&Печать…"
    QAction* previewAction_ = nullptr;  // "Пред&варительный просмотр…"
    QAction* pdfAction_ = nullptr;      // "Сохра&нить в PDF…"
    QAction* xlsxAction_ = nullptr;     // "Сохранить &для Excel…"
    QAction* siteAction_ = nullptr;     // "Опубликовать для са&йта…"
    QAction* undoAction_ = nullptr;  // "&Отменить последнее изменение" (Ctrl+Z)
    QAction* restoreAction_ = nullptr;   // "Восстановить из &копии…"
    QAction* exitAction_ = nullptr;      // "Вы&ход"
    QAction* settingsAction_ = nullptr;  // "&Настройка"
};

}  // namespace ui
