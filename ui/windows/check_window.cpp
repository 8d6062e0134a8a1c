#include "ui/windows/check_window.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/support/class_editing.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/widgets.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/rooms_window.h"
#include "ui/windows/teachers_window.h"
#include "week/school_grid.h"
#include "week/whole_school.h"

namespace ui {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 480;
// Where a finding's item keeps the class and the day it opens the editor on.
constexpr int kClassRole = Qt::UserRole;
constexpr int kDayRole = Qt::UserRole + 1;
// And what it is about (week::FindingAbout): only a finding's own item has it.
constexpr int kAboutRole = Qt::UserRole + 2;

}  // namespace

CheckWindow::CheckWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("checkWindow"), QStringLiteral("Проверка расписания"),
                  Kind::Window, parent),
      ctx_(context) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowCloseButtonHint);
    setFont(SansSerif(8.25));
    BuildControls();
    resize(kWidth, kHeight);
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

void CheckWindow::BuildControls() {
    heading_ = MakeLabel(this, QStringLiteral("checkHeading"), QString());
    heading_->setFont(SansSerif(9.75, /*bold=*/true));

    auto* dateLabel =
        MakeLabel(this, QStringLiteral("checkDateLabel"), QStringLiteral("Проверить на дату:"));
    const week::CalendarDate shown = CheckDate(ctx_);
    date_ = new QDateEdit(QDate(shown.year, shown.month, shown.day), this);
    date_->setObjectName(QStringLiteral("checkDate"));
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date_->setCalendarPopup(true);
    dateLabel->setBuddy(date_);
    connect(date_, &QDateEdit::dateChanged, this, [this] { static_cast<void>(Refresh()); });

    findings_ = new QTreeWidget(this);
    findings_->setObjectName(QStringLiteral("findingList"));
    findings_->setColumnCount(1);
    findings_->setHeaderHidden(true);
    findings_->setWordWrap(true);
    findings_->setUniformRowHeights(false);
    findings_->header()->setStretchLastSection(true);
    connect(findings_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditFinding(item); });

    norms_ = MakeLabel(this, QStringLiteral("normsApplied"), QString());
    norms_->setWordWrap(true);

    closeButton_ = MakeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"),
                              QRect(0, 0, 97, 25));
    connect(closeButton_, &QPushButton::clicked, this, &CheckWindow::close);
    SetCancelButton(closeButton_);

    auto* foot = new QHBoxLayout;
    foot->addWidget(norms_, 1);
    foot->addWidget(closeButton_, 0, Qt::AlignBottom);
    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(dateLabel);
    top->addWidget(date_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(findings_, 1);
    layout->addLayout(foot);
}

ColoredElements CheckWindow::coloredElements() const {
    return {{const_cast<CheckWindow*>(this), true, true},
            {heading_, true, true, /*fill=*/false},
            {norms_, true, true, /*fill=*/false}};
}

bool CheckWindow::Refresh() {
    findings_->clear();
    week::WholeSchool school;
    if (!RunOrReport(this, [&] { school = week::ReadWholeSchool(ctx_.folder); })) {
        check_ = {};
        heading_->clear();
        return false;
    }
    week::CheckOptions options;
    const QDate date = date_->date();
    options.date = {date.year(), date.month(), date.day()};
    // The overview's tints follow the date chosen here.
    ctx_.state.checkDate = options.date;
    check_ = week::CheckSchool(school, options);
    heading_->setText(QString::fromStdString(week::CheckCounts(check_)));
    QStringList foot;
    for (const std::string& note : check_.notes) foot.append(QString::fromStdString(note));
    foot.append(QString::fromStdString(week::NormsApplied(options.date)));
    norms_->setText(foot.join(QLatin1Char('\n')));
    QFont bold = findings_->font();
    bold.setBold(true);
    // The problems first, the warnings and the files not read apart, each by class with something
    // to say, its findings in the check's order.
    QList<QTreeWidgetItem*> sections;
    const std::pair<week::FindingGroup, QString> lists[] = {
        {week::FindingGroup::Problems, QStringLiteral("Нарушения: %1")},
        {week::FindingGroup::Warnings, QStringLiteral("Предупреждения: %1")},
        {week::FindingGroup::Unreadable, QStringLiteral("Файлы классов не прочитаны: %1")}};
    for (const auto& [list, title] : lists) {
        QList<QTreeWidgetItem*> groups;
        QTreeWidgetItem* group = nullptr;
        int count = 0;
        for (const week::Finding& finding : check_.findings) {
            if (week::GroupOf(finding.kind) != list) continue;
            ++count;
            const QString className = QString::fromStdString(finding.className);
            if (group == nullptr || group->data(0, kClassRole).toString() != className) {
                group = new QTreeWidgetItem({className});
                group->setData(0, kClassRole, className);
                group->setFont(0, bold);
                groups.append(group);
            }
            auto* item = new QTreeWidgetItem(group, {QString::fromStdString(finding.text)});
            item->setData(0, kClassRole, className);
            item->setData(0, kDayRole, finding.day == 0 ? 1 : finding.day);
            item->setData(0, kAboutRole, static_cast<int>(finding.about));
            item->setToolTip(0, item->text(0));
        }
        if (count == 0) continue;
        auto* section = new QTreeWidgetItem({title.arg(count)});
        section->setFont(0, bold);
        section->addChildren(groups);
        sections.append(section);
    }
    findings_->addTopLevelItems(sections);
    findings_->expandAll();
    if (!sections.isEmpty()) findings_->setCurrentItem(sections.front());
    return true;
}

ChildWindow* CheckWindow::WindowFor(week::FindingAbout about, const std::string& className,
                                    int day) {
    // A window that could not read the school has said why, and is not shown.
    auto opened = [&](auto* window) -> ChildWindow* {
        if (window->Loaded()) {
            window->ShowClassNamed(className);
            return window;
        }
        delete window;
        return nullptr;
    };
    switch (about) {
        case week::FindingAbout::Teachers:
            return opened(new TeachersWindow(ctx_));
        case week::FindingAbout::Rooms:
            return opened(new RoomsWindow(ctx_));
        case week::FindingAbout::Bells:
            // The bell file's findings are the school's: no class's window mends them.
            return nullptr;
        case week::FindingAbout::Week:
            break;
    }
    return EditorOnClass(ctx_, this, className, day);
}

void CheckWindow::EditFinding(QTreeWidgetItem* item) {
    // A section's and a class's own lines only group findings; a double-click there folds them.
    if (item == nullptr || !item->data(0, kAboutRole).isValid()) return;
    const std::string className = item->data(0, kClassRole).toString().toStdString();
    ChildWindow* window =
        WindowFor(static_cast<week::FindingAbout>(item->data(0, kAboutRole).toInt()), className,
                  item->data(0, kDayRole).toInt());
    if (window == nullptr) return;  // reported; the list stays
    hide();
    connect(window, &ChildWindow::closed, this, &CheckWindow::ComeBack);
    ShowCentred(window);
}

void CheckWindow::ComeBack() {
    show();
    // The class just saved, and whatever else changed in the folder meanwhile; a file that
    // cannot be read now has been reported by the refresh.
    static_cast<void>(Refresh());
}

}  // namespace ui
