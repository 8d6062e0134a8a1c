#include "ui/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QToolBar>
#include <utility>

#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/color_file.h"
#include "data/school_changes.h"
#include "ui/support/apply_colors.h"
#include "ui/support/change_undo.h"
#include "ui/support/colors.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/restore_alone.h"
#include "ui/support/shown_text.h"
#include "ui/support/widgets.h"
#include "ui/windows/check_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/overview_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/rooms_window.h"
#include "ui/windows/school_details_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/substitutions_window.h"
#include "ui/windows/teachers_window.h"

// The resources live in a static library, so they are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace ui {
namespace {

constexpr int kClientWidth = 740;
constexpr int kClientHeight = 351;

// Whether the backup folder holds a copy of the file; a folder that cannot be read holds none.
bool HasCopy(const data::SchoolFolder& folder, const std::string& fileName) {
    try {
        for (const data::Backup& backup : data::ListBackups(folder)) {
            if (backup.fileName == fileName) return true;
        }
    } catch (const data::FileError&) {
    }
    return false;
}

// The class file of the empty name exists only if a class without a name was saved.
bool IsMissingNamelessClass(const data::SchoolFolder& folder, const std::string& fileName) {
    return fileName == data::ClassFileName("") && !folder.Holds(fileName);
}

}  // namespace

std::string ClassShownAfterReading(const std::vector<std::string>& classes, std::string previous) {
    return classes.empty() ? previous : classes.back();
}

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::FramelessWindowHint), ctx_(context) {
    InitResources();
    setObjectName(QStringLiteral("mainWindow"));
    ctx_.mainWindow = this;
    setWindowTitle(QStringLiteral("Расписание уроков"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/raspisanie.png")));
    SetBackColor(this, data::kButtonFace);
    SetOwnForeColor(this, data::kMainWindowText);
    BuildMenu();
    BuildControls();
    int readOnlyLine = 0;
    if (ctx_.readOnly) {
        // Said once, under the menu, for as long as the school is open.
        auto* line = new QToolBar(this);
        line->setObjectName(QStringLiteral("readOnlyLine"));
        line->setMovable(false);
        line->setFloatable(false);
        QLabel* text =
            MakeLabel(line, QStringLiteral("readOnlyText"),
                      QStringLiteral("Папка только для чтения: изменения сохранить нельзя."));
        line->addWidget(text);
        addToolBar(Qt::TopToolBarArea, line);
        readOnlyLine = line->sizeHint().height();
        for (QAction* action : ChangingActions()) action->setEnabled(false);
    }
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + readOnlyLine + kClientHeight);
    ShowWeek();
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    fileMenu_ = bar->addMenu(QStringLiteral("&Файл"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    editorAction_ = fileMenu_->addAction(QStringLiteral("&Редактор расписаний"));
    editorAction_->setObjectName(QStringLiteral("editorAction"));
    editClassAction_ = fileMenu_->addAction(QStringLiteral("&Изменить расписание класса…"));
    editClassAction_->setObjectName(QStringLiteral("editClassAction"));
    removeClassAction_ = fileMenu_->addAction(QStringLiteral("&Удалить класс…"));
    removeClassAction_->setObjectName(QStringLiteral("removeClassAction"));
    fileMenu_->addSeparator();
    overviewAction_ = fileMenu_->addAction(QStringLiteral("&Сводное расписание…"));
    overviewAction_->setObjectName(QStringLiteral("overviewAction"));
    checkAction_ = fileMenu_->addAction(QStringLiteral("Пров&ерка расписания…"));
    checkAction_->setObjectName(QStringLiteral("checkAction"));
    teachersAction_ = fileMenu_->addAction(QStringLiteral("У&чителя…"));
    teachersAction_->setObjectName(QStringLiteral("teachersAction"));
    roomsAction_ = fileMenu_->addAction(QStringLiteral("Ка&бинеты…"));
    roomsAction_->setObjectName(QStringLiteral("roomsAction"));
    substitutionsAction_ = fileMenu_->addAction(QStringLiteral("&Замены…"));
    substitutionsAction_->setObjectName(QStringLiteral("substitutionsAction"));
    schoolDetailsAction_ = fileMenu_->addAction(QStringLiteral("Сведения о &школе…"));
    schoolDetailsAction_->setObjectName(QStringLiteral("schoolDetailsAction"));
    fileMenu_->addSeparator();
    printAction_ = fileMenu_->addAction(QStringLiteral("&Печать…"));
    printAction_->setObjectName(QStringLiteral("printAction"));
    printAction_->setShortcut(QKeySequence::Print);
    previewAction_ = fileMenu_->addAction(QStringLiteral("Пред&варительный просмотр…"));
    previewAction_->setObjectName(QStringLiteral("previewAction"));
    pdfAction_ = fileMenu_->addAction(QStringLiteral("Сохра&нить в PDF…"));
    pdfAction_->setObjectName(QStringLiteral("pdfAction"));
    xlsxAction_ = fileMenu_->addAction(QStringLiteral("Сохранить &для Excel…"));
    xlsxAction_->setObjectName(QStringLiteral("xlsxAction"));
    siteAction_ = fileMenu_->addAction(QStringLiteral("Опубликовать для са&йта…"));
    siteAction_->setObjectName(QStringLiteral("siteAction"));
    fileMenu_->addSeparator();
    undoAction_ = fileMenu_->addAction(QStringLiteral("&Отменить последнее изменение"));
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    undoAction_->setShortcut(QKeySequence::Undo);
    undoAction_->setEnabled(false);
    restoreAction_ = fileMenu_->addAction(QStringLiteral("Восстановить из &копии…"));
    restoreAction_->setObjectName(QStringLiteral("restoreAction"));
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(QStringLiteral("Вы&ход"));
    exitAction_->setObjectName(QStringLiteral("exitAction"));
    // A top-level item that acts when clicked, with no menu of its own.
    settingsAction_ = bar->addAction(QStringLiteral("&Настройка"));
    settingsAction_->setObjectName(QStringLiteral("settingsAction"));

    connect(editorAction_, &QAction::triggered, this, &MainWindow::OpenEditor);
    connect(editClassAction_, &QAction::triggered, this, &MainWindow::EditShownClass);
    connect(removeClassAction_, &QAction::triggered, this, &MainWindow::RemoveShownClass);
    connect(restoreAction_, &QAction::triggered, this, &MainWindow::OpenRestore);
    connect(undoAction_, &QAction::triggered, this, &MainWindow::UndoLast);
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainWindow::UpdateUndo);
    connect(overviewAction_, &QAction::triggered, this, &MainWindow::OpenOverview);
    connect(checkAction_, &QAction::triggered, this, &MainWindow::OpenCheck);
    connect(teachersAction_, &QAction::triggered, this, &MainWindow::OpenTeachers);
    connect(roomsAction_, &QAction::triggered, this, &MainWindow::OpenRooms);
    connect(substitutionsAction_, &QAction::triggered, this, &MainWindow::OpenSubstitutions);
    connect(schoolDetailsAction_, &QAction::triggered, this, &MainWindow::OpenSchoolDetails);
    connect(printAction_, &QAction::triggered, this, [this] { HandOut(PrintClass); });
    connect(previewAction_, &QAction::triggered, this, [this] { HandOut(PreviewClass); });
    connect(pdfAction_, &QAction::triggered, this, [this] { HandOut(SavePdf); });
    connect(xlsxAction_, &QAction::triggered, this,
            [this] { SaveXlsx(this, ctx_.folder, [this] { ComeBackShowing(); }); });
    connect(siteAction_, &QAction::triggered, this,
            [this] { PublishForSite(this, ctx_.folder, [this] { ComeBackShowing(); }); });
    connect(exitAction_, &QAction::triggered, this, &MainWindow::Exit);
    connect(settingsAction_, &QAction::triggered, this, &MainWindow::OpenSettings);
}

void MainWindow::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    const std::array<QPoint, data::kDays> corners = {
        QPoint(8, 16),  QPoint(208, 16),  QPoint(408, 16),
        QPoint(8, 184), QPoint(208, 184), QPoint(408, 184),
    };
    const QFont lineFont = SansSerif(8.25);
    for (int day = 1; day <= data::kDays; ++day) {
        const auto d = static_cast<size_t>(day - 1);
        QGroupBox* group = MakeCaptionFrame(client, QStringLiteral("dayGroup%1").arg(day),
                                            QString(), QRect(corners[d], QSize(185, 153)),
                                            /*bold=*/true);
        dayGroups_[d] = group;
        for (int row = 0; row < week::kLinesPerDay; ++row) {
            const int k = (day - 1) * week::kLinesPerDay + row;
            auto* line = new QLabel(group);
            line->setObjectName(QStringLiteral("lessonLine%1").arg(k));
            line->setGeometry(8, 16 + 16 * row, 169, 17);
            line->setFont(lineFont);
            line->setTextFormat(Qt::PlainText);
            lessonLines_[static_cast<size_t>(k)] = line;
        }
    }
    // Wednesday's caption is black from the start.
    SetForeColor(dayGroups_[2], 0);

    divider_ = new QFrame(client);
    divider_->setObjectName(QStringLiteral("divider"));
    divider_->setFrameShape(QFrame::VLine);
    divider_->setFrameShadow(QFrame::Plain);
    divider_->setLineWidth(1);
    divider_->setGeometry(600, 0, 1, kClientHeight);

    timesButton_ =
        MakeWrapButton(client, QStringLiteral("timesButton"), QString(), QRect(616, 24, 113, 41));
    connect(timesButton_, &QPushButton::clicked, this, &MainWindow::ToggleTimes);

    classListLabel_ = new QLabel(QStringLiteral("Список классов"), client);
    classListLabel_->setObjectName(QStringLiteral("classListLabel"));
    classListLabel_->setGeometry(616, 104, 113, 17);
    classListLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    classList_ = new QComboBox(client);
    classList_->setObjectName(QStringLiteral("classList"));
    classList_->setEditable(false);
    classList_->setGeometry(616, 120, 113, 21);
    classList_->setToolTip(QStringLiteral("список расписаний"));
    classList_->setMaxVisibleItems(kVisibleEntries);
    // A list that is not typed into opens as a menu of every entry in the program's style, which
    // ignores the number above (forty classes fill the screen); this one opens as a list.
    classList_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(classList_, &QComboBox::activated, this, &MainWindow::ChooseClass);

    exitButton_ = MakeButton(client, QStringLiteral("exitButton"), QStringLiteral("Выход"),
                             QRect(624, 304, 97, 33));
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::Exit);
}

ColoredElements MainWindow::coloredElements() const {
    // The window keeps its own text colour; the lesson lines are transparent.
    ColoredElements elements = {{const_cast<MainWindow*>(this), true, false}};
    for (QGroupBox* group : dayGroups_) elements.push_back({group, true, true});
    elements.push_back({classListLabel_, true, true});
    for (QLabel* line : lessonLines_) elements.push_back({line, true, true, /*fill=*/false});
    return elements;
}

std::vector<QAction*> MainWindow::ChangingActions() const {
    return {editorAction_, editClassAction_, removeClassAction_, undoAction_, restoreAction_};
}

void MainWindow::Start() {
    // Closing a window of the program never ends it; only "Выход" does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(windowIcon());
    ClearEditorWeek();
    ShowCentred(this);
    // A file that cannot be read has ended the program by now.
    static_cast<void>(Refresh());
}

void MainWindow::ComeBack() {
    show();
    setEnabled(true);
    static_cast<void>(Refresh());
}

void MainWindow::ComeBackShowing() {
    // Printing and saving change no file of the school: the class picked in the list stays.
    replacedClass_ = shownClass_;
    ComeBack();
}

void MainWindow::ClearEditorWeek() { ctx_.state.week.Clear(); }

bool MainWindow::Refresh() {
    classList_->clear();
    std::vector<std::string> entries;
    if (!RunOrEnd(this, [&] { entries = data::ReadRegistry(ctx_.folder); })) return false;
    // Each entry shows at most a line's worth of its name; the whole names are kept beside the
    // list, entry for entry, and filled in one call.
    // An empty line of the registry is no class: it is not listed (the file keeps it).
    std::erase_if(entries, [](const std::string& entry) { return entry.empty(); });
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) shown.append(Shown(entry));
    classList_->addItems(shown);
    lastClass_ = ClassShownAfterReading(entries, lastClass_);
    classNames_ = std::move(entries);
    // A class the editor replaced, or the one shown before printing or saving, is shown in place
    // of the registry's last one, this once.
    shownClass_ = std::exchange(replacedClass_, std::nullopt).value_or(lastClass_);
    week_.classFile = data::ClassFileName(shownClass_);
    ShowChosenClass();
    if (!FillWeek()) return false;
    if (!ReadColors()) return false;
    if (!refreshedOnce_) {
        refreshedOnce_ = true;
        ApplyStoredColors(ctx_);
    }
    UpdateUndo();
    return true;
}

bool MainWindow::FillWeek() {
    bool missing = false;
    const auto work = [&] {
        // A click on an empty entry of the list (the registry's own appends make them) shows an
        // empty week rather than ending the program.
        if (IsMissingNamelessClass(ctx_.folder, week_.classFile)) {
            week_.LayOut(data::WeekPlan{});
            return;
        }
        try {
            week_.Fill(ctx_.folder);
        } catch (const data::FileError& error) {
            missing = error.failure() == data::FileFailure::NotFound;
            // The fill empties the week before it reads: a class file that cannot be read is
            // reported over that empty week, not over the class before.
            ShowWeek();
            throw;
        }
    };
    const bool read = RunDescribingFailure(this, work, [&](QWidget* parent, const QString& text) {
        // A class file missing at start-up that the copies still hold: the school can be mended
        // from them, so the message offers the restore window rather than only ending.
        if (missing && !refreshedOnce_ && HasCopy(ctx_.folder, week_.classFile)) {
            OfferRestore(text);
            return;
        }
        FailFatal(parent, text);
    });
    if (read) ShowWeek();
    return read;
}

void MainWindow::OfferRestore(const QString& text) {
    Choice choice{text, {QStringLiteral("ОК"), QStringLiteral("Восстановить из копии…")}};
    choice.notice = true;
    choice.error = true;
    if (Choose(this, choice) != 1) {
        Seams().endProgram(1);
        return;
    }
    // The restore window alone; the start has failed, so its closing ends the program as the
    // failure would have.
    hide();
    OpenRestoreAlone(ctx_, [] { Seams().endProgram(1); });
}

bool MainWindow::ReadColors() {
    return RunOrEnd(this, [&] { ctx_.state.pending = data::ReadColorPair(ctx_.folder); });
}

bool MainWindow::SaveColors() {
    if (ctx_.readOnly) return true;
    return RunOrReport(this, [&] {
        data::WriteColorNumbers(ctx_.folder, BackColorOf(this),
                                ctx_.state.appliedFore.value_or(data::kButtonText));
    });
}

void MainWindow::ShowWeek() {
    for (size_t k = 0; k < lessonLines_.size(); ++k)
        lessonLines_[k]->setText(Shown(week_.LessonLine(k)));
    ShowCaptions();
}

void MainWindow::ShowCaptions() {
    for (int day = 1; day <= data::kDays; ++day) {
        const auto d = static_cast<size_t>(day);
        dayGroups_[d - 1]->setTitle(Shown(week_.dayCaptions[d]));
    }
    timesButton_->setText(Text(week_.toggleCaption));
}

void MainWindow::ShowChosenClass() {
    // The list's choice is the class whose week is on the screen (its last entry when it is
    // listed more than once), so that the items acting on it say which class that is.
    int chosen = -1;
    for (size_t i = 0; i < classNames_.size(); ++i) {
        if (classNames_[i] == shownClass_) chosen = static_cast<int>(i);
    }
    classList_->setCurrentIndex(chosen);
    const bool classShown = !shownClass_.empty();
    for (QAction* action :
         {editClassAction_, removeClassAction_, printAction_, previewAction_, pdfAction_})
        action->setEnabled(classShown);
    for (QAction* action : ChangingActions()) {
        if (ctx_.readOnly) action->setEnabled(false);
    }
}

void MainWindow::ChooseClass(int index) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= classNames_.size()) return;
    shownClass_ = classNames_[static_cast<size_t>(index)];
    week_.classFile = data::ClassFileName(shownClass_);
    ShowChosenClass();
    // A file that cannot be read has ended the program by now.
    static_cast<void>(FillWeek());
}

void MainWindow::ToggleTimes() {
    week_.Toggle();
    ShowCaptions();
}

void MainWindow::Exit() {
    const bool saved = SaveColors();
    QApplication::exit(saved ? 0 : 1);
}

void MainWindow::OpenEditor() {
    hide();
    ShowEditor(new EditorWindow(ctx_));
}

void MainWindow::HandOut(void (*entry)(QWidget*, const data::SchoolFolder&, const std::string&,
                                       const std::function<void()>&)) {
    entry(this, ctx_.folder, shownClass_, [this] { ComeBackShowing(); });
}

void MainWindow::ShowEditor(EditorWindow* editor) {
    connect(editor, &EditorWindow::closed, this, &MainWindow::ComeBack);
    connect(editor, &EditorWindow::classReplaced, this,
            [this](const QString& name) { replacedClass_ = name.toStdString(); });
    ShowCentred(editor);
}

void MainWindow::EditShownClass() {
    // The class file is read again, as the week shows it: the editor starts from what the file
    // holds now.
    data::WeekPlan read;
    const std::string fileName = data::ClassFileName(shownClass_);
    if (!RunOrReport(this, [&] { read = data::ReadClassFile(ctx_.folder, fileName); })) return;
    hide();
    auto* editor = new EditorWindow(ctx_);
    editor->EditClass(shownClass_, read);
    ShowEditor(editor);
}

void MainWindow::RemoveShownClass() {
    const QString name = QString::fromStdString(shownClass_);
    if (!AskYesNo(this, QStringLiteral("Удалить расписание класса «%1»?").arg(Shown(name)))) return;
    // Removed or not, the list shows the registry as it is now. The copy's name is not shown:
    // the copies are found in the restore window.
    static_cast<void>(RunChange(this, [&] { return data::RemoveClass(ctx_.folder, shownClass_); }));
    // The class removed is no longer the one to show when the registry names none: the week
    // is then the empty one of a school without classes, as at the first start.
    lastClass_.clear();
    static_cast<void>(Refresh());
}

void MainWindow::UpdateUndo() {
    const Undoable undoable = NewestUndoable(ctx_.folder);
    undoAction_->setText(UndoMenuText(undoable));
    undoAction_->setEnabled(undoable.newest.has_value() && !ctx_.readOnly);
}

void MainWindow::UndoLast() {
    // The history is read again: what the item said may have changed since it was shown.
    const Undoable undoable = NewestUndoable(ctx_.folder);
    if (!undoable.newest) {
        UpdateUndo();
        return;
    }
    // Undone or not, the week and the item show the folder as it is now.
    static_cast<void>(UndoAfterAsking(this, ctx_.folder, undoable.history, *undoable.newest));
    static_cast<void>(Refresh());
}

void MainWindow::OpenRestore() {
    hide();
    auto* restore = new RestoreWindow(ctx_);
    connect(restore, &RestoreWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(restore);
}

void MainWindow::OpenOverview() {
    auto* overview = new OverviewWindow(ctx_);
    // A school whose registry or bell file cannot be read has been reported; the window stays.
    if (!overview->Refresh()) {
        delete overview;
        return;
    }
    hide();
    connect(overview, &OverviewWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(overview);
}

void MainWindow::OpenCheck() {
    auto* check = new CheckWindow(ctx_);
    if (!check->Refresh()) {
        delete check;
        return;
    }
    hide();
    connect(check, &CheckWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(check);
}

void MainWindow::OpenTeachers() {
    auto* teachers = new TeachersWindow(ctx_);
    // A school file it cannot read has been reported; the main window stays.
    if (!teachers->Loaded()) {
        delete teachers;
        return;
    }
    hide();
    connect(teachers, &TeachersWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(teachers);
}

void MainWindow::OpenSubstitutions() {
    auto* substitutions = new SubstitutionsWindow(ctx_);
    // A school file it cannot read has been reported; the main window stays.
    if (!substitutions->Loaded()) {
        delete substitutions;
        return;
    }
    hide();
    connect(substitutions, &SubstitutionsWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(substitutions);
}

void MainWindow::OpenSchoolDetails() {
    auto* details = new SchoolDetailsWindow(ctx_);
    // A file it cannot read has been reported; the main window stays.
    if (!details->Loaded()) {
        delete details;
        return;
    }
    hide();
    connect(details, &SchoolDetailsWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(details);
}

void MainWindow::OpenRooms() {
    auto* rooms = new RoomsWindow(ctx_);
    // A school file it cannot read has been reported; the main window stays.
    if (!rooms->Loaded()) {
        delete rooms;
        return;
    }
    hide();
    connect(rooms, &RoomsWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(rooms);
}

void MainWindow::OpenSettings() {
    hide();
    auto* settings = new SettingsWindow(ctx_);
    connect(settings, &SettingsWindow::closed, this, &MainWindow::ComeBack);
    ShowCentred(settings);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (!PressFocusedButton(this, event)) QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close asked for by the window system (a key of the desktop, say) is refused; the
    // program's own closing of its windows goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

}  // namespace ui
