#include "ui/windows/overview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "ui/support/class_editing.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/overview_model.h"
#include "ui/support/widgets.h"
#include "ui/windows/editor_window.h"
#include "week/school_grid.h"
#include "week/whole_school.h"

namespace ui {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 640;
// A class column fits a long lesson name on two lines; the number column a day's name.
constexpr int kColumnWidth = 120;

}  // namespace

OverviewWindow::OverviewWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("overviewWindow"), QStringLiteral("Сводное расписание"),
                  Kind::Window, parent),
      ctx_(context) {
    // A grid of the whole school needs room: the window can be resized and maximised.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowCloseButtonHint);
    setFont(SansSerif(8.25));
    BuildControls();
    resize(kWidth, kHeight);
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

void OverviewWindow::BuildControls() {
    model_ = new OverviewModel(this);

    dayLabel_ = MakeLabel(this, QStringLiteral("dayLabel"), QStringLiteral("День недели:"));
    dayChooser_ = new QComboBox(this);
    dayChooser_->setObjectName(QStringLiteral("dayChooser"));
    dayChooser_->addItem(QStringLiteral("Вся неделя"));
    for (int day = 1; day <= data::kDays; ++day)
        dayChooser_->addItem(QString::fromStdString(data::DayName(day)));
    dayLabel_->setBuddy(dayChooser_);
    connect(dayChooser_, &QComboBox::currentIndexChanged, this, &OverviewWindow::ChooseDay);

    timesBox_ = new QCheckBox(QStringLiteral("Показать время"), this);
    timesBox_->setObjectName(QStringLiteral("timesBox"));
    connect(timesBox_, &QCheckBox::toggled, model_, &OverviewModel::SetShowTimes);

    summary_ = MakeLabel(this, QStringLiteral("summary"), QString());

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("overviewGrid"));
    grid_->setModel(model_);
    grid_->setWordWrap(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every column and row has one size, so that a school of a thousand classes opens without
    // measuring its cells; a row holds two lines of a lesson's name.
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultSectionSize(kColumnWidth);
    columns->setHighlightSections(false);
    QHeaderView* rows = grid_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(2 * grid_->fontMetrics().lineSpacing() + 6);
    rows->setMinimumWidth(grid_->fontMetrics().horizontalAdvance(QStringLiteral("Понедельник")) +
                          12);
    rows->setHighlightSections(false);
    connect(grid_, &QTableView::doubleClicked, this, &OverviewWindow::EditCell);

    closeButton_ = MakeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"),
                              QRect(0, 0, 97, 25));
    connect(closeButton_, &QPushButton::clicked, this, &OverviewWindow::close);
    SetCancelButton(closeButton_);

    // The grid on paper as the window shows it: its day, with or without the bell times.
    auto paperButton = [this](const char* name, const QString& caption) {
        QPushButton* button = MakeButton(this, QString::fromLatin1(name), caption, QRect());
        // Room on either side of the caption, whatever the style's own margins.
        button->setMinimumWidth(button->sizeHint().width() + 16);
        return button;
    };
    printButton_ = paperButton("printButton", QStringLiteral("Печать…"));
    previewButton_ = paperButton("previewButton", QStringLiteral("Предварительный просмотр…"));
    pdfButton_ = paperButton("pdfButton", QStringLiteral("Сохранить в PDF…"));
    connect(printButton_, &QPushButton::clicked, this,
            [this] { PrintOverview(this, model_->school().sheets, PaperChoice()); });
    connect(previewButton_, &QPushButton::clicked, this,
            [this] { PreviewOverview(this, model_->school().sheets, PaperChoice()); });
    connect(pdfButton_, &QPushButton::clicked, this,
            [this] { SaveOverviewPdf(this, ctx_.folder, model_->school().sheets, PaperChoice()); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(dayLabel_);
    bar->addWidget(dayChooser_);
    bar->addSpacing(16);
    bar->addWidget(timesBox_);
    bar->addSpacing(16);
    bar->addWidget(summary_, 1);
    bar->addWidget(printButton_);
    bar->addWidget(previewButton_);
    bar->addWidget(pdfButton_);
    bar->addSpacing(16);
    bar->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
}

ColoredElements OverviewWindow::coloredElements() const {
    return {{const_cast<OverviewWindow*>(this), true, true},
            {dayLabel_, true, true, /*fill=*/false},
            {summary_, true, true, /*fill=*/false}};
}

bool OverviewWindow::Refresh() {
    week::WholeSchool school;
    if (!RunOrReport(this, [&] { school = week::ReadWholeSchool(ctx_.folder); })) {
        model_->SetSchool({}, CheckDate(ctx_));
        summary_->clear();
        return false;
    }
    model_->SetSchool(std::move(school), CheckDate(ctx_));
    summary_->setText(QString::fromStdString(week::CheckHeading(model_->check())));
    return true;
}

void OverviewWindow::ChooseDay(int index) { model_->SetDay(index); }

output::OverviewChoice OverviewWindow::PaperChoice() const {
    return {model_->day(), model_->timesShown()};
}

void OverviewWindow::EditCell(const QModelIndex& index) {
    if (!index.isValid()) return;
    const auto& classes = model_->school().sheets;
    if (index.column() < 0 || static_cast<size_t>(index.column()) >= classes.size()) return;
    const std::string className = classes[static_cast<size_t>(index.column())].className;
    EditorWindow* editor = EditorOnClass(ctx_, this, className, model_->RowAt(index.row()).day);
    if (editor == nullptr) return;  // reported; the overview stays
    hide();
    connect(editor, &EditorWindow::closed, this, &OverviewWindow::ComeBack);
    ShowCentred(editor);
}

void OverviewWindow::ComeBack() {
    show();
    // What the editor saved, and whatever else changed in the folder meanwhile.
    static_cast<void>(Refresh());
}

}  // namespace ui
