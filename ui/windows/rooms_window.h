// The rooms window: each class's room, each teacher's room, the lessons in rooms of their own and
// the rooms classes share; the rooms free at a lesson of a day; and a room's own week, printed or
// saved. "Ок " writes the rooms file.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "data/room_file.h"
#include "data/school.h"
#include "data/teacher_file.h"
#include "output/name_order.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"
#include "week/class_sheet.h"
#include "week/rooms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {

class RoomsWindow : public ChildWindow {
    Q_OBJECT
  public:
    // Reads the school's files; a file that cannot be read is reported, and the window is then
    // not Loaded() and is not to be shown.
    explicit RoomsWindow(AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool Loaded() const { return loaded_; }
    ColoredElements coloredElements() const;

    // The rooms as the window's tables hold them now, as "Ок " would write them (typed names
    // trimmed).
    data::RoomFile Edited() const;
    // Shows the classes' rooms with the class named picked, when the table has it.
    void ShowClassNamed(const std::string& className);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    [[nodiscard]] bool ReadSchool();
    void BuildControls();
    void FillTables();
    void AddLessonRow(const data::LessonRoom& line);
    // Refreshes what depends on the rooms typed: the free rooms and the room's week.
    void Refresh();
    void ShowFreeRooms();
    void ShowRoomWeek();
    std::vector<week::RoomWeek> Weeks() const;
    std::string ChosenRoom() const;
    // Whether every room typed can be a room's name; says which cannot.
    [[nodiscard]] bool CheckTyped();
    void SaveAndClose();
    bool Changed() const;
    data::RoomFileOrder Order() const;

    AppContext& ctx_;
    output::NameOrder order_;
    bool loaded_ = false;
    bool saved_ = false;
    std::vector<std::string> registry_;
    std::vector<std::string> lessonList_;
    std::vector<std::string> classes_;   // the whole school
    std::vector<std::string> teachers_;  // every teacher of the school, in Russian order
    std::vector<week::ClassSheet> sheets_;
    std::vector<std::string> missing_;  // the class files that could not be read
    data::BellTimes bells_;
    std::optional<data::TeacherFile> teacherFile_;
    data::RoomFile original_;
    // The names of the class table's rows and the teacher table's, as the file gives them.
    std::vector<std::string> classRows_;
    std::vector<std::string> teacherRows_;

    QTabWidget* tabs_ = nullptr;
    QTableWidget* classTable_ = nullptr;    // class, its room
    QTableWidget* teacherTable_ = nullptr;  // teacher, their room
    QTableWidget* lessonTable_ = nullptr;   // class, lesson, its room
    QPushButton* addLessonButton_ = nullptr;
    QPushButton* removeLessonButton_ = nullptr;
    QListWidget* sharedList_ = nullptr;  // the shared rooms
    QLineEdit* sharedBox_ = nullptr;
    QPushButton* addSharedButton_ = nullptr;
    QPushButton* removeSharedButton_ = nullptr;
    QLabel* sharedNote_ = nullptr;
    QLabel* freeLabel_ = nullptr;  // "День, смена, урок:"
    QComboBox* freeDay_ = nullptr;
    QComboBox* freeShift_ = nullptr;
    QComboBox* freeLesson_ = nullptr;
    QListWidget* freeList_ = nullptr;  // the free rooms with their lessons of the day
    QComboBox* roomChooser_ = nullptr;
    QListWidget* roomWeek_ = nullptr;
    QPushButton* printButton_ = nullptr;    // "Печать…"
    QPushButton* previewButton_ = nullptr;  // "Предварительный просмотр…"
    QPushButton* pdfButton_ = nullptr;      // "Сохранить в PDF…"
    QLabel* keptLinesNote_ = nullptr;       // how many lines of the file could not be read
    QPushButton* okButton_ = nullptr;       // "Ок "
    QPushButton* cancelButton_ = nullptr;   // "Отмена"
};

}  // namespace ui
