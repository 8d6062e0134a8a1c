#include "ui/windows/restore_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <span>
#include <string_view>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/lesson_file.h"
#include "data/room_file.h"
#include "data/school_details.h"
#include "data/school_files.h"
#include "data/substitution_file.h"
#include "data/teacher_file.h"
#include "data/text_values.h"
#include "ui/support/change_undo.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/shown_text.h"
#include "ui/support/widgets.h"

namespace ui {
namespace {

constexpr int kWidth = 826;
constexpr int kHeight = 409;
// The list of copies on the left, the preview on the right under its title, which has two lines
// for a change's title and that of its first file's copy.
constexpr QRect kListRect(8, 8, 316, 353);
constexpr QRect kPreviewTitleRect(336, 8, 482, 34);
constexpr QRect kPreviewRect(332, 45, 486, 316);
constexpr int kButtonTop = 373;
// A day group of the week, as in the main window but a little narrower: three in a row, each
// line as wide as the longest lesson name of a school's usual list.
constexpr int kDayWidth = 158;
constexpr int kDayHeight = 153;
constexpr int kDayStepX = 164;
constexpr int kDayStepY = 160;
constexpr int kLineHeight = 16;

// A teachers file's lines as the preview lists them: «5А, Математика: Иванова И. П.».
std::vector<std::string> TeacherLines(const data::TeacherFile& file) {
    std::vector<std::string> lines;
    for (const data::LessonTeachers& lesson : file.lessons) {
        if (lesson.teachers.empty()) continue;
        std::string line = lesson.className + ", " + lesson.lesson + ": " + lesson.teachers[0];
        for (size_t i = 1; i < lesson.teachers.size(); ++i) line += ", " + lesson.teachers[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

// A substitutions file's lines as the preview lists them: «12.01.2027, 5А, урок 2: Иванова И. П.
// → Петров С. С.», «… → урок отменён», «12.01.2027: отсутствует Иванова И. П. (болезнь)».
std::vector<std::string> SubstitutionLines(const data::SubstitutionFile& file) {
    std::vector<std::string> lines;
    for (const data::Absence& absence : file.absences) {
        std::string line = data::DateText(absence.date) + ": отсутствует " + absence.teacher;
        if (!absence.reason.empty()) line += " (" + absence.reason + ")";
        lines.push_back(std::move(line));
    }
    for (const data::Substitution& s : file.substitutions) {
        lines.push_back(data::DateText(s.date) + ", " + s.className + ", урок " +
                        std::to_string(s.lesson) + ": " + s.absent + " → " +
                        (s.substitute.empty() ? std::string("урок отменён") : s.substitute));
    }
    return lines;
}

// The rules of a rooms file, one a line as the rooms window shows them.
std::vector<std::string> RoomLines(const data::RoomFile& file) {
    std::vector<std::string> lines;
    for (const data::ClassRoom& line : file.classRooms)
        lines.push_back("Класс " + line.className + ": " + line.room);
    for (const data::TeacherRoom& line : file.teacherRooms)
        lines.push_back("Учитель " + line.teacher + ": " + line.room);
    for (const data::LessonRoom& line : file.lessonRooms)
        lines.push_back("Урок " + line.className + ", " + line.lesson + ": " + line.room);
    for (const std::string& room : file.sharedRooms) lines.push_back("Общий: " + room);
    return lines;
}

// The particulars' lines as the preview lists them: «Название школы: …» for each line given.
std::vector<std::string> SchoolDetailLines(const data::SchoolDetailTexts& texts) {
    static constexpr const char* kCaptions[data::kSchoolDetailLines] = {
        "Название школы", "Должность директора", "Директор",
        "Утверждение",    "Длительность урока",  "Недельная нагрузка учителя"};
    std::vector<std::string> lines;
    for (size_t i = 0; i < data::kSchoolDetailLines; ++i) {
        if (!texts.lines[i].empty()) lines.push_back(kCaptions[i] + (": " + texts.lines[i]));
    }
    for (const std::string& line : texts.laterLines) lines.push_back(line);
    return lines;
}

// The list's columns.
constexpr int kFileColumn = 0;
constexpr int kWhenColumn = 1;
constexpr int kFileColumnWidth = 170;
// What a row keeps in its first column: a copy's index in backups_, a change's in history_.
constexpr int kCopyRole = Qt::UserRole;
constexpr int kChangeRole = Qt::UserRole + 1;

// The file column as wide as its captions, but never so wide that the times are pushed out of
// view: two changes of one class differ only there. A caption cut short shows whole in its tool
// tip.
void FitFileColumn(QTreeWidget* list) {
    list->resizeColumnToContents(kFileColumn);
    // Room for the scroll bar that many rows bring, whether or not it is there yet.
    const int times = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(kWhenColumn) +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int widest = list->width() - 2 * list->frameWidth() - times;
    const int width = std::min(list->columnWidth(kFileColumn), widest);
    list->setColumnWidth(kFileColumn, std::max(width, kFileColumnWidth));
}

// When a copy or a change was made, as the program shows it.
QString ShownStamp(const std::string& stamp) { return Shown(data::ShownStamp(stamp)); }

// A school file as a copy of it would be named, for a file of a change that has no copy.
data::Backup AsCopy(const std::string& fileName) {
    data::Backup file;
    file.fileName = fileName;
    if (data::KindOfFile(fileName) == data::SchoolFileKind::ClassFile) {
        file.className = data::ClassNameOfFile(fileName);
    }
    return file;
}

// The copy as the user finds it in the school folder: "backup/5А.2026-12-22_10-15-03.txt".
std::string CopyPath(const data::Backup& backup) { return data::CopyPath(backup.name); }

// A line of a preview: plain text in the windows' usual font, so a name from a file is never
// taken for markup.
QLabel* MakeLine(QWidget* parent, const QString& name, QRect rect) {
    QLabel* line = MakeLabel(parent, name, QString());
    line->setTextFormat(Qt::PlainText);
    line->setGeometry(rect);
    return line;
}

// A group of `count` preview lines, one under the other, as the main window's day groups are:
// lines[first] to lines[first + count - 1], each named `lineName` with its place in `lines`.
QGroupBox* MakeLinedGroup(QWidget* page, const QString& name, const QString& caption, QPoint corner,
                          const QString& lineName, std::span<QLabel*> lines, size_t first,
                          size_t count) {
    QGroupBox* group = MakeCaptionFrame(page, name, caption,
                                        QRect(corner, QSize(kDayWidth, kDayHeight)), /*bold=*/true);
    for (size_t row = 0; row < count; ++row) {
        const int y = 16 + kLineHeight * static_cast<int>(row);
        lines[first + row] = MakeLine(group, lineName + QString::number(first + row),
                                      QRect(8, y, kDayWidth - 14, 17));
    }
    return group;
}

}  // namespace

RestoreWindow::RestoreWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("restoreWindow"), QStringLiteral("Восстановление из копии"),
                  Kind::Window, parent),
      ctx_(context) {
    setFixedSize(kWidth, kHeight);
    setFont(SansSerif(8.25));
    BuildList();
    BuildPreview();

    restoreButton_ = MakeButton(this, QStringLiteral("restoreButton"),
                                QStringLiteral("Восстановить"), QRect(8, kButtonTop, 113, 27));
    undoButton_ =
        MakeButton(this, QStringLiteral("undoButton"), QStringLiteral("Отменить это изменение"),
                   QRect(129, kButtonTop, 187, 27));
    closeButton_ = MakeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"),
                              QRect(kWidth - 8 - 97, kButtonTop, 97, 27));
    connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::RestorePicked);
    connect(undoButton_, &QPushButton::clicked, this, &RestoreWindow::UndoPicked);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    SetCancelButton(closeButton_);
    connect(backupList_, &QTreeWidget::currentItemChanged, this, &RestoreWindow::ShowPicked);
    connect(backupList_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* row) {
        FillChangeRow(row);
        FitFileColumn(backupList_);
    });

    FillList();
    backupList_->setFocus();
    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

void RestoreWindow::BuildList() {
    backupList_ = new QTreeWidget(this);
    backupList_->setObjectName(QStringLiteral("backupList"));
    backupList_->setFont(SansSerif(8.25));
    backupList_->setGeometry(kListRect);
    backupList_->setColumnCount(2);
    backupList_->setHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Копия от")});
    backupList_->setRootIsDecorated(false);
    backupList_->setUniformRowHeights(true);
    backupList_->setAllColumnsShowFocus(true);
    backupList_->setSelectionMode(QAbstractItemView::SingleSelection);
    backupList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    backupList_->setTextElideMode(Qt::ElideRight);
    QHeaderView* header = backupList_->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(true);
    header->resizeSection(kFileColumn, kFileColumnWidth);
}

void RestoreWindow::BuildPreview() {
    previewTitle_ = MakeLine(this, QStringLiteral("previewTitle"), kPreviewTitleRect);
    previewTitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewTitle_->setWordWrap(true);
    preview_ = new QStackedWidget(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setGeometry(kPreviewRect);
    weekPage_ = BuildWeekPage();
    bellPage_ = BuildBellPage();
    namesPage_ = BuildNamesPage();
    messagePage_ = BuildMessagePage();
    for (QWidget* page : {weekPage_, bellPage_, namesPage_, messagePage_})
        preview_->addWidget(page);
}

QWidget* RestoreWindow::BuildWeekPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("weekPreview"));
    for (int day = 1; day <= data::kDays; ++day) {
        const auto d = static_cast<size_t>(day - 1);
        const QPoint corner(kDayStepX * static_cast<int>(d % 3),
                            kDayStepY * static_cast<int>(d / 3));
        dayGroups_[d] = MakeLinedGroup(page, QStringLiteral("previewDay%1").arg(day), QString(),
                                       corner, QStringLiteral("previewLine"), lessonLines_,
                                       d * week::kLinesPerDay, week::kLinesPerDay);
    }
    return page;
}

QWidget* RestoreWindow::BuildBellPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("bellPreview"));
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        const auto s = static_cast<size_t>(shift - 1);
        shiftGroups_[s] = MakeLinedGroup(page, QStringLiteral("previewShift%1").arg(shift),
                                         QString::fromStdString(data::ShiftName(shift)),
                                         QPoint(kDayStepX * static_cast<int>(s), 0),
                                         QStringLiteral("previewBell"), bellLines_,
                                         s * data::kBellsPerShift, data::kBellsPerShift);
    }
    return page;
}

QWidget* RestoreWindow::BuildNamesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("namesPreview"));
    namesCaption_ = MakeLine(page, QStringLiteral("previewNamesCaption"),
                             QRect(4, 0, kPreviewRect.width() - 4, 17));
    names_ = new QListWidget(page);
    names_->setObjectName(QStringLiteral("previewNames"));
    names_->setFont(SansSerif(8.25));
    names_->setGeometry(0, 20, kPreviewRect.width(), kPreviewRect.height() - 20);
    // What a copy holds is only looked at here.
    names_->setSelectionMode(QAbstractItemView::NoSelection);
    names_->setFocusPolicy(Qt::NoFocus);
    names_->setUniformItemSizes(true);
    return page;
}

QWidget* RestoreWindow::BuildMessagePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("messagePreview"));
    message_ = MakeLine(page, QStringLiteral("previewMessage"),
                        QRect(4, 0, kPreviewRect.width() - 8, kPreviewRect.height()));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    return page;
}

ColoredElements RestoreWindow::coloredElements() const {
    ColoredElements elements = {{const_cast<RestoreWindow*>(this), true, true},
                                {previewTitle_, true, true, /*fill=*/false},
                                {namesCaption_, true, true, /*fill=*/false},
                                {message_, true, true, /*fill=*/false}};
    for (QGroupBox* group : dayGroups_) elements.push_back({group, true, true});
    for (QLabel* line : lessonLines_) elements.push_back({line, true, true, /*fill=*/false});
    for (QGroupBox* group : shiftGroups_) elements.push_back({group, true, true});
    for (QLabel* line : bellLines_) elements.push_back({line, true, true, /*fill=*/false});
    return elements;
}

QString RestoreWindow::FileCaption(const data::Backup& backup) {
    switch (data::KindOfFile(backup.fileName)) {
        case data::SchoolFileKind::Registry:
            return QStringLiteral("Список классов (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::Bells:
            return QStringLiteral("Звонки (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::Lessons:
            return QStringLiteral("Уроки (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::Teachers:
            return QStringLiteral("Учителя (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::Substitutions:
            return QStringLiteral("Замены (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::Rooms:
            return QStringLiteral("Кабинеты (%1)").arg(Text(backup.fileName));
        case data::SchoolFileKind::SchoolDetails:
            return QStringLiteral("Сведения о школе (%1)").arg(Text(backup.fileName));
        default:
            break;
    }
    // A class saved without a name has a file too, ".txt"; it is named by its file.
    if (backup.className.empty())
        return QStringLiteral("Класс без названия (%1)").arg(Shown(backup.fileName));
    return QStringLiteral("Класс %1").arg(Shown(backup.className));
}

QString RestoreWindow::WhenCaption(const data::Backup& backup) {
    QString when = ShownStamp(backup.stamp);
    if (backup.sequence > 1) when += QStringLiteral(" (%1)").arg(backup.sequence);
    return when;
}

void RestoreWindow::FillList(const std::string& pick) {
    // The preview is shown once, at the end, for the row picked then.
    const QSignalBlocker quiet(backupList_);
    restoreButton_->setEnabled(false);
    undoButton_->setEnabled(false);
    // The rows go before the copies and changes they point into.
    backupList_->clear();
    backups_.clear();
    history_.clear();
    const bool listed = RunOrReport(this, [&] { backups_ = data::ListBackups(ctx_.folder); });
    copyNames_ = data::NamesOf(backups_);
    copyIndex_.clear();
    for (size_t i = 0; i < backups_.size(); ++i) copyIndex_.emplace(backups_[i].name, i);
    if (listed) history_ = data::KeptHistory(ctx_.folder, copyNames_);
    // The copies of the changes are shown under them; the others stand alone, as copies made
    // before the history was kept.
    std::vector<bool> ofChanges(backups_.size(), false);
    for (const data::HistoryEntry& entry : history_) {
        for (const data::ChangedFile& file : entry.files) {
            const auto found = copyIndex_.find(file.copyName);
            if (found != copyIndex_.end()) ofChanges[found->second] = true;
        }
    }
    const bool changes = !history_.empty();
    backupList_->setHeaderLabels(
        changes ? QStringList{QStringLiteral("Изменение"), QStringLiteral("Время")}
                : QStringList{QStringLiteral("Файл"), QStringLiteral("Копия от")});
    backupList_->setRootIsDecorated(changes);
    // Newest first: the changes from the end of the history, the copies as listed, merged by
    // their time; a change goes before a copy of the same second.
    QList<QTreeWidgetItem*> rows;
    ShownTexts shown;
    QTreeWidgetItem* picked = nullptr;
    size_t change = history_.size();
    size_t copy = 0;
    auto nextLoneCopy = [&] {
        while (copy < backups_.size() && ofChanges[copy]) ++copy;
        return copy < backups_.size();
    };
    while (change > 0 || nextLoneCopy()) {
        const bool takeChange =
            change > 0 && (!nextLoneCopy() || history_[change - 1].stamp >= backups_[copy].stamp);
        if (takeChange) {
            QTreeWidgetItem* row = ChangeRow(--change, shown);
            rows.append(row);
            const std::vector<data::ChangedFile>& files = history_[change].files;
            for (size_t i = 0; !picked && !pick.empty() && i < files.size(); ++i) {
                if (files[i].copyName != pick) continue;
                FillChangeRow(row);
                picked = row->child(static_cast<int>(i));
            }
            continue;
        }
        const data::Backup& backup = backups_[copy];
        auto* item = new QTreeWidgetItem({FileCaption(backup), WhenCaption(backup)});
        item->setData(kFileColumn, kCopyRole, static_cast<qulonglong>(copy));
        // Where the copy lies, for a user who looks for it in the school folder.
        item->setToolTip(kFileColumn, Shown(CopyPath(backup)));
        rows.append(item);
        if (!picked && !pick.empty() && backup.name == pick) picked = item;
        ++copy;
    }
    backupList_->addTopLevelItems(rows);
    if (rows.isEmpty()) {
        if (listed) {
            // A line that says so, which cannot be picked.
            auto* none = new QTreeWidgetItem({QStringLiteral("Копий пока нет.")});
            none->setFlags(Qt::NoItemFlags);
            // In the list's own text colour: it is to be read, not taken for a row turned off.
            none->setForeground(kFileColumn, backupList_->palette().brush(QPalette::Text));
            backupList_->addTopLevelItem(none);
            none->setFirstColumnSpanned(true);
        }
        ShowMessage(listed
                        ? QStringLiteral("Копия появится здесь, как только программа в первый раз "
                                         "изменит один из файлов школы.")
                        : QStringLiteral("Список копий не прочитан."));
        return;
    }
    if (!picked) picked = backupList_->topLevelItem(0);
    if (picked->parent()) picked->parent()->setExpanded(true);
    backupList_->setCurrentItem(picked);
    ShowPicked();
}

QTreeWidgetItem* RestoreWindow::ChangeRow(size_t entry, ShownTexts& shown) const {
    const data::HistoryEntry& change = history_[entry];
    auto [what, newWhat] = shown.whats.try_emplace(change.what);
    if (newWhat) what->second = Shown(change.what);
    auto [stamp, newStamp] = shown.stamps.try_emplace(change.stamp);
    if (newStamp) stamp->second = ShownStamp(change.stamp);
    auto* row = new QTreeWidgetItem({what->second, stamp->second});
    row->setData(kFileColumn, kChangeRole, static_cast<qulonglong>(entry));
    row->setToolTip(kFileColumn, row->text(kFileColumn));
    // Its files are put under it when it is first opened: a long history opens at once.
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return row;
}

void RestoreWindow::FillChangeRow(QTreeWidgetItem* row) const {
    const QVariant index = row->data(kFileColumn, kChangeRole);
    if (!index.isValid() || row->childCount() > 0) return;
    const auto entry = static_cast<size_t>(index.toULongLong());
    if (entry >= history_.size()) return;
    for (const data::ChangedFile& file : history_[entry].files) {
        const auto found = copyIndex_.find(file.copyName);
        auto* item = new QTreeWidgetItem(row);
        if (file.copyName.empty() || found == copyIndex_.end()) {
            item->setText(kFileColumn, FileCaption(AsCopy(file.fileName)));
            item->setText(kWhenColumn, file.copyName.empty() ? QStringLiteral("новый файл")
                                                             : QStringLiteral("копии нет"));
            continue;
        }
        const data::Backup& backup = backups_[found->second];
        item->setText(kFileColumn, FileCaption(backup));
        item->setText(kWhenColumn, WhenCaption(backup));
        item->setData(kFileColumn, kCopyRole, static_cast<qulonglong>(found->second));
        item->setToolTip(kFileColumn, Shown(CopyPath(backup)));
    }
}

const data::Backup* RestoreWindow::Picked() const {
    const QTreeWidgetItem* item = backupList_->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return nullptr;
    const QVariant index = item->data(kFileColumn, kCopyRole);
    if (!index.isValid()) return nullptr;
    const auto i = static_cast<size_t>(index.toULongLong());
    return i < backups_.size() ? &backups_[i] : nullptr;
}

std::optional<size_t> RestoreWindow::PickedChange() const {
    const QTreeWidgetItem* item = backupList_->currentItem();
    if (!item) return std::nullopt;
    const QVariant index = item->data(kFileColumn, kChangeRole);
    if (!index.isValid()) return std::nullopt;
    const auto i = static_cast<size_t>(index.toULongLong());
    return i < history_.size() ? std::optional<size_t>(i) : std::nullopt;
}

void RestoreWindow::ShowPicked() {
    restoreButton_->setEnabled(false);
    undoButton_->setEnabled(false);
    if (const std::optional<size_t> change = PickedChange()) {
        const data::HistoryEntry& entry = history_[*change];
        FillChangeRow(backupList_->currentItem());
        backupList_->currentItem()->setExpanded(true);
        FitFileColumn(backupList_);
        const bool undoable = data::CanUndo(entry, copyNames_);
        undoButton_->setEnabled(undoable);
        const QString title =
            QStringLiteral("%1, %2").arg(Shown(entry.what), ShownStamp(entry.stamp));
        if (!undoable) {
            previewTitle_->setText(title);
            message_->setText(
                QStringLiteral("Копий этого изменения больше нет: его нельзя "
                               "отменить. Оставшиеся копии можно восстановить по "
                               "одной, выбрав их под ним."));
            preview_->setCurrentWidget(messagePage_);
            return;
        }
        // The first of its files that has a copy; the rows under it show the others. Whether
        // that copy reads is shown in the preview; the change is undone through all of them.
        for (const data::ChangedFile& file : entry.files) {
            const auto found = copyIndex_.find(file.copyName);
            if (found == copyIndex_.end()) continue;
            static_cast<void>(ShowCopy(backups_[found->second], title + QStringLiteral(": ")));
            return;
        }
        previewTitle_->setText(title);
        message_->setText(
            QStringLiteral("Файлов этого изменения до него не было: отмена уберёт "
                           "их в копии."));
        preview_->setCurrentWidget(messagePage_);
        return;
    }
    const data::Backup* backup = Picked();
    if (!backup) {
        const QTreeWidgetItem* item = backupList_->currentItem();
        if (item && item->parent()) {
            // A file of a change without a copy to show: one the change made, or one whose
            // copy is gone.
            previewTitle_->setText(item->text(kFileColumn));
            message_->setText(item->text(kWhenColumn) == QStringLiteral("новый файл")
                                  ? QStringLiteral("Этого файла до изменения не было.")
                                  : QStringLiteral("Копии этого файла больше нет."));
            preview_->setCurrentWidget(messagePage_);
            return;
        }
        ShowMessage(QStringLiteral("Выберите копию в списке."));
        return;
    }
    restoreButton_->setEnabled(ShowCopy(*backup, QString()));
}

bool RestoreWindow::ShowCopy(const data::Backup& backup, const QString& title) {
    previewTitle_->setText(
        title + QStringLiteral("%1, копия от %2").arg(FileCaption(backup), WhenCaption(backup)));
    // A copy that cannot be read, or holds more than its format allows, shows why here; it
    // cannot be put back.
    return RunDescribingFailure(
        this,
        [&] {
            const std::string bytes = data::ReadBackup(ctx_.folder, backup);
            try {
                Preview(backup.fileName, bytes);
            } catch (const data::FileError& e) {
                // The readers name the school file; what was refused is the copy.
                throw data::FileError(CopyPath(backup), e.operation(), e.failure(),
                                      e.errorNumber());
            }
        },
        [this](QWidget*, const QString& text) {
            message_->setText(text);
            preview_->setCurrentWidget(messagePage_);
        });
}

void RestoreWindow::Preview(const std::string& fileName, const std::string& bytes) {
    switch (data::KindOfFile(fileName)) {
        case data::SchoolFileKind::Registry:
            ShowNames(data::ParseRegistry(bytes), QStringLiteral("Классов в копии: %1."),
                      QStringLiteral("В копии нет ни одного класса."));
            break;
        case data::SchoolFileKind::Bells:
            ShowBells(bytes);
            break;
        case data::SchoolFileKind::Lessons:
            ShowNames(data::ParseLessonFile(bytes), QStringLiteral("Уроков в копии: %1."),
                      QStringLiteral("В копии нет ни одного урока."));
            break;
        case data::SchoolFileKind::Teachers:
            ShowNames(TeacherLines(data::ParseTeacherFile(bytes)),
                      QStringLiteral("Уроков с учителями в копии: %1."),
                      QStringLiteral("В копии нет ни одного учителя."));
            break;
        case data::SchoolFileKind::Substitutions:
            ShowNames(SubstitutionLines(data::ParseSubstitutionFile(bytes)),
                      QStringLiteral("Строк замен в копии: %1."),
                      QStringLiteral("В копии нет ни одной замены."));
            break;
        case data::SchoolFileKind::Rooms:
            ShowNames(RoomLines(data::ParseRoomFile(bytes)),
                      QStringLiteral("Правил о кабинетах в копии: %1."),
                      QStringLiteral("В копии нет ни одного кабинета."));
            break;
        case data::SchoolFileKind::SchoolDetails:
            ShowNames(SchoolDetailLines(data::SchoolDetailTextsOf(bytes)),
                      QStringLiteral("Строк сведений в копии: %1."),
                      QStringLiteral("В копии нет сведений о школе."));
            break;
        default:
            ShowWeek(bytes);
            break;
    }
}

void RestoreWindow::ShowMessage(const QString& text) {
    if (!Picked()) previewTitle_->clear();
    message_->setText(text);
    preview_->setCurrentWidget(messagePage_);
}

void RestoreWindow::ShowWeek(const std::string& bytes) {
    week::WeekLayout week;
    week.LayOut(data::ParseClassFile(bytes));
    for (int day = 1; day <= data::kDays; ++day) {
        const auto d = static_cast<size_t>(day);
        // The start time goes with the day's name, where the copy has one: it may be what
        // tells two copies apart.
        QString caption = Shown(week.dayCaptions[d]);
        if (!week.StartTime(day).empty())
            caption += QStringLiteral(" (%1)").arg(Shown(week.StartTime(day)));
        dayGroups_[d - 1]->setTitle(caption);
    }
    for (size_t k = 0; k < lessonLines_.size(); ++k) {
        const QString line = Shown(week.LessonLine(k));
        lessonLines_[k]->setText(line);
        lessonLines_[k]->setToolTip(line);
    }
    preview_->setCurrentWidget(weekPage_);
}

void RestoreWindow::ShowBells(const std::string& bytes) {
    data::BellTimes times;
    data::ParseBellFile(bytes, times);
    for (int shift = 1; shift <= data::kShifts; ++shift) {
        for (int lesson = 1; lesson <= data::kBellsPerShift; ++lesson) {
            const auto k = static_cast<size_t>((shift - 1) * data::kBellsPerShift + lesson - 1);
            const std::string& time = times.At(shift, lesson);
            bellLines_[k]->setText(time.empty()
                                       ? QStringLiteral("%1)").arg(lesson)
                                       : QStringLiteral("%1) %2").arg(lesson).arg(Shown(time)));
        }
    }
    preview_->setCurrentWidget(bellPage_);
}

void RestoreWindow::ShowNames(const std::vector<std::string>& names, const QString& counted,
                              const QString& none) {
    names_->clear();
    QStringList shown;
    // The empty entries the registry's own appends leave between names show nothing.
    for (const std::string& name : names) {
        if (!name.empty()) shown.append(Shown(name));
    }
    names_->addItems(shown);
    namesCaption_->setText(shown.isEmpty() ? none : counted.arg(shown.size()));
    preview_->setCurrentWidget(namesPage_);
}

void RestoreWindow::RestorePicked() {
    const data::Backup* picked = Picked();
    if (!picked) return;
    // Copied: refilling the list replaces the copies.
    const data::Backup backup = *picked;
    // A file that is not there has nothing to keep among the copies.
    const bool present = ctx_.folder.Holds(backup.fileName);
    const QString question =
        QStringLiteral("Восстановить «%1» из копии от %2?%3")
            .arg(Shown(backup.fileName), WhenCaption(backup),
                 present ? QStringLiteral(" Текущий файл сохранится в копиях.") : QString());
    if (!AskYesNo(this, question)) return;
    const bool done = RunChange(this, [&] { return data::RestoreCopy(ctx_.folder, backup); });
    // The current file was copied first, whether the restore went through or not: the list
    // shows the copies as they are now.
    FillList(backup.name);
    if (done) emit restored();
}

void RestoreWindow::UndoPicked() {
    const std::optional<size_t> change = PickedChange();
    if (!change) return;
    const bool done = UndoAfterAsking(this, ctx_.folder, history_, *change);
    // Undone or not, the list shows the changes and copies as they are now.
    FillList();
    if (done) emit restored();
}

}  // namespace ui
