#include "ui/windows/rooms_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <set>
#include <unordered_set>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/text_values.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/shown_text.h"
#include "ui/support/widgets.h"
#include "week/whole_school.h"

namespace ui {
namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 560;
constexpr int kNameColumn = 0;
constexpr int kRoomColumn = 1;
// The lessons' table: the class, the lesson and its room.
constexpr int kLessonClassColumn = 0;
constexpr int kLessonColumn = 1;
constexpr int kLessonRoomColumn = 2;

// A typed text as it is kept: spaces at either end are slips of typing.
std::string Typed(const QTableWidgetItem* item) {
    return item ? item->text().trimmed().toStdString() : std::string();
}

QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidget* MakeTable(QWidget* parent, const QString& name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setFont(SansSerif(8.25));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A bold line of a list: a day, a room.
void AddCaption(QListWidget* list, const QString& text) {
    auto* caption = new QListWidgetItem(text, list);
    QFont bold = list->font();
    bold.setBold(true);
    caption->setFont(bold);
}

}  // namespace

RoomsWindow::RoomsWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("roomsWindow"), QStringLiteral("Кабинеты"), Kind::Window, parent),
      ctx_(context) {
    setFixedSize(kWidth, kHeight);
    BuildControls();
    loaded_ = ReadSchool();
    if (!loaded_) return;
    FillTables();
    if (original_.keptLines.empty()) {
        keptLinesNote_->hide();
    } else {
        keptLinesNote_->setText(
            QStringLiteral("Строк файла «%1», которые не удалось прочитать: %2. Они останутся в "
                           "конце файла как есть.")
                .arg(QString::fromLatin1(data::kRoomFile))
                .arg(original_.keptLines.size()));
    }
    Refresh();
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

bool RoomsWindow::ReadSchool() {
    week::WholeSchool school;
    const bool read = RunOrReport(this, [&] {
        school = week::ReadWholeSchool(ctx_.folder);
        lessonList_ = data::ReadLessonFile(ctx_.folder);
    });
    if (!read) return false;
    registry_ = std::move(school.registry);
    classes_ = std::move(school.classes);
    bells_ = school.bells;
    sheets_ = std::move(school.sheets);
    missing_ = std::move(school.missing);
    teacherFile_ = std::move(school.teachers);
    const std::optional<data::RoomFile> rooms = std::move(school.rooms);
    if (teacherFile_) {
        teachers_ = week::TeacherTable(*teacherFile_).NamesOf(classes_);
        std::stable_sort(teachers_.begin(), teachers_.end(), order_.Less());
    }
    original_ = rooms.value_or(data::RoomFile{});
    return true;
}

void RoomsWindow::BuildControls() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("roomTabs"));
    tabs_->setFont(SansSerif(8.25));
    tabs_->setGeometry(8, 8, 824, 500);

    classTable_ = MakeTable(tabs_, QStringLiteral("classRoomTable"),
                            {QStringLiteral("Класс"), QStringLiteral("Кабинет класса")});
    classTable_->setColumnWidth(kNameColumn, 300);
    tabs_->addTab(classTable_, QStringLiteral("Классы"));

    teacherTable_ = MakeTable(tabs_, QStringLiteral("teacherRoomTable"),
                              {QStringLiteral("Учитель"), QStringLiteral("Кабинет учителя")});
    teacherTable_->setColumnWidth(kNameColumn, 300);
    tabs_->addTab(teacherTable_, QStringLiteral("Учителя"));

    auto* lessonsPage = new QWidget(tabs_);
    lessonsPage->setObjectName(QStringLiteral("lessonsPage"));
    lessonTable_ =
        MakeTable(lessonsPage, QStringLiteral("lessonRoomTable"),
                  {QStringLiteral("Класс"), QStringLiteral("Урок"), QStringLiteral("Кабинет")});
    lessonTable_->setGeometry(4, 4, 810, 430);
    lessonTable_->setColumnWidth(kLessonClassColumn, 150);
    lessonTable_->setColumnWidth(kLessonColumn, 300);
    addLessonButton_ = MakeButton(lessonsPage, QStringLiteral("addLessonButton"),
                                  QStringLiteral("Добавить урок"), QRect(4, 440, 150, 25));
    removeLessonButton_ = MakeButton(lessonsPage, QStringLiteral("removeLessonButton"),
                                     QStringLiteral("Удалить урок"), QRect(162, 440, 150, 25));
    tabs_->addTab(lessonsPage, QStringLiteral("Уроки в других кабинетах"));

    auto* sharedPage = new QWidget(tabs_);
    sharedPage->setObjectName(QStringLiteral("sharedPage"));
    sharedNote_ = MakeLabel(sharedPage, QStringLiteral("sharedNote"),
                            QStringLiteral("В общем кабинете могут быть несколько классов сразу "
                                           "(спортзал, актовый зал)."));
    sharedNote_->setGeometry(4, 4, 800, 17);
    sharedList_ = new QListWidget(sharedPage);
    sharedList_->setObjectName(QStringLiteral("sharedRoomList"));
    sharedList_->setFont(SansSerif(8.25));
    sharedList_->setGeometry(4, 26, 300, 400);
    sharedBox_ = MakeTextBox(sharedPage, QStringLiteral("sharedRoomBox"), QRect(312, 26, 240, 21));
    addSharedButton_ = MakeButton(sharedPage, QStringLiteral("addSharedButton"),
                                  QStringLiteral("Добавить"), QRect(312, 54, 116, 25));
    removeSharedButton_ = MakeButton(sharedPage, QStringLiteral("removeSharedButton"),
                                     QStringLiteral("Удалить"), QRect(436, 54, 116, 25));
    tabs_->addTab(sharedPage, QStringLiteral("Общие кабинеты"));

    auto* freePage = new QWidget(tabs_);
    freePage->setObjectName(QStringLiteral("freePage"));
    freeLabel_ = MakeLabel(freePage, QStringLiteral("freeLabel"),
                           QStringLiteral("Свободные кабинеты: день, смена и урок"));
    freeLabel_->setGeometry(4, 4, 400, 17);
    freeDay_ = MakePicker(freePage, QStringLiteral("freeDayPicker"), QRect(4, 24, 160, 21));
    for (int day = 1; day <= data::kDays; ++day) freeDay_->addItem(Text(data::DayName(day)));
    freeShift_ = MakePicker(freePage, QStringLiteral("freeShiftPicker"), QRect(172, 24, 160, 21));
    for (int shift = 1; shift <= data::kShifts; ++shift)
        freeShift_->addItem(Text(data::ShiftName(shift)));
    freeLesson_ = MakePicker(freePage, QStringLiteral("freeLessonPicker"), QRect(340, 24, 160, 21));
    for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson)
        freeLesson_->addItem(QStringLiteral("%1-й урок").arg(lesson));
    freeList_ = new QListWidget(freePage);
    freeList_->setObjectName(QStringLiteral("freeRoomList"));
    freeList_->setFont(SansSerif(8.25));
    freeList_->setSelectionMode(QAbstractItemView::NoSelection);
    freeList_->setGeometry(4, 52, 810, 412);
    tabs_->addTab(freePage, QStringLiteral("Свободные кабинеты"));

    auto* weekPage = new QWidget(tabs_);
    weekPage->setObjectName(QStringLiteral("weekPage"));
    roomChooser_ = MakePicker(weekPage, QStringLiteral("roomChooser"), QRect(4, 4, 240, 21));
    printButton_ = MakeButton(weekPage, QStringLiteral("printButton"), QStringLiteral("Печать…"),
                              QRect(4, 34, 240, 25));
    previewButton_ = MakeButton(weekPage, QStringLiteral("previewButton"),
                                QStringLiteral("Предварительный просмотр…"), QRect(4, 62, 240, 25));
    pdfButton_ = MakeButton(weekPage, QStringLiteral("pdfButton"),
                            QStringLiteral("Сохранить в PDF…"), QRect(4, 90, 240, 25));
    roomWeek_ = new QListWidget(weekPage);
    roomWeek_->setObjectName(QStringLiteral("roomWeek"));
    roomWeek_->setFont(SansSerif(8.25));
    roomWeek_->setSelectionMode(QAbstractItemView::NoSelection);
    roomWeek_->setGeometry(252, 4, 562, 460);
    tabs_->addTab(weekPage, QStringLiteral("Расписание кабинета"));

    keptLinesNote_ = MakeLabel(this, QStringLiteral("keptLinesNote"), QString());
    keptLinesNote_->setGeometry(8, 518, 650, 34);
    keptLinesNote_->setWordWrap(true);
    okButton_ = MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "),
                           QRect(680, 524, 72, 25));
    // A school that may only be read is shown, not changed.
    okButton_->setEnabled(!ctx_.readOnly);
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(760, 524, 72, 25));

    for (QTableWidget* table : {classTable_, teacherTable_, lessonTable_})
        connect(table, &QTableWidget::itemChanged, this, &RoomsWindow::Refresh);
    connect(addLessonButton_, &QPushButton::clicked, this, [this] {
        AddLessonRow({});
        lessonTable_->setCurrentCell(lessonTable_->rowCount() - 1, kLessonClassColumn);
        lessonTable_->editItem(lessonTable_->currentItem());
    });
    connect(removeLessonButton_, &QPushButton::clicked, this, [this] {
        const int row = lessonTable_->currentRow();
        if (row < 0) return;
        lessonTable_->removeRow(row);
        Refresh();
    });
    connect(addSharedButton_, &QPushButton::clicked, this, [this] {
        const QString typed = sharedBox_->text().trimmed();
        if (typed.isEmpty()) return;
        if (!data::IsRoomName(typed.toStdString())) {
            ShowError(this, QStringLiteral("Название кабинета «%1» нельзя сохранить: в нём не "
                                           "может быть управляющих символов, а в названии с "
                                           "запятой — кавычек.")
                                .arg(Shown(typed.toStdString())));
            return;
        }
        if (sharedList_->findItems(typed, Qt::MatchExactly).isEmpty()) sharedList_->addItem(typed);
        sharedBox_->clear();
        Refresh();
    });
    connect(removeSharedButton_, &QPushButton::clicked, this, [this] {
        delete sharedList_->currentItem();
        Refresh();
    });
    for (QComboBox* picker : {freeDay_, freeShift_, freeLesson_})
        connect(picker, &QComboBox::currentIndexChanged, this, &RoomsWindow::ShowFreeRooms);
    connect(roomChooser_, &QComboBox::currentIndexChanged, this, &RoomsWindow::ShowRoomWeek);
    connect(printButton_, &QPushButton::clicked, this,
            [this] { PrintRooms(this, Weeks(), missing_, ChosenRoom()); });
    connect(previewButton_, &QPushButton::clicked, this,
            [this] { PreviewRooms(this, Weeks(), missing_, ChosenRoom()); });
    connect(pdfButton_, &QPushButton::clicked, this,
            [this] { SaveRoomsPdf(this, ctx_.folder, Weeks(), missing_, ChosenRoom()); });
    connect(okButton_, &QPushButton::clicked, this, &RoomsWindow::SaveAndClose);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);
}

void RoomsWindow::ShowClassNamed(const std::string& className) {
    tabs_->setCurrentWidget(classTable_);
    const auto found = std::find(classRows_.begin(), classRows_.end(), className);
    if (found == classRows_.end()) return;
    classTable_->setCurrentCell(static_cast<int>(found - classRows_.begin()), kRoomColumn);
    classTable_->scrollToItem(classTable_->currentItem());
}

ColoredElements RoomsWindow::coloredElements() const {
    auto* self = const_cast<RoomsWindow*>(this);
    ColoredElements elements = {{self, true, true}};
    for (int i = 0; i < tabs_->count(); ++i) {
        QWidget* page = tabs_->widget(i);
        // The tables are drawn in the system's colours, as the lists are; the pages around them
        // take the window's.
        if (qobject_cast<QTableWidget*>(page) == nullptr) elements.push_back({page, true, true});
    }
    for (QLabel* label : {sharedNote_, freeLabel_, keptLinesNote_})
        elements.push_back({label, true, true, /*fill=*/false});
    return elements;
}

void RoomsWindow::FillTables() {
    const QSignalBlocker classes(classTable_), teachers(teacherTable_), lessons(lessonTable_);
    const std::unordered_set<std::string> school(classes_.begin(), classes_.end());
    const std::unordered_set<std::string> known(teachers_.begin(), teachers_.end());

    // Every class of the school, then the classes the file names that are no longer in it.
    classRows_ = classes_;
    for (const data::ClassRoom& line : original_.classRooms) {
        if (!school.contains(line.className)) classRows_.push_back(line.className);
    }
    classTable_->setRowCount(static_cast<int>(classRows_.size()));
    for (int r = 0; r < classTable_->rowCount(); ++r) {
        const std::string& name = classRows_[static_cast<size_t>(r)];
        auto* item = ReadOnly(school.contains(name)
                                  ? Shown(name)
                                  : QStringLiteral("%1 (нет в списке классов)").arg(Shown(name)));
        if (!school.contains(name)) item->setForeground(Qt::darkRed);
        classTable_->setItem(r, kNameColumn, item);
        QString room;
        for (const data::ClassRoom& line : original_.classRooms) {
            if (line.className == name) room = Text(line.room);
        }
        classTable_->setItem(r, kRoomColumn, new QTableWidgetItem(room));
    }

    teacherRows_ = teachers_;
    for (const data::TeacherRoom& line : original_.teacherRooms) {
        if (!known.contains(line.teacher)) teacherRows_.push_back(line.teacher);
    }
    teacherTable_->setRowCount(static_cast<int>(teacherRows_.size()));
    for (int r = 0; r < teacherTable_->rowCount(); ++r) {
        const std::string& name = teacherRows_[static_cast<size_t>(r)];
        auto* item = ReadOnly(known.contains(name)
                                  ? Shown(name)
                                  : QStringLiteral("%1 (нет среди учителей)").arg(Shown(name)));
        if (!known.contains(name)) item->setForeground(Qt::darkRed);
        teacherTable_->setItem(r, kNameColumn, item);
        QString room;
        for (const data::TeacherRoom& line : original_.teacherRooms) {
            if (line.teacher == name) room = Text(line.room);
        }
        teacherTable_->setItem(r, kRoomColumn, new QTableWidgetItem(room));
    }

    lessonTable_->setRowCount(0);
    for (const data::LessonRoom& line : original_.lessonRooms) AddLessonRow(line);
    for (const std::string& room : original_.sharedRooms) sharedList_->addItem(Text(room));
}

void RoomsWindow::AddLessonRow(const data::LessonRoom& line) {
    const QSignalBlocker blocker(lessonTable_);
    const int row = lessonTable_->rowCount();
    lessonTable_->insertRow(row);
    auto* classItem = new QTableWidgetItem(Text(line.className));
    if (!line.className.empty() &&
        std::find(classes_.begin(), classes_.end(), line.className) == classes_.end()) {
        classItem->setForeground(Qt::darkRed);
        classItem->setToolTip(QStringLiteral("Этого класса нет в списке классов."));
    }
    lessonTable_->setItem(row, kLessonClassColumn, classItem);
    lessonTable_->setItem(row, kLessonColumn, new QTableWidgetItem(Text(line.lesson)));
    lessonTable_->setItem(row, kLessonRoomColumn, new QTableWidgetItem(Text(line.room)));
}

data::RoomFile RoomsWindow::Edited() const {
    data::RoomFile file;
    for (int r = 0; r < classTable_->rowCount(); ++r) {
        std::string room = Typed(classTable_->item(r, kRoomColumn));
        if (!room.empty()) file.classRooms.push_back({classRows_[static_cast<size_t>(r)], room});
    }
    for (int r = 0; r < teacherTable_->rowCount(); ++r) {
        std::string room = Typed(teacherTable_->item(r, kRoomColumn));
        if (!room.empty())
            file.teacherRooms.push_back({teacherRows_[static_cast<size_t>(r)], room});
    }
    std::set<std::pair<std::string, std::string>> seen;
    for (int r = 0; r < lessonTable_->rowCount(); ++r) {
        data::LessonRoom line{Typed(lessonTable_->item(r, kLessonClassColumn)),
                              Typed(lessonTable_->item(r, kLessonColumn)),
                              Typed(lessonTable_->item(r, kLessonRoomColumn))};
        if (line.className.empty() || line.lesson.empty() || line.room.empty()) continue;
        if (!seen.insert({line.className, line.lesson}).second) continue;
        file.lessonRooms.push_back(std::move(line));
    }
    for (int i = 0; i < sharedList_->count(); ++i)
        file.sharedRooms.push_back(sharedList_->item(i)->text().toStdString());
    file.keptLines = original_.keptLines;
    return file;
}

data::RoomFileOrder RoomsWindow::Order() const {
    return data::RoomFileOrder{registry_, lessonList_, order_.Less()};
}

std::vector<week::RoomWeek> RoomsWindow::Weeks() const {
    std::vector<week::ClassSheet> sheets = sheets_;
    const data::RoomFile rooms = Edited();
    const data::TeacherFile* teachers = teacherFile_ ? &*teacherFile_ : nullptr;
    week::PutRooms(sheets, rooms, teachers);
    return week::RoomWeeks(sheets, rooms, teachers, order_.Less());
}

std::string RoomsWindow::ChosenRoom() const {
    return roomChooser_->currentData().toString().toStdString();
}

void RoomsWindow::Refresh() {
    {
        const QSignalBlocker blocker(roomChooser_);
        const QString chosen = roomChooser_->currentData().toString();
        roomChooser_->clear();
        for (const week::RoomWeek& week : Weeks())
            roomChooser_->addItem(Shown(week.heading), Text(week.room));
        const int again = roomChooser_->findData(chosen);
        roomChooser_->setCurrentIndex(again >= 0 ? again : roomChooser_->count() > 0 ? 0 : -1);
    }
    ShowFreeRooms();
    ShowRoomWeek();
}

void RoomsWindow::ShowFreeRooms() {
    freeList_->clear();
    const std::vector<week::RoomWeek> weeks = Weeks();
    if (weeks.empty()) {
        freeList_->addItem(QStringLiteral("В школе ещё нет кабинетов."));
        return;
    }
    const int day = freeDay_->currentIndex() + 1;
    const int shift = freeShift_->currentIndex() + 1;
    const int lesson = freeLesson_->currentIndex() + 1;
    const std::vector<week::FreeRoom> free = week::FreeRooms(weeks, bells_, day, shift, lesson);
    if (free.empty()) {
        freeList_->addItem(QStringLiteral("Свободных кабинетов нет."));
        return;
    }
    for (const week::FreeRoom& room : free) {
        AddCaption(freeList_, Shown(week::RoomTitle(room.room)));
        if (room.lessons.empty()) freeList_->addItem(QStringLiteral("    уроков в этот день нет"));
        for (const week::TeacherWeekLine& line : room.lessons)
            freeList_->addItem(QStringLiteral("    ") + Shown(line.text));
    }
}

void RoomsWindow::ShowRoomWeek() {
    roomWeek_->clear();
    const std::string room = ChosenRoom();
    if (room.empty()) {
        roomWeek_->addItem(QStringLiteral("В школе ещё нет кабинетов."));
        return;
    }
    for (const week::RoomWeek& week : Weeks()) {
        if (week.room != room) continue;
        for (int day = 1; day <= data::kDays; ++day) {
            AddCaption(roomWeek_, Text(data::DayName(day)));
            const auto& lines = week.days[static_cast<size_t>(day - 1)];
            if (lines.empty()) roomWeek_->addItem(QStringLiteral("    нет уроков"));
            for (const week::TeacherWeekLine& line : lines)
                roomWeek_->addItem(QStringLiteral("    ") + Shown(line.text));
        }
        return;
    }
}

bool RoomsWindow::CheckTyped() {
    auto refuse = [this](const QString& text) {
        ShowError(this, text + QStringLiteral(" Кабинеты не сохранены."));
        return false;
    };
    std::set<std::pair<std::string, std::string>> seen;
    for (int r = 0; r < lessonTable_->rowCount(); ++r) {
        const std::string className = Typed(lessonTable_->item(r, kLessonClassColumn));
        const std::string lesson = Typed(lessonTable_->item(r, kLessonColumn));
        const std::string room = Typed(lessonTable_->item(r, kLessonRoomColumn));
        if (className.empty() && lesson.empty() && room.empty()) continue;
        if (className.empty() || lesson.empty() || room.empty())
            return refuse(
                QStringLiteral("В строке %1 уроков укажите класс, урок и кабинет.").arg(r + 1));
        if (!seen.insert({className, lesson}).second)
            return refuse(QStringLiteral("Урок «%1» класса «%2» указан дважды.")
                              .arg(Shown(lesson), Shown(className)));
    }
    const data::RoomFile edited = Edited();
    std::vector<std::string> rooms;
    for (const auto& line : edited.classRooms) rooms.push_back(line.room);
    for (const auto& line : edited.teacherRooms) rooms.push_back(line.room);
    for (const auto& line : edited.lessonRooms) {
        rooms.push_back(line.room);
        for (const std::string& name : {line.className, line.lesson}) {
            if (!CheckStorable(this, Text(name), data::ValueKind::Field,
                               QStringLiteral("Кабинеты не сохранены.")))
                return false;
        }
    }
    for (const std::string& room : rooms) {
        if (!CheckStorable(this, Text(room), data::ValueKind::Field,
                           QStringLiteral("Кабинеты не сохранены.")))
            return false;
        if (!data::IsRoomName(room))
            return refuse(QStringLiteral("Название кабинета «%1» не подходит: в нём не может быть "
                                         "управляющих символов.")
                              .arg(Shown(room)));
    }
    return true;
}

bool RoomsWindow::Changed() const {
    try {
        return data::RoomFileBytes(Edited(), Order()) != data::RoomFileBytes(original_, Order());
    } catch (const data::UnstorableValue&) {
        return true;  // what cannot be written is surely not what the file holds
    }
}

void RoomsWindow::SaveAndClose() {
    if (Changed()) {
        if (!CheckTyped()) return;
        const data::RoomFile edited = Edited();
        const data::RoomFileOrder order = Order();
        if (!RunChange(this, [&] { return data::SaveRooms(ctx_.folder, edited, order); })) return;
    }
    saved_ = true;
    close();
}

void RoomsWindow::closeEvent(QCloseEvent* event) {
    if (loaded_ && !saved_ && Changed() &&
        !AskYesNo(this, QStringLiteral("Изменения кабинетов не сохранены. Закрыть окно?"))) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

}  // namespace ui
