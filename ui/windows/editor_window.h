// The editor window: builds a class's week day by day and saves it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class EditorWindow : public ChildWindow {
    Q_OBJECT
  public:
    // Builds the window from its design and runs the opening sequence: empties the week being
    // built, shows Monday, reads the bell file and the lesson file and fills the pickers.
    explicit EditorWindow(AppContext& context, QWidget* parent = nullptr);
    // Lets go of the pickers' signals first: a window still shown when it is destroyed hides as
    // its widgets go, and a picker that loses the focus then changes its text.
    ~EditorWindow() override;

    // Opens the editor on an existing class instead of a new one: its name in the class name box,
    // the week being built made from the week read from its file (each day's lessons packed from
    // the first and counted), day 1..6 shown (Monday for any other number), the day group usable.
    void EditClass(const std::string& name, const data::WeekPlan& read, int day = 1);

    ColoredElements coloredElements() const;

  signals:
    // "Ок " replaced the timetable of a class the registry already held.
    void classReplaced(const QString& name);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    // Sets the caption of the day group to the name of the day shown.
    void ShowDayCaption();
    // Reads the bell file and adds its sixteen times to the start-time picker, empty ones
    // included. Returns false when the file could not be read (the program is then ending).
    [[nodiscard]] bool ReadBellTimes();
    // Adds the sixteen bell times to the start-time picker, keeping its typed text.
    void AddBellTimes();
    // Refills the start-time picker with the bell times and every lesson picker with the
    // lesson list.
    [[nodiscard]] bool FillPickers();
    // Gives every lesson picker the lesson list, each keeping the text it shows.
    void FillLessonPickers();
    // Reads the lesson file again after the lesson list window wrote it, and refills the lesson
    // pickers; a file that cannot be read is reported and the pickers stay as they were.
    void RereadLessons();
    // Gives the start-time picker the sixteen bell times as they are now, without reading the
    // bell file (after the bell window changed them); the text shown stays.
    void RefillStartTimes();
    // Shows the day of the week being built: its caption and what it holds.
    void ShowDay();
    void OnClassNameChanged(const QString& text);
    void OnCreate();
    void OnLessonList();
    void OnBellTimes();
    // What accepting the day on show would store for it.
    data::DayPlan PlanOnShow() const;
    // Stores the day on show in the week being built; a text the class file cannot hold is
    // reported and nothing is stored. Returns whether it stored.
    bool AcceptDay();
    // Whether the day may be accepted with its start time: one that is not hours and minutes
    // is asked about, "Нет" the default.
    [[nodiscard]] bool MayAcceptStartTime(int day, const QString& startTime);
    // Before the day on show is left: when accepting it would change what is stored for it, asks
    // whether to accept. True when the editor may go on (accepted, or the changes dropped).
    [[nodiscard]] bool SettleDay();
    // Before the editor closes without saving: asks when a day was accepted since it opened.
    [[nodiscard]] bool MayCloseUnsaved();
    // Whether the week may be saved as the class's when it books one of the school's teachers
    // into two classes at once: asked, "Нет" the default. True without a teachers file.
    [[nodiscard]] bool MayBookTeachersTwice(const std::string& className,
                                            const std::vector<std::string>& registry);
    // Ctrl+D: the start time of the nearest earlier day that has one, into the day on show.
    void TakeEarlierStartTime();
    // Whether the day on show was accepted and shows what was accepted for it.
    bool DayOnShowAccepted() const;
    void OnNextDay();
    void OnPreviousDay();
    void OnSave();
    // The controls that the class name enables and disables.
    std::array<QWidget*, 22> DayControls() const;

    AppContext& ctx_;
    // The class the editor was opened on, if any: saving it again asks nothing.
    std::optional<std::string> editedClass_;
    // A day was accepted since the editor opened: closing without saving loses it.
    bool dayAccepted_ = false;
    // The days 1..6 accepted since the editor opened (the class's own days when it was opened on
    // a class); 0 is not a day.
    std::array<bool, data::kDays + 1> accepted_{};
    // The class was saved: the editor closes without asking.
    bool saved_ = false;

    QLabel* classNameLabel_ = nullptr;  // "Введите класс"
    QLineEdit* classNameBox_ = nullptr;
    QGroupBox* dayGroup_ = nullptr;  // titled with the day shown
    QLabel* startTimeLabel_ = nullptr;
    QComboBox* startTimePicker_ = nullptr;
    // The row labels "1-ый урок" .. "8-ой урок" and the lesson pickers beside them.
    std::array<QLabel*, data::kLessonsPerDay> lessonLabels_{};
    std::array<QComboBox*, data::kLessonsPerDay> lessonPickers_{};
    QPushButton* previousDayButton_ = nullptr;  // "Предыдущий день"
    QPushButton* acceptButton_ = nullptr;       // "ПРИНЯТЬ"
    QPushButton* nextDayButton_ = nullptr;      // "Следующий день"
    QPushButton* createButton_ = nullptr;       // "Создать расписание"
    QPushButton* lessonListButton_ = nullptr;   // "Изменить список уроков"
    QPushButton* bellTimesButton_ = nullptr;    // "Изменить время звонков"
    QPushButton* okButton_ = nullptr;           // "Ок "
    QPushButton* cancelButton_ = nullptr;       // "отмена"
};

}  // namespace ui
