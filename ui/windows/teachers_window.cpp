#include "ui/windows/teachers_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <map>
#include <set>

#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/overview_model.h"
#include "ui/support/shown_text.h"
#include "ui/support/twice_booked.h"
#include "ui/support/widgets.h"
#include "week/whole_school.h"

namespace ui {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 540;
constexpr int kRowHeight = 24;
// The table's columns: the lesson, how often a week, the teacher and the second group's one.
constexpr int kLessonColumn = 0;
constexpr int kTimesColumn = 1;
constexpr int kFirstTeacherColumn = 2;
constexpr int kSecondTeacherColumn = 3;
// The table's row a teacher picker stands in.
constexpr const char* kRowProperty = "lessonRow";
constexpr const char* kSlotProperty = "teacherSlot";

// A typed teacher name as it is kept: spaces at either end are slips of typing.
std::string Typed(const QComboBox* picker) { return picker->currentText().trimmed().toStdString(); }

// Who teaches what, without the lessons that name nobody: what a file written from it holds.
std::vector<data::LessonTeachers> Effective(const data::TeacherFile& file) {
    std::vector<data::LessonTeachers> lessons;
    for (const data::LessonTeachers& lesson : file.lessons) {
        if (!lesson.teachers.empty()) lessons.push_back(lesson);
    }
    return lessons;
}

}  // namespace

TeachersWindow::TeachersWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("teachersWindow"), QStringLiteral("Учителя"), Kind::Window,
                  parent),
      ctx_(context) {
    setFixedSize(kWidth, kHeight);
    BuildControls();
    loaded_ = ReadSchool();
    if (!loaded_) return;
    for (const std::string& name : classes_) classList_->addItem(Shown(name));
    if (original_.keptLines.empty()) {
        keptLinesNote_->hide();
    } else {
        keptLinesNote_->setText(
            QStringLiteral("Строк файла «%1», которые не удалось прочитать: %2. Они останутся в "
                           "конце файла как есть.")
                .arg(QString::fromLatin1(data::kTeacherFile))
                .arg(original_.keptLines.size()));
    }
    RefreshNames();
    if (!classes_.empty()) classList_->setCurrentRow(0);
    ShowClass(classes_.empty() ? -1 : 0);
    ShowTeacherWeek();
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

bool TeachersWindow::ReadSchool() {
    week::WholeSchool school;
    const bool read = RunOrReport(this, [&] {
        school = week::ReadWholeSchool(ctx_.folder);
        lessonList_ = data::ReadLessonFile(ctx_.folder);
    });
    if (!read) return false;
    registry_ = std::move(school.registry);
    classes_ = std::move(school.classes);
    sheets_ = std::move(school.sheets);
    missing_ = std::move(school.missing);
    original_ = std::move(school.teachers).value_or(data::TeacherFile{});
    lessonMinutes_ = data::LessonMinutes(school.details);
    edited_ = original_;
    return true;
}

void TeachersWindow::BuildControls() {
    classesLabel_ = MakeLabel(this, QStringLiteral("classesLabel"), QStringLiteral("Классы"));
    classesLabel_->setGeometry(8, 8, 150, 17);
    classList_ = new QListWidget(this);
    classList_->setObjectName(QStringLiteral("classList"));
    classList_->setFont(SansSerif(8.25));
    classList_->setGeometry(8, 26, 150, 470);

    lessonsTitle_ = MakeLabel(this, QStringLiteral("lessonsTitle"), QString());
    lessonsTitle_->setGeometry(168, 8, 560, 17);
    // The table takes the window's whole height: a class's lessons at a glance.
    lessonTable_ = new QTableWidget(0, 4, this);
    lessonTable_->setObjectName(QStringLiteral("lessonTable"));
    lessonTable_->setFont(SansSerif(8.25));
    lessonTable_->setGeometry(168, 26, 560, 470);
    // Only the teacher pickers take the focus: Tab goes from picker to picker, and letters typed
    // never land on the table, which would move its current row to a lesson of that letter.
    lessonTable_->setFocusPolicy(Qt::NoFocus);
    lessonTable_->setTabKeyNavigation(false);
    lessonTable_->setHorizontalHeaderLabels({QStringLiteral("Урок"), QStringLiteral("Раз в неделю"),
                                             QStringLiteral("Учитель"),
                                             QStringLiteral("Второй учитель (группа)")});
    lessonTable_->verticalHeader()->hide();
    // Rows as high as the editor's pickers: eighteen lessons on show at once.
    lessonTable_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    lessonTable_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lessonTable_->setSelectionMode(QAbstractItemView::NoSelection);
    lessonTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lessonTable_->setColumnWidth(kLessonColumn, 170);
    lessonTable_->setColumnWidth(kTimesColumn, 84);
    lessonTable_->horizontalHeader()->setSectionResizeMode(kFirstTeacherColumn,
                                                           QHeaderView::Stretch);
    lessonTable_->horizontalHeader()->setSectionResizeMode(kSecondTeacherColumn,
                                                           QHeaderView::Stretch);

    weekGroup_ = MakeCaptionFrame(this, QStringLiteral("weekGroup"),
                                  QStringLiteral("Расписание учителя"), QRect(736, 20, 256, 476));
    teacherChooser_ = new QComboBox(weekGroup_);
    teacherChooser_->setObjectName(QStringLiteral("teacherChooser"));
    teacherChooser_->setFont(SansSerif(8.25));
    teacherChooser_->setGeometry(8, 22, 240, 21);
    newNameLabel_ =
        MakeLabel(weekGroup_, QStringLiteral("newNameLabel"), QStringLiteral("Новое имя:"));
    newNameLabel_->setGeometry(8, 50, 240, 17);
    newNameBox_ = MakeTextBox(weekGroup_, QStringLiteral("newNameBox"), QRect(8, 68, 240, 21));
    renameButton_ = MakeButton(weekGroup_, QStringLiteral("renameButton"),
                               QStringLiteral("Переименовать"), QRect(8, 94, 120, 25));
    printButton_ = MakeButton(weekGroup_, QStringLiteral("printButton"), QStringLiteral("Печать…"),
                              QRect(8, 126, 240, 25));
    previewButton_ =
        MakeButton(weekGroup_, QStringLiteral("previewButton"),
                   QStringLiteral("Предварительный просмотр…"), QRect(8, 154, 240, 25));
    pdfButton_ = MakeButton(weekGroup_, QStringLiteral("pdfButton"),
                            QStringLiteral("Сохранить в PDF…"), QRect(8, 182, 240, 25));
    // The frame's underlined caption font is not its buttons'.
    for (QPushButton* button : {renameButton_, printButton_, previewButton_, pdfButton_})
        button->setFont(SansSerif(8.25));
    teacherWeek_ = new QListWidget(weekGroup_);
    teacherWeek_->setObjectName(QStringLiteral("teacherWeek"));
    teacherWeek_->setFont(SansSerif(8.25));
    teacherWeek_->setSelectionMode(QAbstractItemView::NoSelection);
    teacherWeek_->setFocusPolicy(Qt::NoFocus);
    teacherWeek_->setGeometry(8, 214, 240, 254);

    keptLinesNote_ = MakeLabel(this, QStringLiteral("keptLinesNote"), QString());
    keptLinesNote_->setGeometry(8, 506, 650, 17);
    okButton_ = MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "),
                           QRect(840, 504, 72, 25));
    // A school that may only be read is shown, not changed.
    okButton_->setEnabled(!ctx_.readOnly);
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(920, 504, 72, 25));

    connect(classList_, &QListWidget::currentRowChanged, this, &TeachersWindow::ShowClass);
    connect(teacherChooser_, &QComboBox::currentIndexChanged, this,
            &TeachersWindow::ShowTeacherWeek);
    connect(renameButton_, &QPushButton::clicked, this, &TeachersWindow::RenameTeacher);
    connect(printButton_, &QPushButton::clicked, this,
            [this] { PrintTeachers(this, Weeks(), missing_, ChosenTeacher()); });
    connect(previewButton_, &QPushButton::clicked, this,
            [this] { PreviewTeachers(this, Weeks(), missing_, ChosenTeacher()); });
    connect(pdfButton_, &QPushButton::clicked, this,
            [this] { SaveTeachersPdf(this, ctx_.folder, Weeks(), missing_, ChosenTeacher()); });
    connect(okButton_, &QPushButton::clicked, this, &TeachersWindow::SaveAndClose);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);
}

ColoredElements TeachersWindow::coloredElements() const {
    auto* self = const_cast<TeachersWindow*>(this);
    return {{self, true, true},
            {weekGroup_, true, true},
            {classesLabel_, true, true, /*fill=*/false},
            {lessonsTitle_, true, true, /*fill=*/false},
            {newNameLabel_, true, true, /*fill=*/false},
            {keptLinesNote_, true, true, /*fill=*/false}};
}

std::vector<TeachersWindow::WeekLesson> TeachersWindow::LessonsOf(
    const week::ClassSheet& sheet) const {
    std::map<std::string, int> times;
    for (const week::SheetDay& day : sheet.days) {
        for (const week::SheetLesson& lesson : day.lessons) {
            if (!lesson.name.empty()) ++times[lesson.name];
        }
    }
    std::vector<WeekLesson> lessons;
    for (const auto& [name, count] : times) lessons.push_back({name, count});
    // The order the file is written in: the lesson list's, then the alphabet's.
    std::map<std::string, size_t> places;
    for (size_t i = 0; i < lessonList_.size(); ++i) places.emplace(lessonList_[i], i);
    auto place = [&](const std::string& name) {
        auto found = places.find(name);
        return found == places.end() ? lessonList_.size() : found->second;
    };
    const data::NameLess less = order_.Less();
    std::stable_sort(lessons.begin(), lessons.end(), [&](const WeekLesson& a, const WeekLesson& b) {
        const size_t placeA = place(a.name), placeB = place(b.name);
        if (placeA != placeB) return placeA < placeB;
        return placeA == lessonList_.size() && less(a.name, b.name);
    });
    return lessons;
}

data::LessonTeachers* TeachersWindow::Find(const std::string& className,
                                           const std::string& lesson) {
    for (data::LessonTeachers& entry : edited_.lessons) {
        if (entry.className == className && entry.lesson == lesson) return &entry;
    }
    return nullptr;
}

void TeachersWindow::ShowClass(int row) {
    // Names typed for the class shown before join the lists.
    RefreshNames();
    const QSignalBlocker blocker(lessonTable_);
    filling_ = true;
    lessonTable_->setRowCount(0);
    shownLessons_.clear();
    shownClass_.clear();
    if (row < 0 || row >= static_cast<int>(sheets_.size())) {
        lessonsTitle_->setText(QStringLiteral("В школе нет ни одного класса."));
        filling_ = false;
        return;
    }
    const week::ClassSheet& sheet = sheets_[static_cast<size_t>(row)];
    shownClass_ = sheet.className;
    if (!sheet.problem.empty()) {
        lessonsTitle_->setText(Shown(sheet.problem));
        filling_ = false;
        return;
    }
    shownLessons_ = LessonsOf(sheet);
    lessonsTitle_->setText(
        shownLessons_.empty()
            ? QStringLiteral("В неделе класса «%1» нет уроков.").arg(Shown(sheet.className))
            : QStringLiteral("Уроки класса «%1»").arg(Shown(sheet.className)));
    const QStringList names = [this] {
        QStringList list;
        for (const std::string& name : TeacherNames()) list.append(Text(name));
        return list;
    }();
    lessonTable_->setRowCount(static_cast<int>(shownLessons_.size()));
    QWidget* before = classList_;
    for (int r = 0; r < lessonTable_->rowCount(); ++r) {
        const WeekLesson& lesson = shownLessons_[static_cast<size_t>(r)];
        // The lesson and its count are read, not picked.
        auto* name = new QTableWidgetItem(Shown(lesson.name));
        name->setFlags(Qt::ItemIsEnabled);
        lessonTable_->setItem(r, kLessonColumn, name);
        auto* times = new QTableWidgetItem(QString::number(lesson.times));
        times->setFlags(Qt::ItemIsEnabled);
        times->setTextAlignment(Qt::AlignCenter);
        lessonTable_->setItem(r, kTimesColumn, times);
        const data::LessonTeachers* entry = Find(shownClass_, lesson.name);
        for (int slot = 0; slot < 2; ++slot) {
            QComboBox* picker = MakePicker(
                lessonTable_,
                slot == 0 ? QStringLiteral("firstTeacher") : QStringLiteral("secondTeacher"),
                QRect());
            AddEntries(picker, names);
            const auto s = static_cast<size_t>(slot);
            picker->setEditText(entry && s < entry->teachers.size() ? Text(entry->teachers[s])
                                                                    : QString());
            connect(picker, &QComboBox::editTextChanged, this, [this, r] { StoreRow(r); });
            picker->setProperty(kRowProperty, r);
            picker->setProperty(kSlotProperty, slot);
            picker->installEventFilter(this);
            lessonTable_->setCellWidget(r, kFirstTeacherColumn + slot, picker);
            // Row by row, the first teacher and then the second.
            setTabOrder(before, picker);
            before = picker;
        }
    }
    for (QWidget* next : TabOrderAfterTable()) {
        setTabOrder(before, next);
        before = next;
    }
    lessonTable_->scrollToTop();
    filling_ = false;
}

std::vector<QWidget*> TeachersWindow::TabOrderAfterTable() const {
    return {teacherChooser_, newNameBox_, renameButton_, printButton_,
            previewButton_,  pdfButton_,  okButton_,     cancelButton_};
}

QComboBox* TeachersWindow::PickerAt(int row, int slot) const {
    return qobject_cast<QComboBox*>(lessonTable_->cellWidget(row, kFirstTeacherColumn + slot));
}

void TeachersWindow::FocusPicker(int row, int slot) {
    QComboBox* picker = PickerAt(row, slot);
    if (!picker) return;
    // The table hides the pickers of rows out of view, and a hidden one takes no focus.
    lessonTable_->scrollTo(lessonTable_->model()->index(row, kFirstTeacherColumn + slot));
    picker->show();
    picker->setFocus(Qt::TabFocusReason);
}

bool TeachersWindow::eventFilter(QObject* watched, QEvent* event) {
    const QVariant row = watched->property(kRowProperty);
    if (row.isValid() && event->type() == QEvent::FocusIn) {
        lessonTable_->scrollTo(lessonTable_->model()->index(row.toInt(), kFirstTeacherColumn));
    }
    // Tab from picker to picker, row by row, rows out of view included; past the last one (or
    // before the first) the focus leaves the table.
    if (row.isValid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        const bool forward = key->key() == Qt::Key_Tab && !back;
        if ((forward || back) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int slot = watched->property(kSlotProperty).toInt();
            const int place = row.toInt() * 2 + slot + (forward ? 1 : -1);
            if (place >= 0 && place < lessonTable_->rowCount() * 2) {
                FocusPicker(place / 2, place % 2);
            } else if (forward) {
                teacherChooser_->setFocus(Qt::TabFocusReason);
            } else {
                classList_->setFocus(Qt::BacktabFocusReason);
            }
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void TeachersWindow::ShowClassNamed(const std::string& className) {
    const auto found = std::find(classes_.begin(), classes_.end(), className);
    if (found != classes_.end())
        classList_->setCurrentRow(static_cast<int>(found - classes_.begin()));
}

void TeachersWindow::StoreRow(int row) {
    if (filling_ || row < 0 || row >= static_cast<int>(shownLessons_.size())) return;
    const std::string& lesson = shownLessons_[static_cast<size_t>(row)].name;
    std::vector<std::string> teachers;
    for (int column : {kFirstTeacherColumn, kSecondTeacherColumn}) {
        const auto* picker = static_cast<const QComboBox*>(lessonTable_->cellWidget(row, column));
        std::string name = Typed(picker);
        if (!name.empty() && std::find(teachers.begin(), teachers.end(), name) == teachers.end()) {
            teachers.push_back(std::move(name));
        }
    }
    if (data::LessonTeachers* entry = Find(shownClass_, lesson)) {
        entry->teachers = std::move(teachers);
    } else if (!teachers.empty()) {
        edited_.lessons.push_back({shownClass_, lesson, std::move(teachers)});
    }
    // A name typed a moment ago can be chosen for its week at once.
    RefreshNames();
    ShowTeacherWeek();
}

std::vector<std::string> TeachersWindow::TeacherNames() const {
    std::vector<std::string> names = week::TeacherTable(edited_).NamesOf(classes_);
    const data::NameLess less = order_.Less();
    std::stable_sort(names.begin(), names.end(), less);
    return names;
}

void TeachersWindow::RefreshNames() {
    const QSignalBlocker blocker(teacherChooser_);
    const QString chosen = teacherChooser_->currentData().toString();
    teacherChooser_->clear();
    for (const std::string& name : TeacherNames())
        teacherChooser_->addItem(Shown(name), Text(name));
    const int again = teacherChooser_->findData(chosen);
    teacherChooser_->setCurrentIndex(again >= 0 ? again : teacherChooser_->count() > 0 ? 0 : -1);
}

std::vector<week::TeacherWeek> TeachersWindow::Weeks() const {
    return week::TeacherWeeks(sheets_, edited_, order_.Less());
}

std::string TeachersWindow::ChosenTeacher() const {
    return teacherChooser_->currentData().toString().toStdString();
}

void TeachersWindow::ShowTeacherWeek() {
    teacherWeek_->clear();
    if (teacherChooser_->count() == 0) {
        teacherWeek_->addItem(QStringLiteral("В школе ещё нет учителей."));
        return;
    }
    const std::string teacher = ChosenTeacher();
    // The teacher's own lessons that meet another of them: marked, with what meets what.
    std::vector<week::Collision> collisions;
    for (week::Collision& collision :
         week::CheckTeachers(sheets_, edited_, lessonMinutes_).collisions) {
        if (collision.teacher == teacher) collisions.push_back(std::move(collision));
    }
    auto collisionOf = [&](const week::BookedLesson& lesson) -> const week::Collision* {
        for (const week::Collision& collision : collisions) {
            if (collision.first == lesson || collision.second == lesson) return &collision;
        }
        return nullptr;
    };
    for (const week::TeacherWeek& week : Weeks()) {
        if (week.teacher != teacher) continue;
        for (int day = 1; day <= data::kDays; ++day) {
            auto* caption = new QListWidgetItem(Text(data::DayName(day)), teacherWeek_);
            QFont bold = teacherWeek_->font();
            bold.setBold(true);
            caption->setFont(bold);
            const auto& lines = week.days[static_cast<size_t>(day - 1)];
            if (lines.empty()) teacherWeek_->addItem(QStringLiteral("    нет уроков"));
            for (const week::TeacherWeekLine& line : lines) {
                const week::Collision* collision = collisionOf(line.lesson);
                auto* item = new QListWidgetItem(
                    QStringLiteral("    ") + Shown(line.text) +
                        (collision ? QStringLiteral(" — в двух местах") : QString()),
                    teacherWeek_);
                if (collision) {
                    item->setBackground(OverviewModel::kProblemTint);
                    item->setToolTip(Shown(week::CollisionText(*collision), 240));
                }
            }
        }
        return;
    }
    teacherWeek_->addItem(QStringLiteral("У учителя нет уроков в неделях классов."));
}

void TeachersWindow::RenameTeacher() {
    const std::string from = teacherChooser_->currentData().toString().toStdString();
    const QString typed = newNameBox_->text().trimmed();
    if (from.empty()) return;
    if (typed.isEmpty()) {
        ShowError(this, QStringLiteral("Введите новое имя учителя."));
        return;
    }
    if (!CheckStorable(this, typed, data::ValueKind::Field,
                       QStringLiteral("Учитель не переименован."))) {
        return;
    }
    const std::string to = typed.toStdString();
    // Every lesson of the file, of any class, so the name is the same everywhere.
    for (data::LessonTeachers& entry : edited_.lessons) {
        std::vector<std::string> renamed;
        for (const std::string& name : entry.teachers) {
            const std::string& now = name == from ? to : name;
            if (std::find(renamed.begin(), renamed.end(), now) == renamed.end()) {
                renamed.push_back(now);
            }
        }
        entry.teachers = std::move(renamed);
    }
    // The rooms file follows the new name when the teachers are saved.
    renamed_.push_back({from, to});
    newNameBox_->clear();
    teacherChooser_->setItemData(teacherChooser_->currentIndex(), Text(to));
    RefreshNames();
    ShowClass(classList_->currentRow());
    ShowTeacherWeek();
}

bool TeachersWindow::MayBookTeachersTwice() {
    // Only what this save brings: a collision the school had before is not asked about again.
    const std::vector<week::Collision> before =
        week::CheckTeachers(sheets_, original_, lessonMinutes_).collisions;
    std::vector<week::Collision> brought;
    std::vector<std::string> classes;
    for (week::Collision& collision :
         week::CheckTeachers(sheets_, edited_, lessonMinutes_).collisions) {
        if (std::find(before.begin(), before.end(), collision) != before.end()) continue;
        for (const std::string* name : {&collision.first.className, &collision.second.className}) {
            if (std::find(classes.begin(), classes.end(), *name) == classes.end())
                classes.push_back(*name);
        }
        brought.push_back(std::move(collision));
    }
    return MaySaveTwiceBooked(this, classes, brought);
}

bool TeachersWindow::Changed() const { return Effective(edited_) != Effective(original_); }

void TeachersWindow::SaveAndClose() {
    if (Changed()) {
        for (const data::LessonTeachers& entry : edited_.lessons) {
            for (const std::string& name : entry.teachers) {
                if (!CheckStorable(this, Text(name), data::ValueKind::Field,
                                   QStringLiteral("Учителя не сохранены."))) {
                    return;
                }
            }
        }
        if (!MayBookTeachersTwice()) return;
        const data::TeacherFileOrder order{registry_, lessonList_, order_.Less()};
        const bool written = RunChange(
            this, [&] { return data::SaveTeachers(ctx_.folder, edited_, order, renamed_); });
        if (!written) return;
    }
    saved_ = true;
    close();
}

void TeachersWindow::closeEvent(QCloseEvent* event) {
    if (loaded_ && !saved_ && Changed() &&
        !AskYesNo(this, QStringLiteral("Изменения учителей не сохранены. Закрыть окно?"))) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

}  // namespace ui
