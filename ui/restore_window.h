// The window that puts a copy of a school file back: the copies in the backup folder, newest
// first, what the copy picked holds, and the restore itself.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/school.h"
#include "ui/app_context.h"
#include "ui/apply_colors.h"
#include "ui/child_window.h"
#include "week/week_layout.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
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
    // there, otherwise the newest.
    void FillList(const std::string& pick = std::string());
    // The copy picked in the list, or nullptr.
    const data::Backup* Picked() const;
    // Shows what the copy picked holds; a copy that cannot be read shows why.
    void ShowPicked();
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

    AppContext& ctx_;
    // The copies the list shows, newest first; each list row keeps its index here.
    std::vector<data::Backup> backups_;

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
    QPushButton* closeButton_ = nullptr;    // "Закрыть"
};

}  // namespace ui
