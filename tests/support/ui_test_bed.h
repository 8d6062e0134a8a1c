// What every window test stands on: its own folder and context, the messages and endings the
// windows report through the failure seams, the files and the main window a test starts from,
// the windows' controls found by name, and no window left over afterwards.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <source_location>
#include <string>

#include "tests/support/temp_folder.h"
#include "ui/support/app_context.h"
#include "ui/support/failure.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace ui {
class MainWindow;
}

namespace testing_support {

class UiTestBed {
  public:
    // Fonts and style as the program sets them up; once, from initTestCase.
    static void SetUpApplication();

    // From init: a fresh folder, a fresh context whose school folder it is, nothing recorded, and
    // the seams recording every message and ending instead of showing or ending anything. The
    // process's current folder is left alone.
    void Begin();
    // From cleanup: windows closed meanwhile discarded, every window left deleted, the write
    // fault removed, the context and folder gone and the seams as they were. What was recorded
    // stays for checks made after it.
    void End();

    // The day the windows' check of the norms checks for, so that no window test changes with
    // the calendar: January 2026, the rules of 2020 and the standards of 2021 both in force.
    static constexpr week::CalendarDate kCheckDate{2026, 1, 15};

    ui::AppContext& ctx() { return *ctx_; }
    const ui::AppContext& ctx() const { return *ctx_; }
    // A fresh context in place of the current one, as at the program's next start in the same
    // school folder.
    void NewContext();
    const TempFolder& folder() const { return *folder_; }

    // Writes UTF-8 text into the folder as the Windows-1251 bytes the program's files hold; the
    // file's name stays UTF-8.
    void WriteText(const std::string& fileName, const std::string& text) const;
    // A school of one class, "5a": the registry naming it after an empty entry, and its empty
    // class file.
    void WriteOneClassSchool() const;
    // The main window made in the context and started as the program starts it.
    ui::MainWindow* StartMainWindow();

    QStringList messages;
    QList<int> endings;
    // The questions asked, and the answer every question gets ("Нет" unless a test says "Да").
    QStringList questions;
    bool answer = false;
    // The choices of buttons shown (their texts are among the questions too), and the caption of
    // the button each is answered with; an empty reply presses the default button. A reply that
    // is not among a choice's buttons fails the test.
    QList<ui::Choice> choices;
    QString reply;

  private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ui::AppContext> ctx_;
    ui::FailureSeams saved_;
};

// Records the failure of the running test, naming the child that is not there and the line that
// looked for it, and throws: a window without a control the test needs cannot be checked any
// further. Qt Test reports the exception as unhandled and ends the test program there.
[[noreturn]] void MissingChild(const QObject* parent, const QString& name, const char* type,
                               const std::source_location& where);

// The child of `parent` (at any depth) of type T named `name`. A missing one fails the test at
// once (see MissingChild), so the pointer returned is never null.
template <class T>
T* Child(const QObject* parent, const QString& name,
         const std::source_location& where = std::source_location::current()) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found) MissingChild(parent, name, T::staticMetaObject.className(), where);
    return found;
}

// The push button of `parent` named `name`; a missing one fails the test as Child does.
QPushButton* Button(const QObject* parent, const QString& name,
                    const std::source_location& where = std::source_location::current());

// Lets the windows closed so far be discarded now rather than at the next turn of the loop.
void DiscardClosedWindows();

// Types the text key by key, as a user would; QTest's own typing knows Latin letters only.
void TypeText(QWidget* widget, const QString& text);

// The entries of a combo box's list, in order.
QStringList Entries(const QComboBox* box);

}  // namespace testing_support
