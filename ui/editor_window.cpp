/*
 * Lets the user build a class's week one day at a time and write it to disk. The pickers are only
 * a draft: OnAccept checks them and copies them into the module's grid row for CurrentDay, ShowDay
 * copies a row back, and OnSave hands the module to the writers. The constructor builds the
 * controls first, then resets the grid and the day, reads the bell times and lessons and fills the
 * pickers, which depend on both reads. While another editor opened from here is at work, this
 * window is either disabled (lesson list) or hidden (bell times).
 */
#include "ui/editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/text_file.h"
#include "ui/apply_colors.h"
#include "ui/bell_window.h"
#include "ui/caption_frame.h"
#include "ui/colors.h"
#include "ui/failure.h"
#include "ui/lesson_list_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/wrap_button.h"

namespace ui {
namespace {

constexpr int kComboHeight = 21;
constexpr int kRowTop = 80;
constexpr int kRowStep = 24;
constexpr std::int32_t kLineGrey = 0x00C0C0C0;
// The system's window-text colour, which the window's own lines are drawn in.
constexpr auto kWindowText = static_cast<std::int32_t>(0x80000008u);

// Decodes the text as UTF-8; toStdString is the way back when typed text goes into the module.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// A button whose caption wraps onto a second line where the button is narrower than the text.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect rect) {
    auto* button = new WrapButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    return button;
}

// A transparent label in the windows' usual font.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(SansSerif(8.25));
    return label;
}

// An editable picker that keeps what is typed exactly: Enter adds nothing to the list and no
// completion changes the text.
QComboBox* MakePicker(QWidget* parent, const QString& name, QPoint topLeft) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFont(SansSerif(8.25));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable(true), which creates the line edit together with a default
    // completer; before that there is nothing to remove it from.
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    combo->setGeometry(topLeft.x(), topLeft.y(), 201, kComboHeight);
    return combo;
}

// A straight line one pixel wide.
void MakeLine(QWidget* parent, QRect rect, std::int32_t color) {
    auto* line = new QWidget(parent);
    line->setGeometry(rect);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ScreenColor(color, QPalette::WindowText));
    line->setPalette(palette);
    // A plain child widget does not paint its Window colour by itself, so without this the line
    // would be invisible.
    line->setAutoFillBackground(true);
}

// Empties a picker's list and its typed text.
void EmptyPicker(QComboBox* combo) {
    combo->clear();
    combo->clearEditText();
}

// Adds entries to a picker's list without changing its typed text (the first entry added to an
// empty list would otherwise become the text).
void AddEntries(QComboBox* combo, const QStringList& entries) {
    const QString typed = combo->currentText();
    const bool wasEmpty = combo->count() == 0;
    combo->addItems(entries);
    // Clearing the index also clears the text, so the typed text is put back last. A list that
    // already had entries keeps its index.
    if (wasEmpty) combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

}  // namespace

Form2::Form2(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), ctx_(context) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Редактор расписаний"));
    setFixedSize(426, 417);
    ctx_.form2 = this;
    BuildControls();

    // The opening sequence; a missing file ends the program.
    ctx_.module.ClearEditGrid();
    // Set before FrameDenNed, which takes the caption from CurrentDay.
    ctx_.module.CurrentDay = 1;
    FrameDenNed();
    if (!MassivZvonkov()) return;
    // Has to come before FillLessonPickers, which reads the lesson list from the module. RunOrEnd
    // gives false only when the ending was replaced and returned; the constructor then stops with
    // the controls built but the opening sequence incomplete.
    if (!RunOrEnd(this, [this] { data::LoadLessons(ctx_.module); })) return;
    if (!FillLessonPickers()) return;

    ColorNewWindow(ctx_, this);
}

void Form2::BuildControls() {
    Label10 = new QLabel(QStringLiteral("Введите класс"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(16, 16, 81, 17);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(96, 8, 201, 33);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(SansSerif(18));

    Frame1 = new CaptionFrame(this);
    Frame1->setTitle(QStringLiteral("Понедельник"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(16, 40, 281, 281);
    Frame1->setFont(SansSerif(8.25, false, false, true));

    Label1 = new QLabel(QStringLiteral("время начала уроков"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 24, 57, 46);
    Label1->setFont(ArialFont(9, true, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Combo1 = MakePicker(Frame1, QStringLiteral("Combo1"), {64, 32});
    MakeLine(Frame1, QRect(8, 72, 265, 1), kLineGrey);

    const std::array<QString, 8> rowCaptions = {
        QStringLiteral("1-ый урок"), QStringLiteral("2-ой урок"), QStringLiteral("3-ий урок"),
        QStringLiteral("4-ый урок"), QStringLiteral("5-ый урок"), QStringLiteral("6-ой урок"),
        QStringLiteral("7-ой урок"), QStringLiteral("8-ой урок")};
    // Addresses of the label members, so that the loop can fill Label2 to Label9 in row order.
    std::array<QLabel**, 8> rowLabels = {&Label2, &Label3, &Label4, &Label5,
                                         &Label6, &Label7, &Label8, &Label9};
    for (int k = 0; k < 8; ++k) {
        // The last row (k = 7) starts at 80 + 24 * 7 = 248 and its 21-pixel picker ends at 269,
        // inside the 281-pixel group.
        const int y = kRowTop + kRowStep * k;
        QLabel* label = MakeLabel(Frame1, QStringLiteral("Label%1").arg(k + 2), rowCaptions[k]);
        label->move(8, y);
        label->adjustSize();
        *rowLabels[k] = label;
        // The index is the zero-based row, and the row's lesson lies in grid cell k + 3.
        Combo2[k] = MakePicker(Frame1, QStringLiteral("Combo2_%1").arg(k), {64, y});
    }

    Command8 = MakeButton(this, "Command8", QStringLiteral("Предыдущий день"), {16, 328, 89, 33});
    Command3 = MakeButton(this, "Command3", QStringLiteral("ПРИНЯТЬ"), {112, 328, 89, 33});
    Command7 = MakeButton(this, "Command7", QStringLiteral("Следующий день"), {208, 328, 89, 33});
    MakeLine(this, QRect(312, 0, 1, 369), kWindowText);
    MakeLine(this, QRect(0, 368, 426, 1), kWindowText);
    Command5 =
        MakeButton(this, "Command5", QStringLiteral("Создать расписание"), {320, 48, 97, 33});
    Command4 =
        MakeButton(this, "Command4", QStringLiteral("Изменить список уроков"), {320, 120, 97, 33});
    Command9 =
        MakeButton(this, "Command9", QStringLiteral("Изменить время звонков"), {320, 192, 97, 33});
    Command1 = MakeButton(this, "Command1", QStringLiteral("Ок "), {8, 384, 81, 25});
    Command2 = MakeButton(this, "Command2", QStringLiteral("отмена"), {96, 384, 73, 25});

    // Usable at design: the five buttons on the right and at the bottom.
    Label10->setEnabled(false);
    Text1->setEnabled(false);
    for (QWidget* control : DayControls()) control->setEnabled(false);

    connect(Text1, &QLineEdit::textChanged, this, &Form2::OnText1Changed);
    connect(Command5, &QPushButton::clicked, this, &Form2::OnCreate);
    connect(Command4, &QPushButton::clicked, this, &Form2::OnLessonList);
    connect(Command9, &QPushButton::clicked, this, &Form2::OnBellTimes);
    connect(Command3, &QPushButton::clicked, this, &Form2::OnAccept);
    connect(Command7, &QPushButton::clicked, this, &Form2::OnNextDay);
    connect(Command8, &QPushButton::clicked, this, &Form2::OnPreviousDay);
    connect(Command1, &QPushButton::clicked, this, &Form2::OnSave);
    // Leaves without writing any file; closeEvent still brings the main window back.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Lists the children of Frame1 as well as the group itself: a child that was disabled explicitly
// stays disabled when its parent is enabled, so each one has to be switched by name. A new day
// control belongs here too, with the array size in the header raised to match.
std::array<QWidget*, 22> Form2::DayControls() const {
    return {Frame1,    Command8,  Command3,  Command7,  Label1,    Label2,   Label3,    Label4,
            Label5,    Label6,    Label7,    Label8,    Label9,    Combo1,   Combo2[0], Combo2[1],
            Combo2[2], Combo2[3], Combo2[4], Combo2[5], Combo2[6], Combo2[7]};
}

// Undoes the hide() in OnBellTimes. It leaves Combo1 as it is; refreshing the times is the
// separate job of RefillStartTimes.
void Form2::ShowAgain() { show(); }

// A day outside 1..kDays leaves the previous caption standing.
void Form2::FrameDenNed() {
    const int day = ctx_.module.CurrentDay;
    if (day < 1 || day > data::kDays) return;
    Frame1->setTitle(Text(data::DayName(day)));
}

// Appends to Combo1 rather than replacing its list, so a caller that wants each time listed once
// empties the picker first.
bool Form2::MassivZvonkov() {
    if (!RunOrEnd(this, [this] { data::ReadBellFile(ctx_.module); })) return false;
    AddBellTimes();
    return true;
}

// Goes shift by shift, so all positions of the first shift come before those of the second. Empty
// times are kept, which makes an entry's place in the list match its shift and position.
void Form2::AddBellTimes() {
    QStringList times;
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int position = 1; position <= data::kBellPositions; ++position) {
            times << Text(ctx_.module.Bell(shift, position));
        }
    }
    AddEntries(Combo1, times);
}

void Form2::RefillStartTimes() {
    EmptyPicker(Combo1);
    AddBellTimes();
}

bool Form2::FillLessonPickers() {
    // The constructor has already added the times once; without emptying the picker here,
    // MassivZvonkov would list them a second time.
    EmptyPicker(Combo1);
    if (!MassivZvonkov()) return false;
    // The names read last, then one blank entry through which a row can be emptied by picking.
    QStringList lessons;
    for (int i = 0; i < ctx_.module.LessonCount; ++i) lessons << Text(ctx_.module.LessonList[i]);
    lessons << QString();
    for (QComboBox* combo : Combo2) {
        EmptyPicker(combo);
        AddEntries(combo, lessons);
    }
    return true;
}

void Form2::showEvent(QShowEvent* event) {
    // Centres on the first showing only, so a window the user has moved stays in its place when it
    // returns from the bell schedule editor.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void Form2::closeEvent(QCloseEvent* event) {
    // While the lesson list editor is open this window is disabled and stays, as its buttons do.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Runs during the close event, before this window disappears. form1 may be null, in which case
    // nothing is brought back.
    if (ctx_.form1) ctx_.form1->ShowAgain();
    QWidget::closeEvent(event);
}

// Runs on each change of the class name: the first character enables the day controls and deleting
// the last one disables them. Text1 is not among them, so a name can still be typed afterwards.
void Form2::OnText1Changed(const QString& text) {
    const bool named = !text.isEmpty();
    for (QWidget* control : DayControls()) control->setEnabled(named);
}

void Form2::OnCreate() {
    Text1->setEnabled(true);
    Label10->setEnabled(true);
}

void Form2::OnLessonList() {
    // Being disabled is also what makes closeEvent refuse to close this window until it is enabled
    // again.
    setEnabled(false);
    (new Form4(ctx_))->show();
}

void Form2::OnBellTimes() {
    hide();
    (new Form5(ctx_))->show();
}

// Takes the draft into the grid in two passes: every text is checked first and cells are written
// only when all have passed, so a refused day keeps its earlier contents. Grid cell 1 holds the
// start time, cell 2 the number of lessons as text, and the cells from 3 on the lessons.
void Form2::OnAccept() {
    data::Module1& module = ctx_.module;
    const int day = module.CurrentDay;
    if (day < 1 || day > data::kDays) return;
    QStringList lessons;
    for (QComboBox* combo : Combo2) {
        // Empty rows are dropped and the rest move up: with only rows 1 and 3 filled, the lessons
        // go into cells 3 and 4 and the count is 2. A row holding just spaces is not empty and
        // counts as a lesson.
        if (!combo->currentText().isEmpty()) lessons << combo->currentText();
    }
    const QString start = Combo1->currentText();
    // A text the class file cannot hold would shift every later value of the week.
    for (const QString& text : QStringList{start} + lessons) {
        const data::StoreProblem problem =
            data::CheckValue(text.toStdString(), data::ValueKind::Field);
        if (problem != data::StoreProblem::None) {
            ShowError(this,
                      QStringLiteral("День «%1» не принят. %2")
                          .arg(Text(data::DayName(day)), DescribeStoreProblem(text, problem)));
            return;
        }
    }
    module.Grid(day, 1) = start.toStdString();
    module.Grid(day, 2) = data::CountText(static_cast<unsigned>(lessons.size()));
    // Runs through all the cells, not just the filled ones, so that lessons from an earlier,
    // longer version of the day are wiped.
    for (int cell = 3; cell <= data::kCells; ++cell) {
        const int i = cell - 3;
        module.Grid(day, cell) = i < lessons.size() ? lessons[i].toStdString() : std::string();
    }
}

// Overwrites whatever is typed in the pickers, so a draft that was not accepted is lost when the
// day changes. Cell 2 is skipped because the count has no control of its own.
void Form2::ShowDay() {
    FrameDenNed();
    const int day = ctx_.module.CurrentDay;
    Combo1->setEditText(Text(ctx_.module.Grid(day, 1)));
    for (int cell = 3; cell <= data::kCells; ++cell) {
        // Combo2 has eight pickers, so kCells must not exceed 10 here.
        Combo2[cell - 3]->setEditText(Text(ctx_.module.Grid(day, cell)));
    }
}

void Form2::OnNextDay() {
    int day = ctx_.module.CurrentDay + 1;
    // Wraps from the last day to the first; a CurrentDay that was out of range also lands on day
    // 1.
    if (day > data::kDays || day < 1) day = 1;
    ctx_.module.CurrentDay = static_cast<std::int16_t>(day);
    ShowDay();
}

void Form2::OnPreviousDay() {
    int day = ctx_.module.CurrentDay - 1;
    // The mirror of OnNextDay: stepping back from day 1 gives 0, which becomes the last day.
    if (day < 1 || day > data::kDays) day = data::kDays;
    ctx_.module.CurrentDay = static_cast<std::int16_t>(day);
    ShowDay();
}

// Saves what the module holds, not what the pickers show: a day changed but not accepted is
// written as it was last accepted. The name is checked before anything is written.
void Form2::OnSave() {
    const QString name = Text1->text();
    const std::string className = name.toStdString();
    const data::ClassNameProblem problem = data::CheckClassName(className);
    if (problem != data::ClassNameProblem::None) {
        ShowError(this, DescribeClassNameProblem(name, problem));
        return;
    }
    // Each write that fails is reported and the editor stays open with the week, so the user
    // can put things right and save again; files already written stay written.
    if (!RunOrReport(this, [this] { data::savezvon(ctx_.module); })) return;
    if (!RunOrReport(this, [&] { data::WriteClassFile(className, ctx_.module); })) return;
    // Comes last, so the class is entered in the registry only after its file has been written.
    if (!RunOrReport(this, [&] { data::AppendToRegistry(className); })) return;
    close();
}

}  // namespace ui
