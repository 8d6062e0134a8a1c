// "Сводное расписание": the whole school's timetable on one grid, a column per class, with a
// chooser of the day shown, the bell times on request and the days the check finds fault with
// tinted. A double-click on a cell opens the editor on that class and day; the overview comes
// back with what was saved. The grid as shown can be printed, previewed and saved as a PDF.
#pragma once

#include "output/overview_pages.h"
#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace ui {

class OverviewModel;

class OverviewWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit OverviewWindow(AppContext& context, QWidget* parent = nullptr);

    // Reads the whole school and shows it. Returns false when the registry or the bell file
    // could not be read (reported); the window then shows nothing.
    [[nodiscard]] bool Refresh();

    const OverviewModel& model() const { return *model_; }
    ColoredElements coloredElements() const;

  private:
    void BuildControls();
    void ChooseDay(int index);
    // What of the grid goes on paper: what the window shows.
    output::OverviewChoice PaperChoice() const;
    // Opens the editor on the class and day of the cell, hiding this window meanwhile.
    void EditCell(const QModelIndex& index);
    void ComeBack();

    AppContext& ctx_;
    OverviewModel* model_ = nullptr;
    QLabel* dayLabel_ = nullptr;  // "День недели:"
    QComboBox* dayChooser_ = nullptr;
    QCheckBox* timesBox_ = nullptr;  // «Показать время»
    QLabel* summary_ = nullptr;      // the check's count
    QTableView* grid_ = nullptr;
    QPushButton* printButton_ = nullptr;    // «Печать…»
    QPushButton* previewButton_ = nullptr;  // «Предварительный просмотр…»
    QPushButton* pdfButton_ = nullptr;      // «Сохранить в PDF…»
    QPushButton* closeButton_ = nullptr;
};

}  // namespace ui
