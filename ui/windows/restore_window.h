// The window that puts the school's files back: the changes of the history and the copies made
// outside it (before the history, or of a change whose entry could not be written), newest
// first; under each change the files it touched. It shows what a copy holds, puts a copy back,
// and undoes a change whole.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/school.h"
#include "data/school_changes.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"
#include "week/week_layout.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ui {

class RestoreWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit RestoreWindow(AppContext& context, QWidget* parent = nullptr);

    ColoredElements coloredElements() const;

    // What the list calls a copy's file: "Класс 5А", "Звонки (zvonki.txt)", …
    static QString FileCaption(const data::Backup& backup);
    // When a copy was made, as the list shows it: "22.12.2026 10:15:03", with " (2)" for the
    // second copy made in the same second.
    static QString WhenCaption(const data::Backup& backup);

  signals:
    // A copy was put back in place of its file.
    void restored();

  private:
    void BuildList();
    void BuildPreview();
    QWidget* BuildWeekPage();
    QWidget* BuildBellPage();
    QWidget* BuildNamesPage();
    QWidget* BuildMessagePage();

    // Refills the list from the backup folder and picks the copy named `pick` when it is still
    // there, otherwise the newest row.
    void FillList(const std::string& pick = std::string());
    // A change's row; its files' rows go under it when it is opened (FillChangeRow).
    // Its texts are taken from `shown`, which keeps each what and time once shown: a long
    // history repeats a few of them many times.
    struct ShownTexts {
        std::unordered_map<std::string, QString> whats;
        std::unordered_map<std::string, QString> stamps;
    };
    QTreeWidgetItem* ChangeRow(size_t entry, ShownTexts& shown) const;
    // Puts a row under a change's row for each of its files, once.
    void FillChangeRow(QTreeWidgetItem* row) const;
    // The copy picked in the list, or nullptr.
    const data::Backup* Picked() const;
    // The index in history_ of the change picked in the list, or nothing.
    std::optional<size_t> PickedChange() const;
    // Shows what the row picked stands for: a copy's bytes, or a change's files and the first of
    // its copies; a copy that cannot be read shows why.
    void ShowPicked();
    // Shows what the copy holds under a title that begins with `title`; whether it could be read.
    bool ShowCopy(const data::Backup& backup, const QString& title);
    // Shows the copy's bytes as its file's format reads them. Throws FileError for a copy its
    // reader refuses.
    void Preview(const std::string& fileName, const std::string& bytes);
    void ShowMessage(const QString& text);
    void ShowWeek(const std::string& bytes);
    void ShowBells(const std::string& bytes);
    // The non-empty names, under a caption counting them (`counted` takes the count) or saying
    // there are `none`.
    void ShowNames(const std::vector<std::string>& names, const QString& counted,
                   const QString& none);
    // Asks, then puts the copy picked back in place of its file.
    void RestorePicked();
    // Asks, then undoes the change picked.
    void UndoPicked();

    AppContext& ctx_;
    // The copies in the backup folder, newest first; each row of a copy keeps its index here.
    std::vector<data::Backup> backups_;
    // Their names, to look up the copies of the changes, and where each stands in backups_.
    data::CopyNames copyNames_;
    std::unordered_map<std::string, size_t> copyIndex_;
    // The changes of the history, oldest first; each row of a change keeps its index here.
    std::vector<data::HistoryEntry> history_;

    QTreeWidget* backupList_ = nullptr;  // the copies: file and time
    QLabel* previewTitle_ = nullptr;     // what the preview shows
    QStackedWidget* preview_ = nullptr;  // one of the four pages below
    // A class's week: six day groups, Monday to Saturday, eight lines each (line k belongs to
    // day k / 8 + 1).
    QWidget* weekPage_ = nullptr;
    std::array<QGroupBox*, data::kDays> dayGroups_{};
    std::array<QLabel*, week::kLessonLines> lessonLines_{};
    // The bell times of each shift, "1) 8:00" to "8) …".
    QWidget* bellPage_ = nullptr;
    std::array<QGroupBox*, data::kShifts> shiftGroups_{};
    std::array<QLabel*, data::kShifts * data::kBellsPerShift> bellLines_{};
    // The class names of the registry or the lesson names.
    QWidget* namesPage_ = nullptr;
    QLabel* namesCaption_ = nullptr;
    QListWidget* names_ = nullptr;
    // A line of text: no copy picked, or why the copy cannot be read.
    QWidget* messagePage_ = nullptr;
    QLabel* message_ = nullptr;

    QPushButton* restoreButton_ = nullptr;  // "Восстановить"
    QPushButton* undoButton_ = nullptr;     // "Отменить это изменение"
    QPushButton* closeButton_ = nullptr;    // "Закрыть"
};

}  // namespace ui
