#include "ui/windows/substitutions_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/file_error.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/school_details.h"
#include "data/school_files.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/shown_text.h"
#include "ui/support/widgets.h"
#include "week/class_sheet.h"

namespace ui {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 600;

enum Column { kTime, kClass, kLesson, kAbsent, kSubstitute, kNote, kColumns };

// The rows' colours: a lesson taken, cancelled, still without a choice, and a line that no
// longer fits the school.
const QColor kTaken(0xD8, 0xF0, 0xD8);
const QColor kCancelled(0xE4, 0xE4, 0xE4);
const QColor kUndecided(0xFF, 0xF0, 0xB8);
const QColor kWrong(0xF8, 0xD0, 0xD0);

// The reasons offered; any other can be typed.
const QStringList kReasons = {QStringLiteral("болезнь"), QStringLiteral("курсы"),
                              QStringLiteral("командировка"), QStringLiteral("отпуск"),
                              QStringLiteral("по семейным обстоятельствам")};

data::Date DateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

QString Typed(const QComboBox* picker) { return picker->currentText().trimmed(); }

// «Петров С. С. — ведёт этот урок; уроков в этот день: 2; окно»
QString SuggestionText(const week::Suggestion& suggestion) {
    QString text = Shown(suggestion.teacher);
    switch (suggestion.rank) {
        case week::Suggestion::Rank::SameLesson:
            text += QStringLiteral(" — ведёт этот урок");
            break;
        case week::Suggestion::Rank::SameClass:
            text += QStringLiteral(" — ведёт уроки в этом классе");
            break;
        case week::Suggestion::Rank::Other:
            break;
    }
    text += QStringLiteral("; уроков в этот день: %1").arg(suggestion.lessonsThatDay);
    if (suggestion.inGap) text += QStringLiteral("; окно");
    return text;
}

}  // namespace

SubstitutionsWindow::SubstitutionsWindow(AppContext& context, QDate date, QWidget* parent)
    : ChildWindow(QStringLiteral("substitutionsWindow"), QStringLiteral("Замены"), Kind::Window,
                  parent),
      ctx_(context) {
    setFixedSize(kWidth, kHeight);
    BuildControls();
    loaded_ = ReadSchool();
    if (!loaded_) return;
    if (original_.keptLines.empty()) {
        keptLinesNote_->hide();
    } else {
        keptLinesNote_->setText(
            QStringLiteral("Строк файла «%1», которые не удалось прочитать: %2. Они останутся в "
                           "конце файла как есть.")
                .arg(QString::fromLatin1(data::kSubstitutionFile))
                .arg(original_.keptLines.size()));
    }
    {
        const QSignalBlocker blocker(dateEdit_);
        dateEdit_->setDate(date.isValid() ? date : QDate::currentDate());
    }
    ShowDate();
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

bool SubstitutionsWindow::ReadSchool() {
    const data::SchoolFolder& folder = ctx_.folder;
    return RunOrReport(this, [&] {
        // The lesson list only offers the lessons given instead: a school without one offers
        // none.
        try {
            lessonList_ = data::ReadLessonFile(folder);
        } catch (const data::FileError& error) {
            if (error.operation() != data::FileOperation::Open ||
                error.failure() != data::FileFailure::NotFound)
                throw;
        }
        // The whole school read once: each date picked is laid out from it.
        school_ = week::ReadWholeSchool(folder);
        original_ = school_.substitutions;
        lessonMinutes_ = data::LessonMinutes(school_.details);
        edited_ = original_;
    });
}

void SubstitutionsWindow::BuildControls() {
    const QFont font = SansSerif(8.25);
    dateLabel_ = MakeLabel(this, QStringLiteral("dateLabel"), QStringLiteral("Дата:"));
    dateLabel_->setGeometry(8, 11, 44, 17);
    dateEdit_ = new QDateEdit(this);
    dateEdit_->setObjectName(QStringLiteral("dateEdit"));
    dateEdit_->setFont(font);
    dateEdit_->setCalendarPopup(true);
    dateEdit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdit_->setGeometry(56, 8, 120, 23);
    dayNote_ = MakeLabel(this, QStringLiteral("dayNote"), QString());
    dayNote_->setGeometry(188, 11, 760, 17);

    absentGroup_ = MakeCaptionFrame(this, QStringLiteral("absentGroup"),
                                    QStringLiteral("Отсутствуют"), QRect(8, 38, 300, 262));
    absentTable_ = new QTableWidget(0, 2, absentGroup_);
    absentTable_->setObjectName(QStringLiteral("absentTable"));
    absentTable_->setFont(font);
    absentTable_->setGeometry(8, 20, 284, 128);
    absentTable_->setHorizontalHeaderLabels({QStringLiteral("Учитель"), QStringLiteral("Причина")});
    absentTable_->verticalHeader()->hide();
    absentTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    absentTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    absentTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    absentTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    absentTable_->setColumnWidth(1, 110);
    teacherLabel_ =
        MakeLabel(absentGroup_, QStringLiteral("teacherLabel"), QStringLiteral("Учитель:"));
    teacherLabel_->setGeometry(8, 159, 70, 17);
    absentPicker_ =
        MakePicker(absentGroup_, QStringLiteral("absentPicker"), QRect(80, 156, 212, 21));
    reasonLabel_ =
        MakeLabel(absentGroup_, QStringLiteral("reasonLabel"), QStringLiteral("Причина:"));
    reasonLabel_->setGeometry(8, 185, 70, 17);
    reasonPicker_ =
        MakePicker(absentGroup_, QStringLiteral("reasonPicker"), QRect(80, 182, 212, 21));
    AddEntries(reasonPicker_, kReasons);
    reasonPicker_->setEditText(kReasons.front());
    addAbsentButton_ = MakeButton(absentGroup_, QStringLiteral("addAbsentButton"),
                                  QStringLiteral("Добавить"), QRect(8, 214, 136, 25));
    removeAbsentButton_ = MakeButton(absentGroup_, QStringLiteral("removeAbsentButton"),
                                     QStringLiteral("Убрать"), QRect(156, 214, 136, 25));
    for (QPushButton* button : {addAbsentButton_, removeAbsentButton_}) button->setFont(font);

    lessonsLabel_ =
        MakeLabel(this, QStringLiteral("lessonsLabel"), QStringLiteral("Уроки отсутствующих"));
    lessonsLabel_->setGeometry(320, 40, 632, 17);
    lessonTable_ = new QTableWidget(0, kColumns, this);
    lessonTable_->setObjectName(QStringLiteral("lessonTable"));
    lessonTable_->setFont(font);
    lessonTable_->setGeometry(320, 58, 632, 242);
    lessonTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Время"), QStringLiteral("Класс"), QStringLiteral("Урок"),
         QStringLiteral("Отсутствует"), QStringLiteral("Заменяет"), QStringLiteral("Примечание")});
    lessonTable_->verticalHeader()->hide();
    lessonTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lessonTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lessonTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    lessonTable_->setColumnWidth(kTime, 56);
    lessonTable_->setColumnWidth(kClass, 56);
    lessonTable_->setColumnWidth(kLesson, 150);
    lessonTable_->setColumnWidth(kAbsent, 120);
    lessonTable_->setColumnWidth(kSubstitute, 120);
    lessonTable_->horizontalHeader()->setStretchLastSection(true);

    chooseGroup_ = MakeCaptionFrame(this, QStringLiteral("chooseGroup"),
                                    QStringLiteral("Кто заменит"), QRect(8, 308, 944, 226));
    suggestionList_ = new QListWidget(chooseGroup_);
    suggestionList_->setObjectName(QStringLiteral("suggestionList"));
    suggestionList_->setFont(font);
    suggestionList_->setGeometry(8, 20, 520, 198);
    substitutePicker_ =
        MakePicker(chooseGroup_, QStringLiteral("substitutePicker"), QRect(540, 20, 236, 21));
    assignButton_ = MakeButton(chooseGroup_, QStringLiteral("assignButton"),
                               QStringLiteral("Назначить"), QRect(784, 18, 152, 25));
    cancelLessonButton_ = MakeButton(chooseGroup_, QStringLiteral("cancelLessonButton"),
                                     QStringLiteral("Урок отменён"), QRect(784, 50, 152, 25));
    clearButton_ = MakeButton(chooseGroup_, QStringLiteral("clearButton"),
                              QStringLiteral("Снять выбор"), QRect(784, 82, 152, 25));
    givenLabel_ =
        MakeLabel(chooseGroup_, QStringLiteral("givenLabel"), QStringLiteral("Вместо него урок:"));
    givenLabel_->setGeometry(540, 52, 236, 17);
    givenPicker_ = MakePicker(chooseGroup_, QStringLiteral("givenPicker"), QRect(540, 70, 236, 21));
    noteLabel_ =
        MakeLabel(chooseGroup_, QStringLiteral("noteLabel"), QStringLiteral("Примечание:"));
    noteLabel_->setGeometry(540, 100, 236, 17);
    noteBox_ = MakeTextBox(chooseGroup_, QStringLiteral("noteBox"), QRect(540, 118, 236, 21));
    for (QPushButton* button : {assignButton_, cancelLessonButton_, clearButton_})
        button->setFont(font);

    keptLinesNote_ = MakeLabel(this, QStringLiteral("keptLinesNote"), QString());
    keptLinesNote_->setGeometry(8, 540, 944, 17);
    printButton_ = MakeButton(this, QStringLiteral("printButton"), QStringLiteral("Печать…"),
                              QRect(8, 566, 120, 25));
    previewButton_ =
        MakeButton(this, QStringLiteral("previewButton"),
                   QStringLiteral("Предварительный просмотр…"), QRect(136, 566, 200, 25));
    pdfButton_ = MakeButton(this, QStringLiteral("pdfButton"), QStringLiteral("Сохранить в PDF…"),
                            QRect(344, 566, 150, 25));
    okButton_ = MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "),
                           QRect(800, 566, 72, 25));
    // A school that may only be read is shown, not changed.
    okButton_->setEnabled(!ctx_.readOnly);
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(880, 566, 72, 25));

    connect(dateEdit_, &QDateEdit::dateChanged, this, &SubstitutionsWindow::ShowDate);
    connect(addAbsentButton_, &QPushButton::clicked, this, &SubstitutionsWindow::AddAbsent);
    connect(removeAbsentButton_, &QPushButton::clicked, this, &SubstitutionsWindow::RemoveAbsent);
    connect(lessonTable_, &QTableWidget::currentCellChanged, this,
            &SubstitutionsWindow::ShowChosenLesson);
    connect(suggestionList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        const QVariant name = suggestionList_->item(row)->data(Qt::UserRole);
        if (name.isValid()) substitutePicker_->setEditText(name.toString());
    });
    connect(suggestionList_, &QListWidget::itemDoubleClicked, this, &SubstitutionsWindow::Assign);
    connect(assignButton_, &QPushButton::clicked, this, &SubstitutionsWindow::Assign);
    connect(cancelLessonButton_, &QPushButton::clicked, this, &SubstitutionsWindow::CancelLesson);
    connect(clearButton_, &QPushButton::clicked, this, &SubstitutionsWindow::ClearLesson);
    connect(printButton_, &QPushButton::clicked, this, [this] { PrintDaySheet(this, Sheet()); });
    connect(previewButton_, &QPushButton::clicked, this,
            [this] { PreviewDaySheet(this, Sheet()); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] {
        SaveDaySheetPdf(this, ctx_.folder, Sheet(),
                        QStringLiteral("Замены %1.pdf").arg(Text(data::DateText(date_))));
    });
    connect(okButton_, &QPushButton::clicked, this, &SubstitutionsWindow::SaveAndClose);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);
}

ColoredElements SubstitutionsWindow::coloredElements() const {
    auto* self = const_cast<SubstitutionsWindow*>(this);
    return {{self, true, true},
            {absentGroup_, true, true},
            {chooseGroup_, true, true},
            {dateLabel_, true, true, /*fill=*/false},
            {dayNote_, true, true, /*fill=*/false},
            {teacherLabel_, true, true, /*fill=*/false},
            {reasonLabel_, true, true, /*fill=*/false},
            {lessonsLabel_, true, true, /*fill=*/false},
            {givenLabel_, true, true, /*fill=*/false},
            {noteLabel_, true, true, /*fill=*/false},
            {keptLinesNote_, true, true, /*fill=*/false}};
}

week::DateEntries SubstitutionsWindow::Entries() const { return week::EntriesOf(edited_, date_); }

void SubstitutionsWindow::Store(week::DateEntries entries) {
    data::ReplaceDate(edited_, date_, std::move(entries.absences),
                      std::move(entries.substitutions));
}

void SubstitutionsWindow::ShowDate() {
    date_ = DateOf(dateEdit_->date());
    day_ = week::MakeSchoolDay(date_, school_);
    QString note = Text(data::LongDateText(date_));
    if (day_.weekday > data::kDays) {
        note += QStringLiteral(": воскресенье, уроков нет.");
    } else if (day_.lessons.empty()) {
        note += QStringLiteral(": в этот день у классов нет уроков.");
    }
    if (!school_.teachers)
        note += QStringLiteral(" В школе нет учителей: их называет файл «%1».")
                    .arg(QString::fromLatin1(data::kTeacherFile));
    dayNote_->setText(note);
    // The school's teachers to pick from, by name.
    std::vector<std::string> names = day_.teachers;
    std::stable_sort(names.begin(), names.end(), order_.Less());
    QStringList shown;
    for (const std::string& name : names) shown << Text(name);
    EmptyPicker(absentPicker_);
    AddEntries(absentPicker_, shown);
    EmptyPicker(givenPicker_);
    QStringList lessons;
    for (const std::string& name : lessonList_) lessons << Text(name);
    AddEntries(givenPicker_, lessons);
    ShowAbsent();
    ShowLessons();
}

void SubstitutionsWindow::ShowAbsent() {
    const week::DateEntries entries = Entries();
    absentTable_->setRowCount(static_cast<int>(entries.absences.size()));
    for (int r = 0; r < absentTable_->rowCount(); ++r) {
        const data::Absence& absence = entries.absences[static_cast<size_t>(r)];
        auto* name = new QTableWidgetItem(Shown(absence.teacher));
        if (std::find(day_.teachers.begin(), day_.teachers.end(), absence.teacher) ==
            day_.teachers.end()) {
            name->setText(name->text() + QStringLiteral(" (нет в школе)"));
            name->setBackground(kWrong);
        }
        absentTable_->setItem(r, 0, name);
        absentTable_->setItem(r, 1, new QTableWidgetItem(Shown(absence.reason)));
    }
}

void SubstitutionsWindow::ShowLessons() {
    const int chosen = lessonTable_->currentRow();
    week::DateEntries entries = Entries();
    rows_.clear();
    for (const data::Absence& absence : entries.absences) {
        for (const week::DayLesson* lesson : week::LessonsOfTeacher(day_, absence.teacher))
            rows_.push_back({lesson->className, lesson->lesson, absence.teacher, lesson});
    }
    for (const data::Substitution& s : entries.substitutions) {
        const bool shown = std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) {
            return row.className == s.className && row.lesson == s.lesson && row.absent == s.absent;
        });
        if (!shown)
            rows_.push_back({s.className, s.lesson, s.absent, day_.Find(s.className, s.lesson)});
    }
    std::unordered_map<std::string, size_t> places;
    for (const std::string& name : school_.classes) places.emplace(name, places.size());
    for (const Row& row : rows_) places.emplace(row.className, places.size());
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        return std::make_pair(places.at(a.className), a.lesson) <
               std::make_pair(places.at(b.className), b.lesson);
    });

    const QSignalBlocker blocker(lessonTable_);
    lessonTable_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < lessonTable_->rowCount(); ++r) {
        const Row& row = rows_[static_cast<size_t>(r)];
        const data::Substitution* line = LineOf(entries, row);
        QString time = row.dayLesson && !row.dayLesson->bell.empty()
                           ? Text(row.dayLesson->bell)
                           : QStringLiteral("%1-й урок").arg(row.lesson);
        QString lesson = row.dayLesson ? Shown(row.dayLesson->name) : QString();
        if (line && !line->given.empty() && (!row.dayLesson || line->given != row.dayLesson->name))
            lesson = lesson.isEmpty() ? Shown(line->given)
                                      : lesson + QStringLiteral(" → ") + Shown(line->given);
        QString substitute, note;
        QColor colour = kUndecided;
        if (line) {
            substitute =
                line->substitute.empty() ? QStringLiteral("урок отменён") : Shown(line->substitute);
            colour = line->substitute.empty() ? kCancelled : kTaken;
            note = Shown(line->note);
            const std::string problem = week::ProblemOf(day_, *line);
            if (!problem.empty()) {
                note += (note.isEmpty() ? QString() : QStringLiteral(" ")) +
                        QStringLiteral("(%1)").arg(Text(problem));
                colour = kWrong;
            }
        } else {
            substitute = QStringLiteral("не выбран");
        }
        const QStringList cells = {
            time, Shown(row.className), lesson, Shown(row.absent), substitute, note};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(colour);
            item->setForeground(Qt::black);
            lessonTable_->setItem(r, c, item);
        }
    }
    if (rows_.empty()) {
        lessonsLabel_->setText(
            entries.absences.empty()
                ? QStringLiteral("Уроки отсутствующих: добавьте, кто отсутствует.")
                : QStringLiteral("У отсутствующих нет уроков в этот день."));
    } else {
        const auto undecided = std::count_if(rows_.begin(), rows_.end(), [&](const Row& row) {
            return LineOf(entries, row) == nullptr;
        });
        lessonsLabel_->setText(
            undecided == 0 ? QStringLiteral("Уроки отсутствующих: все распределены.")
                           : QStringLiteral("Уроки отсутствующих: без замены %1.").arg(undecided));
    }
    if (!rows_.empty())
        lessonTable_->setCurrentCell(std::clamp(chosen, 0, static_cast<int>(rows_.size()) - 1), 0);
    ShowChosenLesson();
}

data::Substitution* SubstitutionsWindow::LineOf(week::DateEntries& entries, const Row& row) {
    for (data::Substitution& s : entries.substitutions) {
        if (s.className == row.className && s.lesson == row.lesson && s.absent == row.absent)
            return &s;
    }
    return nullptr;
}

const SubstitutionsWindow::Row* SubstitutionsWindow::ChosenRow() const {
    const int r = lessonTable_->currentRow();
    if (r < 0 || r >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(r)];
}

std::optional<week::DayLesson> SubstitutionsWindow::ChosenLesson() const {
    const Row* row = ChosenRow();
    if (!row || !row->dayLesson) return std::nullopt;
    return *row->dayLesson;
}

void SubstitutionsWindow::ShowChosenLesson() {
    suggestionList_->clear();
    const Row* row = ChosenRow();
    for (QWidget* control :
         std::initializer_list<QWidget*>{substitutePicker_, assignButton_, cancelLessonButton_,
                                         clearButton_, givenPicker_, noteBox_})
        control->setEnabled(row != nullptr);
    if (!row) {
        substitutePicker_->setEditText(QString());
        noteBox_->clear();
        givenPicker_->setEditText(QString());
        return;
    }
    week::DateEntries entries = Entries();
    const data::Substitution* line = LineOf(entries, *row);
    substitutePicker_->setEditText(line ? Text(line->substitute) : QString());
    givenPicker_->setEditText(line ? Text(line->given) : QString());
    noteBox_->setText(line ? Text(line->note) : QString());
    const std::optional<week::DayLesson> lesson = ChosenLesson();
    if (!lesson) {
        suggestionList_->addItem(
            QStringLiteral("Этого урока нет в расписании класса на этот день."));
        return;
    }
    if (!lesson->minutes) {
        suggestionList_->addItem(
            QStringLiteral("Время урока неизвестно: свободных учителей не подобрать."));
        return;
    }
    const std::vector<week::Suggestion> suggestions =
        week::Suggest(day_, *lesson, entries, lessonMinutes_, order_.Less());
    EmptyPicker(substitutePicker_);
    QStringList names;
    for (const week::Suggestion& s : suggestions) names << Text(s.teacher);
    AddEntries(substitutePicker_, names);
    substitutePicker_->setEditText(line ? Text(line->substitute) : QString());
    if (suggestions.empty()) {
        suggestionList_->addItem(QStringLiteral("В это время свободных учителей нет."));
        return;
    }
    const QSignalBlocker blocker(suggestionList_);
    for (const week::Suggestion& s : suggestions) {
        auto* item = new QListWidgetItem(SuggestionText(s), suggestionList_);
        item->setData(Qt::UserRole, Text(s.teacher));
    }
}

void SubstitutionsWindow::AddAbsent() {
    const QString teacher = Typed(absentPicker_);
    const QString reason = Typed(reasonPicker_);
    if (teacher.isEmpty()) {
        ShowError(this, QStringLiteral("Выберите или впишите учителя, который отсутствует."));
        return;
    }
    for (const QString& text : {teacher, reason}) {
        if (!CheckStorable(this, text, data::ValueKind::Field,
                           QStringLiteral("Отсутствующий не добавлен.")))
            return;
    }
    week::DateEntries entries = Entries();
    const std::string name = teacher.toStdString();
    auto same = std::find_if(entries.absences.begin(), entries.absences.end(),
                             [&](const data::Absence& a) { return a.teacher == name; });
    if (same != entries.absences.end()) {
        same->reason = reason.toStdString();  // the reason changed
    } else {
        entries.absences.push_back({date_, name, reason.toStdString()});
    }
    Store(std::move(entries));
    absentPicker_->setEditText(QString());
    ShowAbsent();
    ShowLessons();
}

void SubstitutionsWindow::RemoveAbsent() {
    const int r = absentTable_->currentRow();
    week::DateEntries entries = Entries();
    if (r < 0 || r >= static_cast<int>(entries.absences.size())) return;
    const std::string teacher = entries.absences[static_cast<size_t>(r)].teacher;
    const auto decided =
        std::count_if(entries.substitutions.begin(), entries.substitutions.end(),
                      [&](const data::Substitution& s) { return s.absent == teacher; });
    if (decided > 0 &&
        !AskYesNo(this, QStringLiteral("Убрать «%1» из отсутствующих? Замены его уроков (%2) "
                                       "пропадут.")
                            .arg(Shown(teacher))
                            .arg(decided)))
        return;
    entries.absences.erase(entries.absences.begin() + r);
    std::erase_if(entries.substitutions,
                  [&](const data::Substitution& s) { return s.absent == teacher; });
    Store(std::move(entries));
    ShowAbsent();
    ShowLessons();
}

void SubstitutionsWindow::Decide(const std::string& substitute) {
    const Row* row = ChosenRow();
    if (!row) return;
    const QString given = Typed(givenPicker_);
    const QString note = noteBox_->text().trimmed();
    for (const QString& text : {given, note}) {
        if (!CheckStorable(this, text, data::ValueKind::Field,
                           QStringLiteral("Замена не записана.")))
            return;
    }
    week::DateEntries entries = Entries();
    data::Substitution line{date_,      row->className,      row->lesson,       row->absent,
                            substitute, given.toStdString(), note.toStdString()};
    if (row->dayLesson && line.given == row->dayLesson->name) line.given.clear();
    if (data::Substitution* existing = LineOf(entries, *row)) {
        *existing = std::move(line);
    } else {
        entries.substitutions.push_back(std::move(line));
    }
    Store(std::move(entries));
    ShowLessons();
}

void SubstitutionsWindow::Assign() {
    const Row* row = ChosenRow();
    if (!row) return;
    const QString typed = Typed(substitutePicker_);
    if (typed.isEmpty()) {
        ShowError(this, QStringLiteral("Выберите учителя, который заменит урок, или отметьте, что "
                                       "урок отменён."));
        return;
    }
    if (!CheckStorable(this, typed, data::ValueKind::Field, QStringLiteral("Замена не записана.")))
        return;
    const std::string teacher = typed.toStdString();
    if (teacher == row->absent) {
        ShowError(
            this,
            QStringLiteral("%1 отсутствует и не может заменить свой урок.").arg(Shown(teacher)));
        return;
    }
    if (const std::optional<week::DayLesson> lesson = ChosenLesson()) {
        if (const auto why = week::WhyNotFree(day_, *lesson, teacher, Entries(), lessonMinutes_)) {
            ShowError(this, Text(*why) + QStringLiteral(" Выберите другого учителя."));
            return;
        }
    }
    Decide(teacher);
}

void SubstitutionsWindow::CancelLesson() { Decide({}); }

void SubstitutionsWindow::ClearLesson() {
    const Row* row = ChosenRow();
    if (!row) return;
    week::DateEntries entries = Entries();
    const data::Substitution* line = LineOf(entries, *row);
    if (!line) return;
    const auto place = entries.substitutions.begin() + (line - entries.substitutions.data());
    entries.substitutions.erase(place);
    Store(std::move(entries));
    ShowLessons();
}

week::DaySheet SubstitutionsWindow::Sheet() const {
    week::DaySheet sheet = week::MakeDaySheet(day_, Entries());
    sheet.unreadLines = edited_.keptLines.size();
    return sheet;
}

bool SubstitutionsWindow::Changed() const {
    return !data::ChangedDates(original_, edited_).empty();
}

void SubstitutionsWindow::SaveAndClose() {
    if (Changed()) {
        std::optional<data::ChangeDone> done;
        if (!RunOrReport(this, [&] {
                done = data::SaveSubstitutions(ctx_.folder, original_, edited_, school_.registry);
            }))
            return;
        if (done) ReportUnrecorded(this, *done);
    }
    saved_ = true;
    close();
}

void SubstitutionsWindow::closeEvent(QCloseEvent* event) {
    if (loaded_ && !saved_ && Changed() &&
        !AskYesNo(this, QStringLiteral("Изменения замен не сохранены. Закрыть окно?"))) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

}  // namespace ui
