// Correcting a class: the editor opened on the class shown, saving a name that exists only after
// a question, and removing a class from the school.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/export_menu.h"
#include "ui/support/failure.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/main_window.h"

using testing_support::AcceptButton;
using testing_support::Child;
using testing_support::ClassList;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::DayGroup;
using testing_support::Entries;
using testing_support::LessonPicker;
using testing_support::NextDayButton;
using testing_support::OkButton;
using testing_support::PreviousDayButton;
using testing_support::StartTimePicker;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

const std::string kRegistry = "\r\n5А\r\n\r\n7Б\r\n";
const std::string k5A = "8:30\r\n 2\r\nМатематика\r\nЧтение\r\n9:25\r\n 1\r\nФизика\r\n";
const std::string k7B = "10:20\r\n 1\r\nХимия\r\n";
const std::string kBells = "8:30\r\n9:25\r\n*\r\n14:00\r\n";
const std::string kSavedBells =
    "8:30\r\n9:25\r\n\r\n\r\n\r\n\r\n\r\n\r\n*\r\n14:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kLessons = "Математика\r\nЧтение\r\nФизика\r\nЛитература\r\n";

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

}  // namespace

class ClassCorrectionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void editingChangesOnlyThatLesson();
    void editingUnreadableClassKeepsMainWindow();
    void existingNameAsksFirst_data();
    void existingNameAsksFirst();
    void newNameSavedAsBefore();
    void refusedNameRefusedBeforeQuestion();
    void removingClass_data();
    void removingClass();
    void questionsDefaultToNo();
    void menuOrder();
    void menuHandsOutTheClassShown();
    void cancelledOutputBringsBackTheClassShown_data();
    void cancelledOutputBringsBackTheClassShown();

  private:
    void WriteSchool();
    ui::MainWindow* StartMain();
    QString Line(int k) const {
        return Child<QLabel>(main_, QStringLiteral("lessonLine%1").arg(k))->text();
    }
    void ChooseClass(const QString& name);
    ui::EditorWindow* OpenEditor(const char* action);

    UiTestBed bed_;
    QPointer<ui::MainWindow> main_;
    std::function<bool(QWidget*, const QString&)> realAsk_;
};

void ClassCorrectionTest::initTestCase() {
    UiTestBed::SetUpApplication();
    realAsk_ = ui::Seams().ask;
}

void ClassCorrectionTest::WriteSchool() {
    const testing_support::TempFolder& folder = bed_.folder();
    folder.Write("raspisaniy.txt", Cp1251(kRegistry));
    folder.Write("5А.txt", Cp1251(k5A));
    folder.Write("7Б.txt", Cp1251(k7B));
    folder.Write("zvonki.txt", kBells);
    folder.Write("uroki.txt", Cp1251(kLessons));
    folder.Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

ui::MainWindow* ClassCorrectionTest::StartMain() {
    main_ = new ui::MainWindow(bed_.ctx());
    main_->Start();
    return main_;
}

void ClassCorrectionTest::ChooseClass(const QString& name) {
    auto* classes = ClassList(main_);
    const int index = classes->findText(name);
    QVERIFY(index >= 0);
    emit classes->activated(index);
}

ui::EditorWindow* ClassCorrectionTest::OpenEditor(const char* action) {
    Child<QAction>(main_, action)->trigger();
    return bed_.ctx().editorWindow;
}

void ClassCorrectionTest::editingChangesOnlyThatLesson() {
    WriteSchool();
    StartMain();
    ChooseClass(QStringLiteral("5А"));
    ui::EditorWindow* editor = OpenEditor("editClassAction");
    QVERIFY(editor);
    QVERIFY(!main_->isVisible());
    auto* name = ClassNameBox(editor);
    QCOMPARE(name->text(), QStringLiteral("5А"));
    QVERIFY(name->isEnabled());
    auto* day = DayGroup(editor);
    QVERIFY(day->isEnabled());
    QCOMPARE(day->title(), QStringLiteral("Понедельник ✓"));
    QCOMPARE(StartTimePicker(editor)->currentText(), QStringLiteral("8:30"));
    QCOMPARE(LessonPicker(editor, 0)->currentText(), QStringLiteral("Математика"));
    auto* second = LessonPicker(editor, 1);
    QCOMPARE(second->currentText(), QStringLiteral("Чтение"));
    // Tuesday came from the file too.
    NextDayButton(editor)->click();
    QCOMPARE(LessonPicker(editor, 0)->currentText(), QStringLiteral("Физика"));
    PreviousDayButton(editor)->click();

    second->setEditText(QStringLiteral("Литература"));
    AcceptButton(editor)->click();
    OkButton(editor)->click();
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.questions.isEmpty());
    QCOMPARE(bed_.folder().Read("5А.txt"),
             Cp1251("8:30\r\n 2\r\nМатематика\r\nЛитература\r\n9:25\r\n 1\r\nФизика\r\n"));
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(kRegistry));
    QCOMPARE(bed_.folder().Read("7Б.txt"), Cp1251(k7B));
    // The main window is back on the class just saved, not on the registry's last one.
    QVERIFY(main_->isVisible());
    QCOMPARE(Line(1), QStringLiteral("Литература"));
    // A later refresh follows the registry again.
    QVERIFY(main_->Refresh());
    QCOMPARE(Line(0), QStringLiteral("Химия"));
}

void ClassCorrectionTest::editingUnreadableClassKeepsMainWindow() {
    WriteSchool();
    StartMain();
    ChooseClass(QStringLiteral("5А"));
    QVERIFY(QFile::remove(QString::fromStdString(bed_.folder().PathOf("5А.txt"))));
    QVERIFY(!OpenEditor("editClassAction"));
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «5А.txt»: файл не найден.")});
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(main_->isVisible());
}

void ClassCorrectionTest::existingNameAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("Нет keeps everything") << false;
    QTest::newRow("Да replaces the class") << true;
}

void ClassCorrectionTest::existingNameAsksFirst() {
    QFETCH(bool, answer);
    WriteSchool();
    StartMain();
    ui::EditorWindow* editor = OpenEditor("editorAction");
    QVERIFY(editor);
    CreateButton(editor)->click();
    TypeText(ClassNameBox(editor), QStringLiteral("5А"));
    StartTimePicker(editor)->setEditText(QStringLiteral("9:25"));
    LessonPicker(editor, 0)->setEditText(QStringLiteral("Физика"));
    AcceptButton(editor)->click();
    bed_.answer = answer;
    OkButton(editor)->click();
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral("Расписание класса «5А» уже есть. Заменить его?")});
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(kRegistry));
    if (!answer) {
        // Nothing written; the editor stays open with the week typed.
        QCOMPARE(bed_.folder().Read("5А.txt"), Cp1251(k5A));
        QCOMPARE(bed_.folder().Read("zvonki.txt"), kBells);
        QVERIFY(bed_.ctx().editorWindow);
        QVERIFY(editor->isVisible());
        QCOMPARE(ClassNameBox(editor)->text(), QStringLiteral("5А"));
        QVERIFY(!main_->isVisible());
        return;
    }
    QCOMPARE(bed_.folder().Read("5А.txt"), Cp1251("9:25\r\n 1\r\nФизика\r\n"));
    QCOMPARE(bed_.folder().Read("zvonki.txt"), kSavedBells);
    QVERIFY(main_->isVisible());
    QCOMPARE(Line(0), QStringLiteral("Физика"));
    // The registry's empty lines are not listed; the class replaced is the list's choice.
    auto* classes = ClassList(main_);
    QCOMPARE(Entries(classes), (QStringList{QStringLiteral("5А"), QStringLiteral("7Б")}));
    QCOMPARE(classes->currentText(), QStringLiteral("5А"));
}

void ClassCorrectionTest::newNameSavedAsBefore() {
    WriteSchool();
    StartMain();
    ui::EditorWindow* editor = OpenEditor("editorAction");
    CreateButton(editor)->click();
    TypeText(ClassNameBox(editor), QStringLiteral("9В"));
    LessonPicker(editor, 0)->setEditText(QStringLiteral("Физика"));
    AcceptButton(editor)->click();
    OkButton(editor)->click();
    QVERIFY(bed_.questions.isEmpty());
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(kRegistry + "\r\n9В\r\n"));
    QCOMPARE(bed_.folder().Read("9В.txt"), Cp1251("\r\n 1\r\nФизика\r\n"));
    QCOMPARE(Line(0), QStringLiteral("Физика"));
}

void ClassCorrectionTest::refusedNameRefusedBeforeQuestion() {
    WriteSchool();
    bed_.folder().Write("raspisaniy.txt", Cp1251(kRegistry + "\r\nzvonki\r\n"));
    StartMain();
    ui::EditorWindow* editor = OpenEditor("editorAction");
    CreateButton(editor)->click();
    TypeText(ClassNameBox(editor), QStringLiteral("zvonki"));
    OkButton(editor)->click();
    QVERIFY(bed_.questions.isEmpty());
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages.first().startsWith(QStringLiteral("Класс «zvonki» нельзя сохранить")));
    QCOMPARE(bed_.folder().Read("zvonki.txt"), kBells);
}

void ClassCorrectionTest::removingClass_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<std::string>("registry");  // afterwards, as UTF-8
    QTest::addColumn<QString>("files");         // the folder afterwards
    QTest::newRow("Нет keeps it") << QStringLiteral("5А") << false << kRegistry
                                  << QStringLiteral(
                                         "5А.txt 7Б.txt config.txt raspisaniy.txt "
                                         "uroki.txt zvonki.txt");
    // The class file goes to the copies, with the registry as it was before.
    QTest::newRow("the first") << QStringLiteral("5А") << true << std::string("\r\n7Б\r\n")
                               << QStringLiteral(
                                      "7Б.txt backup config.txt "
                                      "raspisaniy.txt uroki.txt zvonki.txt");
    QTest::newRow("the last") << QStringLiteral("7Б") << true << std::string("\r\n5А\r\n")
                              << QStringLiteral(
                                     "5А.txt backup config.txt "
                                     "raspisaniy.txt uroki.txt zvonki.txt");
}

void ClassCorrectionTest::removingClass() {
    QFETCH(QString, shown);
    QFETCH(bool, answer);
    QFETCH(std::string, registry);
    QFETCH(QString, files);
    WriteSchool();
    StartMain();
    ChooseClass(shown);
    bed_.answer = answer;
    Child<QAction>(main_, "removeClassAction")->trigger();
    QCOMPARE(bed_.questions,
             QStringList{QStringLiteral("Удалить расписание класса «%1»?").arg(shown)});
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(registry));
    QCOMPARE(QString::fromStdString(bed_.folder().List()), files);
    if (answer) {
        // Refreshed as on activation: the list no longer holds the class.
        QVERIFY(!Entries(ClassList(main_)).contains(shown));
        const QStringList copies =
            QString::fromStdString(testing_support::ListCopies(bed_.folder()))
                .split(QLatin1Char(' '));
        QCOMPARE(copies.size(), 2);
        QVERIFY(copies[1].startsWith(QStringLiteral("raspisaniy.")));
        QCOMPARE(bed_.folder().Read("backup/" + copies[0].toStdString()),
                 Cp1251(shown == QStringLiteral("5А") ? k5A : k7B));
        QCOMPARE(bed_.folder().Read("backup/" + copies[1].toStdString()), Cp1251(kRegistry));
    }
}

void ClassCorrectionTest::questionsDefaultToNo() {
    // The question box itself: "Да" and "Нет", with "Нет" the default; Enter answers "Нет".
    QWidget window;
    window.show();
    QString buttons;
    bool defaultIsNo = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons()) buttons += button->text() + QLatin1Char(' ');
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!realAsk_(&window, QStringLiteral("Удалить расписание класса «5А»?")));
    QVERIFY(defaultIsNo);
    QVERIFY2(buttons.contains(QStringLiteral("Да")) && buttons.contains(QStringLiteral("Нет")),
             qPrintable(buttons));
}

void ClassCorrectionTest::menuOrder() {
    WriteSchool();
    StartMain();
    QStringList texts;
    for (QAction* action : Child<QMenu>(main_, "fileMenu")->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{QStringLiteral("&Редактор расписаний"),
                                 QStringLiteral("&Изменить расписание класса…"),
                                 QStringLiteral("&Удалить класс…"),
                                 QStringLiteral("-"),
                                 QStringLiteral("&Сводное расписание…"),
                                 QStringLiteral("Пров&ерка расписания…"),
                                 QStringLiteral("У&чителя…"),
                                 QStringLiteral("Ка&бинеты…"),
                                 QStringLiteral("&Замены…"),
                                 QStringLiteral("Сведения о &школе…"),
                                 QStringLiteral("-"),
                                 QStringLiteral("&Печать…"),
                                 QStringLiteral("Пред&варительный просмотр…"),
                                 QStringLiteral("Сохра&нить в PDF…"),
                                 QStringLiteral("Сохранить &для Excel…"),
                                 QStringLiteral("Опубликовать для са&йта…"),
                                 QStringLiteral("-"),
                                 QStringLiteral("&Отменить последнее изменение"),
                                 QStringLiteral("Восстановить из &копии…"),
                                 QStringLiteral("-"),
                                 QStringLiteral("Вы&ход")}));
    QCOMPARE(Child<QAction>(main_, "printAction")->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(Child<QAction>(main_, "undoAction")->shortcut(), QKeySequence(QKeySequence::Undo));
}

void ClassCorrectionTest::menuHandsOutTheClassShown() {
    WriteSchool();
    StartMain();
    ChooseClass(QStringLiteral("5А"));
    const ui::ExportDialogs saved = ui::Dialogs();
    QString offered;
    bool hiddenMeanwhile = false;
    ui::Dialogs().askScope = [&](QWidget*, const QString&, const QString& shown) {
        hiddenMeanwhile = !main_->isVisible();
        offered = shown;
        return std::optional<ui::ExportScope>(ui::ExportScope::ClassShown);
    };
    const QString pdf = QString::fromStdString(bed_.folder().PathOf("out.pdf"));
    ui::Dialogs().askSaveName = [&](QWidget*, const QString&, const QString&, const QString&,
                                    const QString&) { return pdf; };
    Child<QAction>(main_, "pdfAction")->trigger();
    ui::Dialogs() = saved;
    QCOMPARE(offered, QStringLiteral("5А"));
    QVERIFY(hiddenMeanwhile);
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(main_->isVisible());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(10000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(read.contains(QStringLiteral("5А")) && read.contains(QStringLiteral("Математика")),
             qPrintable(read));
    QVERIFY2(!read.contains(QStringLiteral("Химия")), qPrintable(read));
}

void ClassCorrectionTest::cancelledOutputBringsBackTheClassShown_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("scopeCancelled");
    QTest::newRow("print, the choice cancelled") << "printAction" << true;
    QTest::newRow("print, the print dialog cancelled") << "printAction" << false;
    QTest::newRow("preview, the choice cancelled") << "previewAction" << true;
    QTest::newRow("preview, closed") << "previewAction" << false;
    QTest::newRow("pdf, the file name cancelled") << "pdfAction" << false;
    QTest::newRow("spreadsheet, the file name cancelled") << "xlsxAction" << false;
}

// The class picked in the list is not the registry's last: after an entry that changes no file
// the main window shows it again.
void ClassCorrectionTest::cancelledOutputBringsBackTheClassShown() {
    QFETCH(QString, action);
    QFETCH(bool, scopeCancelled);
    WriteSchool();
    StartMain();
    ChooseClass(QStringLiteral("5А"));
    QCOMPARE(Line(0), QStringLiteral("Математика"));
    const ui::ExportDialogs saved = ui::Dialogs();
    ui::Dialogs().askScope = [&](QWidget*, const QString&, const QString&) {
        return scopeCancelled ? std::optional<ui::ExportScope>()
                              : std::optional<ui::ExportScope>(ui::ExportScope::ClassShown);
    };
    ui::Dialogs().askPrinter = [](QWidget*, QPrinter&) { return false; };
    ui::Dialogs().preview = [](QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) {};
    ui::Dialogs().askSaveName = [](QWidget*, const QString&, const QString&, const QString&,
                                   const QString&) { return QString(); };
    Child<QAction>(main_, action.toUtf8().constData())->trigger();
    ui::Dialogs() = saved;
    QVERIFY(main_->isVisible());
    QCOMPARE(Child<QComboBox>(main_, "classList")->currentText(), QStringLiteral("5А"));
    QCOMPARE(Line(0), QStringLiteral("Математика"));
    QVERIFY(bed_.messages.isEmpty());
}

QTEST_MAIN(ClassCorrectionTest)
#include "class_correction_test.moc"
