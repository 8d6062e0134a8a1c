// What every window test stands on: its own current folder and context, the messages and endings
// the windows report through the failure seams, and no window left over afterwards.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "tests/support/temp_folder.h"
#include "ui/app_context.h"
#include "ui/failure.h"

class QComboBox;
class QWidget;

namespace testing_support {

class UiTestBed {
  public:
    // Fonts and style as the program sets them up; once, from initTestCase.
    static void SetUpApplication();

    // From init: a fresh folder made current, a fresh context, nothing recorded, and the seams
    // recording every message and ending instead of showing or ending anything.
    void Begin();
    // From cleanup: windows closed meanwhile discarded, every window left deleted, the write
    // fault removed, the context and folder gone and the seams as they were. What was recorded
    // stays for checks made after it.
    void End();

    ui::AppContext& ctx() { return *ctx_; }
    const ui::AppContext& ctx() const { return *ctx_; }
    // A fresh context in place of the current one, as at the program's next start.
    void NewContext() { ctx_ = std::make_unique<ui::AppContext>(); }
    const TempFolder& folder() const { return *folder_; }

    QStringList messages;
    QList<int> endings;

  private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ui::AppContext> ctx_;
    ui::FailureSeams saved_;
};

// Lets the windows closed so far be discarded now rather than at the next turn of the loop.
void DiscardClosedWindows();

// Types the text key by key, as a user would; QTest's own typing knows Latin letters only.
void TypeText(QWidget* widget, const QString& text);

// The entries of a combo box's list, in order.
QStringList Entries(const QComboBox* box);

}  // namespace testing_support
