// Details of the windows: the colour file's second line kept byte for byte after a background
// pick, the week emptied before a class file is read, the controls keeping their own look when
// colours are applied, and the toolkit's own texts in Russian.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/apply_colors.h"
#include "ui/support/colors.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"

using testing_support::BellTimesButton;
using testing_support::Child;
using testing_support::ClassList;
using testing_support::EditorAction;
using testing_support::LessonListButton;
using testing_support::OkButton;
using testing_support::SettingsAction;
using testing_support::UiTestBed;

namespace {

constexpr int kWhiteSwatch = 0;     // 0xFFFFFF, the first of both palettes
constexpr int kDarkRedSwatch = 38;  // 0x000080 in the fifth row
const QString kCyrillic = QStringLiteral("[А-Яа-яЁё]");

}  // namespace

class WindowDetailsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void backgroundPickKeepsSecondLine_data();
    void backgroundPickKeepsSecondLine();
    void missingClassReportedOverEmptiedWeek();
    void controlsKeepTheirLook_data();
    void controlsKeepTheirLook();
    void toolkitTextsInRussian();

  private:
    void WriteSchool();

    UiTestBed bed_;
};

void WindowDetailsTest::WriteSchool() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n\r\n7Б\r\n");
    bed_.WriteText("7Б.txt", "8:30\r\n 2\r\nМатематика\r\nЧтение\r\n");
    bed_.WriteText("zvonki.txt", "8:30\r\n9:25\r\n*\r\n14:00\r\n");
    bed_.WriteText("uroki.txt", "Математика\r\nЧтение\r\n");
    bed_.folder().Write("config.txt", "-2147483633 \r\n-2147483630 \r\n");
}

void WindowDetailsTest::backgroundPickKeepsSecondLine_data() {
    QTest::addColumn<QString>("picks");  // "b" background white, "t" text dark red, in order
    QTest::addColumn<QByteArray>("written");
    // No text colour picked: the second line goes back exactly as it stood, spaces included.
    QTest::newRow("background only") << "b" << QByteArray(" 16777215 \r\n 16777215 \r\n");
    // A text colour picked here, before or after the background, is the one "Ок " writes.
    QTest::newRow("text then background") << "tb" << QByteArray(" 16777215 \r\n8388608\r\n");
    QTest::newRow("background then text") << "bt" << QByteArray(" 16777215 \r\n8388608\r\n");
}

void WindowDetailsTest::backgroundPickKeepsSecondLine() {
    QFETCH(QString, picks);
    QFETCH(QByteArray, written);
    WriteSchool();
    bed_.folder().Write("config.txt", " 0 \r\n 16777215 \r\n");
    ui::MainWindow* main = bed_.StartMainWindow();
    SettingsAction(main)->trigger();
    ui::SettingsWindow* settings = bed_.ctx().settingsWindow;
    QVERIFY(settings);
    for (QChar pick : picks) {
        const bool back = pick == QLatin1Char('b');
        const QString name = back ? QStringLiteral("backSwatch%1").arg(kWhiteSwatch)
                                  : QStringLiteral("foreSwatch%1").arg(kDarkRedSwatch);
        Child<QPushButton>(settings, name)->click();
    }
    QCOMPARE(ui::SettingsWindow::SwatchColor(kDarkRedSwatch), 0x800000);
    OkButton(settings)->click();
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("config.txt")), written);
}

void WindowDetailsTest::missingClassReportedOverEmptiedWeek() {
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    // 7Б, the registry's last class, is shown; 5А has no file.
    QVERIFY(bed_.messages.isEmpty());
    auto* times = Child<QPushButton>(main, "timesButton");
    times->click();
    QCOMPARE(Child<QGroupBox>(main, "dayGroup1")->title(), QStringLiteral("Понедельник (8:30)"));
    QCOMPARE(Child<QLabel>(main, "lessonLine0")->text(), QStringLiteral("Математика"));

    // What the window shows while the message about the missing file is on screen.
    QStringList shownAtMessage;
    ui::Seams().showMessage = [&](QWidget*, const QString& text) {
        bed_.messages.append(text);
        shownAtMessage << Child<QGroupBox>(main, "dayGroup1")->title()
                       << Child<QLabel>(main, "lessonLine0")->text()
                       << Child<QLabel>(main, "lessonLine1")->text() << times->text();
    };
    auto* classes = ClassList(main);
    const int missing = classes->findText(QStringLiteral("5А"));
    QVERIFY(missing >= 0);
    emit classes->activated(missing);
    QCOMPARE(bed_.messages,
             QStringList{QStringLiteral("Не удалось открыть файл «5А.txt»: файл не найден.")});
    QCOMPARE(shownAtMessage, (QStringList{QStringLiteral("Понедельник"), QString(), QString(),
                                          QStringLiteral("Отобразить время начала уроков")}));
}

void WindowDetailsTest::controlsKeepTheirLook_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"main", "editor", "bells", "settings", "lessons"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void WindowDetailsTest::controlsKeepTheirLook() {
    QFETCH(QString, window);
    WriteSchool();
    ui::MainWindow* main = bed_.StartMainWindow();
    QVERIFY(bed_.messages.isEmpty());
    QWidget* shown = main;
    if (window != QLatin1String("main")) {
        EditorAction(main)->trigger();
        ui::EditorWindow* editor = bed_.ctx().editorWindow;
        QVERIFY(editor);
        shown = editor;
        if (window == QLatin1String("bells")) {
            BellTimesButton(editor)->click();
            shown = bed_.ctx().bellWindow;
        } else if (window == QLatin1String("lessons")) {
            LessonListButton(editor)->click();
            shown = bed_.ctx().lessonListWindow;
        } else if (window == QLatin1String("settings")) {
            shown = new ui::SettingsWindow(bed_.ctx());
            shown->show();
        }
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    // Every button, picker and text box of the window, drawn before and after a dark red
    // background and a white text colour are applied.
    QList<QWidget*> controls;
    for (QWidget* child : shown->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
            qobject_cast<QLineEdit*>(child))
            controls << child;
    }
    QVERIFY(!controls.isEmpty());
    QList<QImage> before;
    for (QWidget* control : controls) before << control->grab().toImage();
    ui::ApplyColors(bed_.ctx(), 0x00005B, "16777215");
    QCOMPARE(ui::BackColorOf(shown), 0x00005B);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QImage after = controls[i]->grab().toImage();
        QVERIFY2(after == before[i], qPrintable(controls[i]->objectName() + QStringLiteral(" of ") +
                                                shown->objectName() + QStringLiteral(" changed")));
    }
}

void WindowDetailsTest::toolkitTextsInRussian() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Cancel}) {
        const QString text = box.button(which)->text();
        QVERIFY2(text.contains(QRegularExpression(kCyrillic)), qPrintable(text));
    }
    QLineEdit edit;
    edit.setText(QStringLiteral("текст"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int named = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        ++named;
        QVERIFY2(action->text().contains(QRegularExpression(kCyrillic)),
                 qPrintable(action->text()));
    }
    QVERIFY(named >= 5);  // undo, redo, cut, copy, paste, delete, select all
}

QTEST_MAIN(WindowDetailsTest)
#include "window_details_test.moc"
