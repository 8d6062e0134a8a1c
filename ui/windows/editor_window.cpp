#include "ui/windows/editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "data/school_details.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "ui/support/apply_colors.h"
#include "ui/support/colors.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/shown_text.h"
#include "ui/support/twice_booked.h"
#include "ui/support/widgets.h"
#include "ui/support/window_hints.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/lesson_list_window.h"
#include "week/class_sheet.h"
#include "week/teachers.h"

namespace ui {
namespace {

constexpr int kComboHeight = 21;
constexpr int kRowTop = 80;
constexpr int kRowStep = 24;
constexpr std::int32_t kLineGrey = 0x00C0C0C0;

}  // namespace

EditorWindow::EditorWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("editorWindow"), QStringLiteral("Редактор расписаний"),
                  Kind::Window, parent),
      ctx_(context) {
    setFixedSize(426, 417);
    ctx_.editorWindow = this;
    BuildControls();

    // The opening sequence; a missing file ends the program.
    RunState& state = ctx_.state;
    state.week.Clear();
    state.editorDay = 1;
    ShowDayCaption();
    if (!ReadBellTimes()) return;
    if (!RunOrEnd(this, [&] { data::LoadLessons(ctx_.folder, state.lessons); })) return;
    if (!FillPickers()) return;

    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

void EditorWindow::BuildControls() {
    classNameLabel_ = new QLabel(QStringLiteral("Введите класс"), this);
    classNameLabel_->setObjectName(QStringLiteral("classNameLabel"));
    classNameLabel_->setGeometry(16, 16, 81, 17);

    classNameBox_ = new QLineEdit(this);
    classNameBox_->setObjectName(QStringLiteral("classNameBox"));
    classNameBox_->setGeometry(96, 8, 201, 33);
    classNameBox_->setAlignment(Qt::AlignCenter);
    classNameBox_->setFont(SansSerif(18));

    dayGroup_ = MakeCaptionFrame(this, QStringLiteral("dayGroup"), QStringLiteral("Понедельник"),
                                 QRect(16, 40, 281, 281));
    // The box's lowest line is the frame's first: the box is drawn over the frame, whole.
    classNameBox_->raise();

    startTimeLabel_ = new QLabel(QStringLiteral("время начала уроков"), dayGroup_);
    startTimeLabel_->setObjectName(QStringLiteral("startTimeLabel"));
    startTimeLabel_->setGeometry(8, 24, 57, 46);
    startTimeLabel_->setFont(ArialFont(9, true, true));
    startTimeLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    startTimeLabel_->setWordWrap(true);
    startTimePicker_ =
        MakePicker(dayGroup_, QStringLiteral("startTimePicker"), QRect(64, 32, 201, kComboHeight));
    MakeLine(dayGroup_, QRect(8, 72, 265, 1), kLineGrey);

    const std::array<QString, data::kLessonsPerDay> rowCaptions = {
        QStringLiteral("1-ый урок"), QStringLiteral("2-ой урок"), QStringLiteral("3-ий урок"),
        QStringLiteral("4-ый урок"), QStringLiteral("5-ый урок"), QStringLiteral("6-ой урок"),
        QStringLiteral("7-ой урок"), QStringLiteral("8-ой урок")};
    for (int k = 0; k < data::kLessonsPerDay; ++k) {
        const auto i = static_cast<size_t>(k);
        const int y = kRowTop + kRowStep * k;
        QLabel* label =
            MakeLabel(dayGroup_, QStringLiteral("lessonLabel%1").arg(k + 1), rowCaptions[i]);
        label->move(8, y);
        label->adjustSize();
        lessonLabels_[i] = label;
        lessonPickers_[i] = MakePicker(dayGroup_, QStringLiteral("lessonPicker%1").arg(k + 1),
                                       QRect(64, y, 201, kComboHeight));
    }

    previousDayButton_ = MakeWrapButton(this, QStringLiteral("previousDayButton"),
                                        QStringLiteral("Предыдущий день"), {16, 328, 89, 33});
    acceptButton_ = MakeWrapButton(this, QStringLiteral("acceptButton"), QStringLiteral("ПРИНЯТЬ"),
                                   {112, 328, 89, 33});
    nextDayButton_ = MakeWrapButton(this, QStringLiteral("nextDayButton"),
                                    QStringLiteral("Следующий день"), {208, 328, 89, 33});
    MakeLine(this, QRect(312, 0, 1, 369), data::kWindowText);
    MakeLine(this, QRect(0, 368, 426, 1), data::kWindowText);
    createButton_ = MakeWrapButton(this, QStringLiteral("createButton"),
                                   QStringLiteral("Создать расписание"), {320, 48, 97, 33});
    lessonListButton_ =
        MakeWrapButton(this, QStringLiteral("lessonListButton"),
                       QStringLiteral("Изменить список уроков"), {320, 120, 97, 33});
    bellTimesButton_ = MakeWrapButton(this, QStringLiteral("bellTimesButton"),
                                      QStringLiteral("Изменить время звонков"), {320, 192, 97, 33});
    okButton_ =
        MakeWrapButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "), {8, 384, 81, 25});
    cancelButton_ = MakeWrapButton(this, QStringLiteral("cancelButton"), QStringLiteral("отмена"),
                                   {96, 384, 73, 25});

    // Usable at design: the five buttons on the right and at the bottom.
    classNameLabel_->setEnabled(false);
    classNameBox_->setEnabled(false);
    for (QWidget* control : DayControls()) control->setEnabled(false);

    connect(classNameBox_, &QLineEdit::textChanged, this, &EditorWindow::OnClassNameChanged);
    connect(createButton_, &QPushButton::clicked, this, &EditorWindow::OnCreate);
    connect(lessonListButton_, &QPushButton::clicked, this, &EditorWindow::OnLessonList);
    connect(bellTimesButton_, &QPushButton::clicked, this, &EditorWindow::OnBellTimes);
    connect(acceptButton_, &QPushButton::clicked, this, [this] { static_cast<void>(AcceptDay()); });
    connect(nextDayButton_, &QPushButton::clicked, this, &EditorWindow::OnNextDay);
    connect(previousDayButton_, &QPushButton::clicked, this, &EditorWindow::OnPreviousDay);
    connect(okButton_, &QPushButton::clicked, this, &EditorWindow::OnSave);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(cancelButton_);

    // The day's caption says whether what is on show is what was accepted.
    connect(startTimePicker_, &QComboBox::editTextChanged, this, &EditorWindow::ShowDayCaption);
    for (QComboBox* combo : lessonPickers_)
        connect(combo, &QComboBox::editTextChanged, this, &EditorWindow::ShowDayCaption);

    // A week from the keyboard: accept, the next and the previous day, the start time again. Each
    // acts only while its button can be pressed, that is, once the class has a name.
    auto onKeys = [this](const QList<QKeySequence>& keys, QPushButton* button, auto action) {
        for (const QKeySequence& key : keys) {
            connect(new QShortcut(key, this), &QShortcut::activated, this, [button, action] {
                if (button->isEnabled()) action();
            });
        }
    };
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
           acceptButton_, [this] { acceptButton_->click(); });
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, nextDayButton_,
           [this] { nextDayButton_->click(); });
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, previousDayButton_,
           [this] { previousDayButton_->click(); });
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_D)}, acceptButton_, [this] { TakeEarlierStartTime(); });
}

void EditorWindow::TakeEarlierStartTime() {
    for (int day = ctx_.state.editorDay - 1; day >= 1; --day) {
        const std::string& time = ctx_.state.week.Day(day).startTime;
        if (time.empty()) continue;
        startTimePicker_->setEditText(Text(time));
        startTimePicker_->setFocus();
        return;
    }
}

bool EditorWindow::DayOnShowAccepted() const {
    const int day = ctx_.state.editorDay;
    if (day < 1 || day > data::kDays || !accepted_[static_cast<size_t>(day)]) return false;
    const data::DayPlan onShow = PlanOnShow();
    const data::DayPlan& stored = ctx_.state.week.Day(day);
    return onShow.startTime == stored.startTime && onShow.lessons == stored.lessons;
}

EditorWindow::~EditorWindow() {
    classNameBox_->disconnect(this);
    startTimePicker_->disconnect(this);
    for (QComboBox* combo : lessonPickers_) combo->disconnect(this);
}

ColoredElements EditorWindow::coloredElements() const {
    ColoredElements elements = {{const_cast<EditorWindow*>(this), true, true},
                                {dayGroup_, true, true},
                                {startTimeLabel_, false, true}};
    for (QLabel* label : lessonLabels_) elements.push_back({label, false, true});
    elements.push_back({classNameLabel_, false, true});
    return elements;
}

std::array<QWidget*, 22> EditorWindow::DayControls() const {
    const auto& p = lessonPickers_;
    const auto& l = lessonLabels_;
    return {dayGroup_,
            previousDayButton_,
            acceptButton_,
            nextDayButton_,
            startTimeLabel_,
            l[0],
            l[1],
            l[2],
            l[3],
            l[4],
            l[5],
            l[6],
            l[7],
            startTimePicker_,
            p[0],
            p[1],
            p[2],
            p[3],
            p[4],
            p[5],
            p[6],
            p[7]};
}

void EditorWindow::ShowDayCaption() {
    const int day = ctx_.state.editorDay;
    if (day < 1 || day > data::kDays) return;
    // «Вторник ✓»: the day on show is accepted as it stands.
    dayGroup_->setTitle(Text(data::DayName(day)) +
                        (DayOnShowAccepted() ? QStringLiteral(" ✓") : QString()));
}

bool EditorWindow::ReadBellTimes() {
    if (!RunOrEnd(this, [this] { data::ReadBellFile(ctx_.folder, ctx_.state.bellTimes); }))
        return false;
    AddBellTimes();
    return true;
}

void EditorWindow::AddBellTimes() {
    QStringList times;
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson) {
            times << Text(ctx_.state.bellTimes.At(shift, lesson));
        }
    }
    AddEntries(startTimePicker_, times);
}

void EditorWindow::RefillStartTimes() {
    // The day on show keeps its start time: an accepted day does not look changed.
    const QString typed = startTimePicker_->currentText();
    EmptyPicker(startTimePicker_);
    AddBellTimes();
    startTimePicker_->setEditText(typed);
}

bool EditorWindow::FillPickers() {
    EmptyPicker(startTimePicker_);
    if (!ReadBellTimes()) return false;
    for (QComboBox* combo : lessonPickers_) EmptyPicker(combo);
    FillLessonPickers();
    return true;
}

void EditorWindow::FillLessonPickers() {
    // The names read last, then one blank entry through which a row can be emptied by picking.
    const data::LessonList& list = ctx_.state.lessons;
    QStringList lessons;
    for (size_t i = 0; i < list.count; ++i) lessons << Text(list.names[i]);
    for (QComboBox* combo : lessonPickers_) CompleteFrom(combo, lessons);
    lessons << QString();
    for (QComboBox* combo : lessonPickers_) {
        // Each picker keeps the text it shows.
        const QString typed = combo->currentText();
        combo->clear();
        AddEntries(combo, lessons);
        combo->setEditText(typed);
    }
}

void EditorWindow::RereadLessons() {
    if (!RunOrReport(this, [this] { data::LoadLessons(ctx_.folder, ctx_.state.lessons); })) return;
    FillLessonPickers();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // While the lesson list window is open this window is disabled and stays, as its buttons do.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // "отмена", Escape and the title bar's close box: the day on show first, then the week.
    if (!saved_ && !(SettleDay() && MayCloseUnsaved())) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

void EditorWindow::OnClassNameChanged(const QString& text) {
    const bool named = !text.isEmpty();
    for (QWidget* control : DayControls()) control->setEnabled(named);
}

void EditorWindow::OnCreate() {
    classNameBox_->setEnabled(true);
    classNameLabel_->setEnabled(true);
    classNameBox_->setFocus();
}

void EditorWindow::OnLessonList() {
    setEnabled(false);
    auto* lessonList = new LessonListWindow(ctx_);
    connect(lessonList, &LessonListWindow::closed, this, [this] { setEnabled(true); });
    // The list just written is the one the pickers offer from now on.
    connect(lessonList, &LessonListWindow::listWritten, this, &EditorWindow::RereadLessons);
    KeepOver(lessonList, this);
    ShowCentred(lessonList);
}

void EditorWindow::OnBellTimes() {
    hide();
    auto* bells = new BellWindow(ctx_);
    connect(bells, &BellWindow::timesStored, this, &EditorWindow::RefillStartTimes);
    connect(bells, &BellWindow::closed, this, &QWidget::show);
    ShowCentred(bells);
}

data::DayPlan EditorWindow::PlanOnShow() const {
    data::DayPlan plan;
    plan.startTime = startTimePicker_->currentText().toStdString();
    size_t filled = 0;
    for (QComboBox* combo : lessonPickers_) {
        if (!combo->currentText().isEmpty())
            plan.lessons[filled++] = combo->currentText().toStdString();
    }
    plan.lessonCount = data::CountText(static_cast<unsigned>(filled));
    return plan;
}

bool EditorWindow::AcceptDay() {
    RunState& state = ctx_.state;
    const int day = state.editorDay;
    if (day < 1 || day > data::kDays) return true;
    const data::DayPlan plan = PlanOnShow();
    // A text the class file cannot hold would shift every later value of the week.
    const QString refused = QStringLiteral("День «%1» не принят.").arg(Text(data::DayName(day)));
    if (!CheckStorable(this, Text(plan.startTime), data::ValueKind::Field, refused)) return false;
    for (const std::string& text : plan.lessons) {
        if (!CheckStorable(this, Text(text), data::ValueKind::Field, refused)) return false;
    }
    if (!MayAcceptStartTime(day, Text(plan.startTime))) {
        startTimePicker_->setFocus();
        startTimePicker_->lineEdit()->selectAll();
        return false;
    }
    state.week.Day(day) = plan;
    dayAccepted_ = true;
    accepted_[static_cast<size_t>(day)] = true;
    ShowDayCaption();
    return true;
}

bool EditorWindow::MayAcceptStartTime(int day, const QString& startTime) {
    // The forms people type for a time: 9:25, 9.25 and 9,25; an empty start time is no slip.
    QString asTime = startTime;
    asTime.replace(QLatin1Char(','), QLatin1Char(':'));
    if (startTime.isEmpty() || week::MinutesOf(asTime.toStdString())) return true;
    QString dayName = Text(data::DayName(day));
    dayName[0] = dayName[0].toLower();
    return AskYesNo(this, QStringLiteral("Время «%1» (начало уроков, %2) не похоже на время урока "
                                         "(нужно часы и минуты, например 8:30). Принять день всё "
                                         "равно?")
                              .arg(Shown(startTime), dayName));
}

bool EditorWindow::SettleDay() {
    const int day = ctx_.state.editorDay;
    if (day < 1 || day > data::kDays) return true;
    // Only the start time and the packed lessons count: a day accepted with an empty row between
    // lessons is not changed, nor is a class file's day whose count is written otherwise.
    const data::DayPlan onShow = PlanOnShow();
    const data::DayPlan& stored = ctx_.state.week.Day(day);
    if (onShow.startTime == stored.startTime && onShow.lessons == stored.lessons) return true;
    const QString question =
        QStringLiteral("Изменения дня «%1» не приняты. Принять их?").arg(Text(data::DayName(day)));
    switch (AskYesNoCancel(this, question)) {
        case Answer::Yes:
            return AcceptDay();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool EditorWindow::MayCloseUnsaved() {
    if (!dayAccepted_) return true;
    const QString name = classNameBox_->text();
    const QString question =
        name.isEmpty() ? QStringLiteral("Расписание не сохранено. Закрыть редактор?")
                       : QStringLiteral("Расписание класса «%1» не сохранено. Закрыть редактор?")
                             .arg(Shown(name));
    return AskYesNo(this, question);
}

bool EditorWindow::MayBookTeachersTwice(const std::string& className,
                                        const std::vector<std::string>& registry) {
    std::vector<week::Collision> collisions;
    const data::SchoolFolder& folder = ctx_.folder;
    const RunState& state = ctx_.state;
    // A teachers file that cannot be read is reported; the timetable is saved all the same, as
    // it would be in a school without teachers.
    static_cast<void>(RunOrReport(this, [&] {
        const std::optional<data::TeacherFile> teachers = data::ReadTeacherFile(folder);
        if (!teachers) return;
        // The other classes by the bell times this save writes, the class as it will be read.
        const std::vector<week::ClassSheet> school =
            week::MakeSchoolSheets(folder, week::SchoolClasses(registry), state.bellTimes).sheets;
        const week::ClassSheet changed = week::MakeClassSheet(
            className, data::ParseClassFile(data::ClassFileBytes(state.week)), state.bellTimes);
        collisions = week::CollisionsOfClass(school, changed, teachers,
                                             data::LessonMinutes(data::ReadSchoolDetails(folder)));
    }));
    return MaySaveTwiceBooked(this, {className}, collisions);
}

void EditorWindow::ShowDay() {
    const data::DayPlan& plan = ctx_.state.week.Day(ctx_.state.editorDay);
    startTimePicker_->setEditText(Text(plan.startTime));
    for (size_t i = 0; i < lessonPickers_.size(); ++i)
        lessonPickers_[i]->setEditText(Text(plan.lessons[i]));
    ShowDayCaption();
}

void EditorWindow::OnNextDay() {
    if (!SettleDay()) return;
    int day = ctx_.state.editorDay + 1;
    if (day > data::kDays || day < 1) day = 1;
    ctx_.state.editorDay = day;
    ShowDay();
    startTimePicker_->setFocus();
}

void EditorWindow::OnPreviousDay() {
    if (!SettleDay()) return;
    int day = ctx_.state.editorDay - 1;
    if (day < 1 || day > data::kDays) day = data::kDays;
    ctx_.state.editorDay = day;
    ShowDay();
    startTimePicker_->setFocus();
}

void EditorWindow::EditClass(const std::string& name, const data::WeekPlan& read, int day) {
    editedClass_ = name;
    OnCreate();
    classNameBox_->setText(Text(name));
    // The name box's text enables the day controls; the week is the class's own, as the editor
    // keeps a week, so that saving it unchanged writes the file the program wrote.
    ctx_.state.week = data::PackedWeek(read);
    // The class's days are its file's: each stands as it will be saved.
    accepted_.fill(true);
    ctx_.state.editorDay = day >= 1 && day <= data::kDays ? day : 1;
    ShowDay();
}

void EditorWindow::OnSave() {
    const QString name = classNameBox_->text();
    // An empty name would make a hidden file ".txt" and an empty entry in the class list.
    if (name.isEmpty()) {
        ShowError(this, QStringLiteral("Введите имя класса."));
        classNameBox_->setEnabled(true);
        classNameLabel_->setEnabled(true);
        classNameBox_->setFocus();
        return;
    }
    const std::string className = name.toStdString();
    const data::ClassNameProblem problem = data::CheckClassName(className);
    if (problem != data::ClassNameProblem::None) {
        ShowError(this, DescribeClassNameProblem(name, problem));
        return;
    }
    // A name the registry already holds replaces that class, after a question unless the editor
    // was opened on it; the registry then gains no second entry of it.
    std::vector<std::string> entries;
    const bool listed = RunOrReport(this, [&] {
        try {
            entries = data::ReadRegistry(ctx_.folder);
        } catch (const data::FileError& e) {
            // A school without a registry yet gets one with the first class saved.
            if (e.failure() != data::FileFailure::NotFound) throw;
        }
    });
    if (!listed) return;
    if (!SettleDay()) return;
    const bool replacing = data::RegistryHolds(entries, className);
    if (replacing && editedClass_ != className &&
        !AskYesNo(
            this,
            QStringLiteral("Расписание класса «%1» уже есть. Заменить его?").arg(Shown(name))))
        return;
    if (!MayBookTeachersTwice(className, entries)) return;
    // A write that fails is reported and the editor stays open with the week, so the user can
    // put things right and save again; files already written stay written.
    const RunState& state = ctx_.state;
    if (!RunChange(this, [&] {
            return data::SaveClass(ctx_.folder, className, state.week, state.bellTimes);
        }))
        return;
    if (replacing) emit classReplaced(name);
    saved_ = true;
    close();
}

}  // namespace ui
