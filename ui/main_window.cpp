#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "data/class_files.h"
#include "data/color_file.h"
#include "ui/apply_colors.h"
#include "ui/caption_frame.h"
#include "ui/colors.h"
#include "ui/editor_window.h"
#include "ui/failure.h"
#include "ui/look.h"
#include "ui/settings_window.h"
#include "ui/wrap_button.h"

// The resources live in a static library, so they are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace ui {
namespace {

constexpr int kClientWidth = 740;
constexpr int kClientHeight = 351;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The class file of the empty name exists only if a class without a name was saved.
bool IsMissingNamelessClass(const std::string& fileName) {
    std::error_code error;
    return fileName == data::ClassFileName("") && !std::filesystem::exists(fileName, error);
}

}  // namespace

Form1::Form1(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(context) {
    InitResources();
    setObjectName(QStringLiteral("Form1"));
    ctx_.form1 = this;
    setWindowTitle(QStringLiteral("Расписание уроков"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/raspisanie.png")));
    SetBackColor(this, data::kButtonFace);
    SetOwnForeColor(this, data::kMainWindowText);
    BuildMenu();
    BuildControls();
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    ShowWeek();
    ColorNewWindow(ctx_, this);
}

void Form1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    mnuFile = bar->addMenu(QStringLiteral("&Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileDopRas = mnuFile->addAction(QStringLiteral("&Редактор расписаний"));
    mnuFileDopRas->setObjectName(QStringLiteral("mnuFileDopRas"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("Выход"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    // A top-level item that acts when clicked, with no menu of its own.
    Nastr = bar->addAction(QStringLiteral("&Настройка"));
    Nastr->setObjectName(QStringLiteral("Nastr"));

    connect(mnuFileDopRas, &QAction::triggered, this, &Form1::OpenEditor);
    connect(mnuFileExit, &QAction::triggered, this, &Form1::Exit);
    connect(Nastr, &QAction::triggered, this, &Form1::OpenSettings);
}

void Form1::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    const std::array<QPoint, data::kDays> corners = {
        QPoint(8, 16),  QPoint(208, 16),  QPoint(408, 16),
        QPoint(8, 184), QPoint(208, 184), QPoint(408, 184),
    };
    std::array<QGroupBox**, data::kDays> frames = {&Frame1, &Frame2, &Frame3,
                                                   &Frame4, &Frame5, &Frame6};
    const QFont lineFont = SansSerif(8.25);
    for (int day = 1; day <= data::kDays; ++day) {
        const auto d = static_cast<size_t>(day - 1);
        auto* frame = new CaptionFrame(client);
        frame->setObjectName(QStringLiteral("Frame%1").arg(day));
        frame->setGeometry(QRect(corners[d], QSize(185, 153)));
        frame->setFont(SansSerif(8.25, true, false, true));
        *frames[d] = frame;
        for (int row = 0; row < week::kLinesPerDay; ++row) {
            const int k = (day - 1) * week::kLinesPerDay + row;
            auto* line = new QLabel(frame);
            line->setObjectName(QStringLiteral("Label1_%1").arg(k));
            line->setGeometry(8, 16 + 16 * row, 169, 17);
            line->setFont(lineFont);
            line->setTextFormat(Qt::PlainText);
            Label1[static_cast<size_t>(k)] = line;
        }
    }
    SetForeColor(Frame3, 0);

    Line1 = new QFrame(client);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    Line1->setGeometry(600, 0, 1, kClientHeight);

    Command1 = new WrapButton(client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(616, 24, 113, 41);
    connect(Command1, &QPushButton::clicked, this, &Form1::ToggleTimes);

    Label2 = new QLabel(QStringLiteral("Список классов"), client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(616, 104, 113, 17);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Cmb1 = new QComboBox(client);
    Cmb1->setObjectName(QStringLiteral("Cmb1"));
    Cmb1->setEditable(false);
    Cmb1->setGeometry(616, 120, 113, 21);
    Cmb1->setToolTip(QStringLiteral("список расписаний"));
    connect(Cmb1, &QComboBox::activated, this, &Form1::ChooseClass);

    Command2 = new QPushButton(QStringLiteral("Выход"), client);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(624, 304, 97, 33);
    connect(Command2, &QPushButton::clicked, this, &Form1::Exit);
}

QGroupBox* Form1::Frame(int day) const {
    const std::array<QGroupBox*, data::kDays> frames = {Frame1, Frame2, Frame3,
                                                        Frame4, Frame5, Frame6};
    return frames.at(static_cast<size_t>(day - 1));
}

void Form1::Start() {
    // Closing a window of the program never ends it; only "Выход" does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(windowIcon());
    Form_Load();
    show();
    // Centred once it is shown: a window placed before it is mapped can leave the toolkit
    // believing it stands in the screen's corner, and the menus and the class list would then
    // drop down there.
    CentreOnScreen(this);
    Form_Activate();
}

bool Form1::ShowAgain() {
    show();
    setEnabled(true);
    return Form_Activate();
}

void Form1::Form_Load() { ctx_.module.ClearEditGrid(); }

bool Form1::Form_Activate() {
    Cmb1->clear();
    std::vector<std::string> entries;
    if (!RunOrEnd(this, [&] { entries = data::ReadRegistry(); })) return false;
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) names.append(Text(entry));
    Cmb1->addItems(names);
    // The list shows no choice while the week shows the registry's last class.
    Cmb1->setCurrentIndex(-1);
    if (!entries.empty()) x2 = entries.back();
    week.gruppa = data::ClassFileName(x2);
    if (!zapolnenie()) return false;
    if (!LoadOptions()) return false;
    if (!activatedOnce_) {
        activatedOnce_ = true;
        ApplyStoredColors(ctx_);
    }
    return true;
}

bool Form1::zapolnenie() {
    const bool read = RunOrEnd(this, [&] {
        // A click on an empty entry of the list (the registry's own appends make them) shows an
        // empty week rather than ending the program.
        if (IsMissingNamelessClass(week.gruppa))
            week.LayOut(data::WeekTokens{});
        else
            week.zapolnenie();
    });
    if (read) ShowWeek();
    return read;
}

bool Form1::LoadOptions() {
    return RunOrEnd(this, [&] { data::LoadOptions(ctx_.module); });
}

bool Form1::SaveOptions() {
    return RunOrReport(this, [&] {
        data::WriteColorNumbers(BackColorOf(this),
                                ctx_.module.AppliedForeColor.value_or(data::kButtonText));
    });
}

void Form1::ShowWeek() {
    for (size_t k = 0; k < Label1.size(); ++k) Label1[k]->setText(Text(week.LessonLines[k]));
    ShowCaptions();
}

void Form1::ShowCaptions() {
    for (int day = 1; day <= data::kDays; ++day)
        Frame(day)->setTitle(Text(week.DayCaptions[static_cast<size_t>(day)]));
    Command1->setText(Text(week.ToggleCaption));
}

void Form1::ChooseClass(int index) {
    if (index < 0) return;
    week.gruppa = data::ClassFileName(Cmb1->itemText(index).toStdString());
    zapolnenie();
}

void Form1::ToggleTimes() {
    week.Toggle();
    ShowCaptions();
}

void Form1::Exit() {
    const bool saved = SaveOptions();
    QApplication::exit(saved ? 0 : 1);
}

void Form1::OpenEditor() {
    hide();
    (new Form2(ctx_))->show();
}

void Form1::OpenSettings() {
    hide();
    (new Form3(ctx_))->show();
}

void Form1::closeEvent(QCloseEvent* event) {
    // A close asked for by the window system (a key of the desktop, say) is refused; the
    // program's own closing of its windows goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

}  // namespace ui
