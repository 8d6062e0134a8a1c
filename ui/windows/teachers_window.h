// The teachers window: who teaches each lesson of each class, renaming a teacher everywhere at
// once, and a teacher's own week; "Ок " writes the teachers file.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/school.h"
#include "data/school_changes.h"
#include "data/teacher_file.h"
#include "output/name_order.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"
#include "week/class_sheet.h"
#include "week/teachers.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ui {

class TeachersWindow : public ChildWindow {
    Q_OBJECT
  public:
    // Reads the school's files; a file that cannot be read is reported, and the window is then
    // not Loaded() and is not to be shown.
    explicit TeachersWindow(AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool Loaded() const { return loaded_; }
    ColoredElements coloredElements() const;

    // Who teaches what as the window holds it now, as "Ок " would write it.
    const data::TeacherFile& Edited() const { return edited_; }
    // The weeks of the school's classes as read when the window opened.
    const std::vector<week::ClassSheet>& Sheets() const { return sheets_; }
    // Every teacher of the school's classes as the window holds it now, in Russian order.
    std::vector<std::string> TeacherNames() const;
    // Shows the lessons of the class named, when the school has it.
    void ShowClassNamed(const std::string& className);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One lesson name of the class shown and how often its week holds it.
    struct WeekLesson {
        std::string name;
        int times = 0;
    };

    [[nodiscard]] bool ReadSchool();
    void BuildControls();
    // Shows the lessons of the class at `row` of the class list with their teachers.
    void ShowClass(int row);
    // Stores what the two pickers of the table's row say.
    void StoreRow(int row);
    // Fills the teacher chooser and the pickers' lists with every teacher name, keeping what
    // each shows.
    void RefreshNames();
    // Shows the week of the teacher picked in the chooser.
    void ShowTeacherWeek();
    void RenameTeacher();
    // Every teacher's week as the window holds it now, in Russian order.
    std::vector<week::TeacherWeek> Weeks() const;
    // The teacher the chooser shows, or empty.
    std::string ChosenTeacher() const;
    void SaveAndClose();
    // Whether the teachers may be saved when they put a teacher into two classes at once where
    // the file did not: asked, "Нет" the default.
    [[nodiscard]] bool MayBookTeachersTwice();
    // The teacher picker of the table's row, first (0) or second (1); null past the rows.
    QComboBox* PickerAt(int row, int slot) const;
    // Brings the picker's row into view and puts the focus there.
    void FocusPicker(int row, int slot);
    // Where Tab goes after the last teacher picker.
    std::vector<QWidget*> TabOrderAfterTable() const;
    // Whether what the window holds differs from what the file held.
    bool Changed() const;
    // The lessons of the class's week, each once, in the order the file is written in.
    std::vector<WeekLesson> LessonsOf(const week::ClassSheet& sheet) const;
    // The place of the class's lesson in edited_, if it is there.
    data::LessonTeachers* Find(const std::string& className, const std::string& lesson);

    AppContext& ctx_;
    output::NameOrder order_;
    bool loaded_ = false;
    bool saved_ = false;
    std::vector<std::string> registry_;
    std::vector<std::string> lessonList_;
    std::vector<std::string> classes_;  // the whole school
    std::vector<week::ClassSheet> sheets_;
    std::vector<std::string> missing_;  // the class files that could not be read
    data::TeacherFile original_;
    // The school's lesson length, by which two lessons of a teacher overlap.
    int lessonMinutes_ = data::kDefaultLessonMinutes;
    data::TeacherFile edited_;
    // The teachers renamed since the window opened, in order.
    std::vector<data::TeacherRename> renamed_;
    std::string shownClass_;
    std::vector<WeekLesson> shownLessons_;  // the table's rows
    // While the table is being filled, its pickers' changes are not what the user typed.
    bool filling_ = false;

    QLabel* classesLabel_ = nullptr;       // "Классы"
    QListWidget* classList_ = nullptr;     // the whole school
    QLabel* lessonsTitle_ = nullptr;       // «Уроки класса «5А»»
    QTableWidget* lessonTable_ = nullptr;  // lesson, times a week, two teacher pickers
    QGroupBox* weekGroup_ = nullptr;       // «Расписание учителя»
    QComboBox* teacherChooser_ = nullptr;
    QLabel* newNameLabel_ = nullptr;  // "Новое имя:"
    QLineEdit* newNameBox_ = nullptr;
    QPushButton* renameButton_ = nullptr;   // "Переименовать"
    QPushButton* printButton_ = nullptr;    // "Печать…"
    QPushButton* previewButton_ = nullptr;  // "Предварительный просмотр…"
    QPushButton* pdfButton_ = nullptr;      // "Сохранить в PDF…"
    QListWidget* teacherWeek_ = nullptr;    // the chosen teacher's lessons, day by day
    QLabel* keptLinesNote_ = nullptr;       // how many lines of the file could not be read
    QPushButton* okButton_ = nullptr;       // "Ок "
    QPushButton* cancelButton_ = nullptr;   // "Отмена"
};

}  // namespace ui
