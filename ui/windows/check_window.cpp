#include "ui/windows/check_window.h"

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
#include "week/school_grid.h"
#include "week/whole_school.h"

namespace ui {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 480;
// Where a finding's item keeps the class and the day it opens the editor on.
constexpr int kClassRole = Qt::UserRole;
constexpr int kDayRole = Qt::UserRole + 1;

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

    findings_ = new QTreeWidget(this);
    findings_->setObjectName(QStringLiteral("findingList"));
    findings_->setColumnCount(1);
    findings_->setHeaderHidden(true);
    findings_->setWordWrap(true);
    findings_->setUniformRowHeights(false);
    findings_->header()->setStretchLastSection(true);
    connect(findings_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditFinding(item); });

    norms_ = MakeLabel(this, QStringLiteral("normsApplied"),
                       QString::fromStdString(week::NormsApplied()));
    norms_->setWordWrap(true);

    closeButton_ = MakeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"),
                              QRect(0, 0, 97, 25));
    connect(closeButton_, &QPushButton::clicked, this, &CheckWindow::close);
    SetCancelButton(closeButton_);

    auto* foot = new QHBoxLayout;
    foot->addWidget(norms_, 1);
    foot->addWidget(closeButton_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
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
    check_ = week::CheckSchool(school);
    heading_->setText(QString::fromStdString(week::CheckHeading(check_)));
    // One group per class with something to say, its findings in the check's order.
    QList<QTreeWidgetItem*> groups;
    QTreeWidgetItem* group = nullptr;
    QFont groupFont = findings_->font();
    groupFont.setBold(true);
    for (const week::Finding& finding : check_.findings) {
        const QString className = QString::fromStdString(finding.className);
        if (group == nullptr || group->data(0, kClassRole).toString() != className) {
            group = new QTreeWidgetItem({className});
            group->setData(0, kClassRole, className);
            group->setFont(0, groupFont);
            groups.append(group);
        }
        auto* item = new QTreeWidgetItem(group, {QString::fromStdString(finding.text)});
        item->setData(0, kClassRole, className);
        item->setData(0, kDayRole, finding.day == 0 ? 1 : finding.day);
        item->setToolTip(0, item->text(0));
    }
    findings_->addTopLevelItems(groups);
    findings_->expandAll();
    if (!groups.isEmpty()) findings_->setCurrentItem(groups.front());
    return true;
}

void CheckWindow::EditFinding(QTreeWidgetItem* item) {
    // A class's own line only groups its findings; a double-click there opens or folds it.
    if (item == nullptr || item->parent() == nullptr) return;
    const std::string className = item->data(0, kClassRole).toString().toStdString();
    EditorWindow* editor = EditorOnClass(ctx_, this, className, item->data(0, kDayRole).toInt());
    if (editor == nullptr) return;  // reported; the list stays
    hide();
    connect(editor, &EditorWindow::closed, this, &CheckWindow::ComeBack);
    ShowCentred(editor);
}

void CheckWindow::ComeBack() {
    show();
    // The class just saved, and whatever else changed in the folder meanwhile; a file that
    // cannot be read now has been reported by the refresh.
    static_cast<void>(Refresh());
}

}  // namespace ui
