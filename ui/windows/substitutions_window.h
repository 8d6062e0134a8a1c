// The substitutions window: a date, the teachers absent that date and why, each of their lessons
// with its time, class and lesson, the teachers free to take the lesson chosen best first, and
// the choice made for it (a substitute, another lesson given, or the lesson cancelled); the
// day's sheet printed or saved; "Ок " writes the substitutions file.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/school.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"
#include "output/name_order.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"
#include "week/substitutions.h"
#include "week/whole_school.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ui {

class SubstitutionsWindow : public ChildWindow {
    Q_OBJECT
  public:
    // Reads the school's files and shows `date` (today unless told); a file that cannot be read
    // is reported, and the window is then not Loaded() and is not to be shown.
    explicit SubstitutionsWindow(AppContext& context, QDate date = QDate::currentDate(),
                                 QWidget* parent = nullptr);

    [[nodiscard]] bool Loaded() const { return loaded_; }
    ColoredElements coloredElements() const;

    // The substitutions as the window holds them now, as "Ок " would write them.
    const data::SubstitutionFile& Edited() const { return edited_; }
    // The day's sheet of the date shown, as the window holds it.
    week::DaySheet Sheet() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // One lesson of the table: a lesson of an absent teacher, or a line of the file for the
    // date that no longer matches one (its lesson then unknown).
    struct Row {
        std::string className;
        int lesson = 0;
        std::string absent;
        const week::DayLesson* dayLesson = nullptr;
    };

    [[nodiscard]] bool ReadSchool();
    void BuildControls();
    // The date picked: its day made and everything shown anew.
    void ShowDate();
    void ShowAbsent();
    void ShowLessons();
    // The suggestions and the choice of the lesson picked in the table.
    void ShowChosenLesson();
    void AddAbsent();
    void RemoveAbsent();
    // The substitute typed or picked takes the lesson picked, with the lesson given and note.
    void Assign();
    void CancelLesson();
    void ClearLesson();
    void SaveAndClose();
    bool Changed() const;

    week::DateEntries Entries() const;
    void Store(week::DateEntries entries);
    // The file's line of the row, among `entries`, if it has one.
    static data::Substitution* LineOf(week::DateEntries& entries, const Row& row);
    const Row* ChosenRow() const;
    // The row picked as a day's lesson the suggestions can work with; nothing when its time or
    // lesson is unknown.
    std::optional<week::DayLesson> ChosenLesson() const;
    // Stores a line for the row picked: the substitute (empty: cancelled), lesson given, note.
    void Decide(const std::string& substitute);

    AppContext& ctx_;
    output::NameOrder order_;
    bool loaded_ = false;
    bool saved_ = false;
    std::vector<std::string> lessonList_;
    week::WholeSchool school_;
    data::SubstitutionFile original_;
    data::SubstitutionFile edited_;
    data::Date date_;
    week::SchoolDay day_;
    std::vector<Row> rows_;
    int lessonMinutes_ = week::kLessonMinutes;

    QLabel* dateLabel_ = nullptr;
    QDateEdit* dateEdit_ = nullptr;
    QLabel* dayNote_ = nullptr;
    QGroupBox* absentGroup_ = nullptr;  // «Отсутствуют»
    QTableWidget* absentTable_ = nullptr;
    QLabel* teacherLabel_ = nullptr;
    QComboBox* absentPicker_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QComboBox* reasonPicker_ = nullptr;
    QPushButton* addAbsentButton_ = nullptr;
    QPushButton* removeAbsentButton_ = nullptr;
    QLabel* lessonsLabel_ = nullptr;
    QTableWidget* lessonTable_ = nullptr;
    QGroupBox* chooseGroup_ = nullptr;  // «Кто заменит»
    QListWidget* suggestionList_ = nullptr;
    QComboBox* substitutePicker_ = nullptr;
    QPushButton* assignButton_ = nullptr;
    QPushButton* cancelLessonButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* givenLabel_ = nullptr;
    QComboBox* givenPicker_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QLineEdit* noteBox_ = nullptr;
    QLabel* keptLinesNote_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace ui
