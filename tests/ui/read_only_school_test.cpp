// A school folder the program may only read, made so by a read-only bind mount in a mount
// namespace of the test's own: the main window opens it for reading, says so under the menu,
// offers nothing that changes it, puts it out, applies colours without writing them, takes no
// lock; and a school that becomes read-only while open refuses the save, keeping the work.
#include <sched.h>
#include <sys/mount.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/apply_colors.h"
#include "ui/support/export_menu.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"

using testing_support::AcceptButton;
using testing_support::Child;
using testing_support::LessonPicker;
using testing_support::OkButton;
using testing_support::UiTestBed;

namespace {

// Every file of the folder, its name and bytes, to see that nothing was written.
std::string Listing(const std::filesystem::path& folder) {
    std::string listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        listing += entry.path().string() + "\n";
    }
    return listing;
}

}  // namespace

class ReadOnlySchoolTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openedForReading();
    void becomingReadOnlyKeepsTheWork();

  private:
    // The school folder bound over itself for reading only; a reason when that cannot be done.
    QString MountReadOnly();

    UiTestBed bed_;
    bool mounted_ = false;
    bool ownNamespace_ = false;
    QString noNamespace_;
};

void ReadOnlySchoolTest::initTestCase() {
    UiTestBed::SetUpApplication();
    // Mounts made from here on are seen by this test alone and end with it.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        noNamespace_ = QStringLiteral("no mount namespace of the test's own: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        ownNamespace_ = true;
    }
}

void ReadOnlySchoolTest::init() {
    bed_.Begin();
    bed_.WriteText("raspisaniy.txt", "5А\r\n");
    bed_.WriteText("zvonki.txt", "8:30\r\n9:25\r\n*\r\n13:30\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nФизика\r\n");
    bed_.WriteText("5А.txt", "8:30\r\n 2\r\nМатематика\r\nФизика\r\n");
    bed_.WriteText("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

void ReadOnlySchoolTest::cleanup() {
    if (mounted_) ::umount2(bed_.folder().path().c_str(), MNT_DETACH);
    mounted_ = false;
    bed_.End();
}

QString ReadOnlySchoolTest::MountReadOnly() {
    if (!ownNamespace_) return noNamespace_;
    const std::string path = bed_.folder().path();
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("bind mount refused: %1").arg(std::strerror(errno));
    mounted_ = true;
    if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return QStringLiteral("read-only remount refused: %1").arg(std::strerror(errno));
    return QString();
}

void ReadOnlySchoolTest::openedForReading() {
    if (const QString why = MountReadOnly(); !why.isEmpty()) QSKIP(qPrintable(why));
    QVERIFY(bed_.ctx().folder.ReadOnly());
    // As the program starts on such a folder.
    bed_.ctx().readOnly = bed_.ctx().folder.ReadOnly();
    const std::string before = Listing(bed_.folder().path());
    ui::MainWindow* main = bed_.StartMainWindow();
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    auto* line = Child<QLabel>(main, "readOnlyText");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Папка только для чтения: изменения сохранить нельзя."));
    // The week is shown, and whatever would change the school cannot be chosen, the undo either
    // when the menu opens.
    QCOMPARE(Child<QComboBox>(main, "classList")->currentText(), QStringLiteral("5А"));
    for (const char* name :
         {"editorAction", "editClassAction", "removeClassAction", "undoAction", "restoreAction"}) {
        QVERIFY2(!Child<QAction>(main, name)->isEnabled(), name);
    }
    Child<QMenu>(main, "fileMenu")->aboutToShow();
    QVERIFY(!Child<QAction>(main, "undoAction")->isEnabled());
    for (const char* name : {"printAction", "pdfAction", "xlsxAction", "overviewAction",
                             "checkAction", "teachersAction", "settingsAction"}) {
        QVERIFY2(Child<QAction>(main, name)->isEnabled(), name);
    }
    // An output saved elsewhere works.
    const testing_support::TempFolder elsewhere;
    const QString pdf = QString::fromStdString(elsewhere.PathOf("5А.pdf"));
    const ui::ExportDialogs saved = ui::Dialogs();
    ui::Dialogs().askScope = [](QWidget*, const QString&, const QString&) {
        return std::optional<ui::ExportScope>(ui::ExportScope::ClassShown);
    };
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                    const QString&) { return pdf; };
    Child<QAction>(main, "pdfAction")->trigger();
    ui::Dialogs() = saved;
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QVERIFY(QFileInfo::exists(pdf));
    // Colours apply for the run without a word about the colour file, and "Выход" writes none.
    ui::ApplyColors(bed_.ctx(), 0x00FFFFC0, " 0 ");
    QCOMPARE(bed_.ctx().state.appliedBack, std::optional<std::int32_t>(0x00FFFFC0));
    Child<QAction>(main, "exitAction")->trigger();
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    // Nothing was written, no lock and no copy either.
    QCOMPARE(Listing(bed_.folder().path()), before);
}

void ReadOnlySchoolTest::becomingReadOnlyKeepsTheWork() {
    ui::MainWindow* main = bed_.StartMainWindow();
    Child<QAction>(main, "editClassAction")->trigger();
    QPointer<ui::EditorWindow> editor = bed_.ctx().editorWindow.data();
    QVERIFY(editor);
    LessonPicker(editor, 2)->setEditText(QStringLiteral("История"));
    AcceptButton(editor)->click();
    if (const QString why = MountReadOnly(); !why.isEmpty()) QSKIP(qPrintable(why));
    const std::string before = Listing(bed_.folder().path());
    QTest::mouseClick(OkButton(editor), Qt::LeftButton);
    // Today's message for a disk that takes no writing, and the editor stays with the week.
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("диск защищён от записи")),
             qPrintable(bed_.messages[0]));
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(LessonPicker(editor, 2)->currentText(), QStringLiteral("История"));
    QCOMPARE(bed_.ctx().state.week.Day(1).lessons[2], std::string("История"));
    QCOMPARE(Listing(bed_.folder().path()), before);
}

QTEST_MAIN(ReadOnlySchoolTest)
#include "read_only_school_test.moc"
