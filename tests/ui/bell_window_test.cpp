// The bell window: its design, the sixteen times it shows and stores, the refilled
// start-time picker of the editor window, and the way the times reach "zvonki.txt".
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/support/caption_frame.h"
#include "ui/windows/bell_window.h"
#include "ui/windows/editor_window.h"

using testing_support::BellTimesButton;
using testing_support::CancelButton;
using testing_support::Child;
using testing_support::ClassNameBox;
using testing_support::CreateButton;
using testing_support::Entries;
using testing_support::OkButton;
using testing_support::StartTimePicker;
using testing_support::TypeText;
using testing_support::UiTestBed;

namespace {

// Both shifts as "zvonki.txt" holds them.
const std::string kBellFile =
    "8:00\r\n8:50\r\n9:40\r\n10:30\r\n11:20\r\n12:10\r\n13:00\r\n13:50\r\n*\r\n"
    "14:00\r\n14:50\r\n15:40\r\n16:30\r\n17:20\r\n18:10\r\n\r\n\r\n";
const QStringList kTimes = {
    "8:00",  "8:50",  "9:40",  "10:30", "11:20", "12:10", "13:00", "13:50",
    "14:00", "14:50", "15:40", "16:30", "17:20", "18:10", "",      "",
};

// Replaces the text of a box key by key, as the user would; QTest's own typing knows Latin
// letters only.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
}

// The controls of the bell window, by their names.
QGroupBox* FirstShiftGroup(const QWidget* form) {
    return Child<QGroupBox>(form, "firstShiftGroup");
}
QGroupBox* SecondShiftGroup(const QWidget* form) {
    return Child<QGroupBox>(form, "secondShiftGroup");
}
// The row label of row 0..7 of the first and of the second shift.
QLabel* FirstShiftLabel(const QWidget* form, int row) {
    return Child<QLabel>(form, QStringLiteral("firstShiftLabel%1").arg(row + 1));
}
QLabel* SecondShiftLabel(const QWidget* form, int row) {
    return Child<QLabel>(form, QStringLiteral("secondShiftLabel%1").arg(row + 1));
}
// Bell box 0..15: the first shift's times in 0..7, the second's in 8..15.
QLineEdit* BellBox(const QWidget* form, int i) {
    return Child<QLineEdit>(form, QStringLiteral("bellBox%1").arg(i + 1));
}

}  // namespace

class BellWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design();
    void filledEachTimeItIsShown();
    void okWithoutTypingRebuildsThePicker();
    void clearedTimeReachesTheBellFile();
    void cancelAfterTypingChangesNothing();
    void unstorableTimeRefused_data();
    void unstorableTimeRefused();
    void okWithoutTheEditorStores();
    void okWritesTheBellFile();
    void failedWriteKeepsTheWindow();
    void unchangedBellsGetNoCopy();
    void doubtfulTimeQuestioned_data();
    void doubtfulTimeQuestioned();

  private:
    // Opens the editor window on the fixtures, names a class, picks the third start time
    // and opens the bell window from it.
    bool OpenFromEditor();
    QStringList Times() const;

    UiTestBed bed_;
    QPointer<ui::EditorWindow> editor_;
    QPointer<ui::BellWindow> form_;
};

void BellWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void BellWindowTest::init() {
    bed_.Begin();
    bed_.folder().Write("zvonki.txt", kBellFile);
    bed_.folder().Write("uroki.txt", "\xD4\xE8\xE7\xE8\xEA\xE0\r\n");  // "Физика"
}

void BellWindowTest::cleanup() {
    bed_.End();
    // Nothing here may end the program.
    QCOMPARE(bed_.endings, QList<int>{});
}

bool BellWindowTest::OpenFromEditor() {
    editor_ = new ui::EditorWindow(bed_.ctx());
    editor_->show();
    QTest::mouseClick(CreateButton(editor_), Qt::LeftButton);
    QTest::keyClicks(ClassNameBox(editor_), "5A");
    for (int i = 0; i < 3; ++i) QTest::keyClick(StartTimePicker(editor_), Qt::Key_Down);
    if (StartTimePicker(editor_)->currentText() != QStringLiteral("9:40")) return false;
    QTest::mouseClick(BellTimesButton(editor_), Qt::LeftButton);
    form_ = bed_.ctx().bellWindow;
    return form_ && form_->isVisible() && !editor_->isVisible();
}

QStringList BellWindowTest::Times() const {
    QStringList times;
    for (int shift = 1; shift <= 2; ++shift) {
        for (int lesson = 1; lesson <= 8; ++lesson) {
            times << QString::fromStdString(bed_.ctx().state.bellTimes.At(shift, lesson));
        }
    }
    return times;
}

void BellWindowTest::design() {
    form_ = new ui::BellWindow(bed_.ctx());
    form_->show();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Расписание звонков"));
    QCOMPARE(form_->size(), QSize(266, 283));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!(form_->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(bed_.ctx().bellWindow.data(), form_.data());

    const struct {
        QGroupBox* group;
        QString caption;
        QRect rect;
    } groups[] = {
        {FirstShiftGroup(form_), QStringLiteral("Первая смена"), QRect(8, 8, 113, 225)},
        {SecondShiftGroup(form_), QStringLiteral("Вторая смена"), QRect(144, 8, 113, 225)},
    };
    for (const auto& g : groups) {
        QCOMPARE(g.group->title(), g.caption);
        // Drawn like the other windows' groups, the caption on the frame's top edge.
        QVERIFY(qobject_cast<ui::CaptionFrame*>(g.group));
        QCOMPARE(g.group->geometry(), g.rect);
        QVERIFY(g.group->font().underline());
    }

    // Row labels: x = 8, y = 24 per row of their shift's group, 17 wide but for three of them.
    for (int row = 1; row <= 8; ++row) {
        const QString caption = QStringLiteral("%1)").arg(row);
        QLabel* first = FirstShiftLabel(form_, row - 1);
        QLabel* second = SecondShiftLabel(form_, row - 1);
        QCOMPARE(first->parentWidget(), FirstShiftGroup(form_));
        QCOMPARE(second->parentWidget(), SecondShiftGroup(form_));
        QCOMPARE(first->text(), caption);
        QCOMPARE(second->text(), caption);
        QVERIFY(!first->font().underline());
        QCOMPARE(first->pos(), QPoint(8, 24 * row));
        if (row > 1) QCOMPARE(first->size(), QSize(17, 17));
        const int width = row == 2 ? 9 : row == 6 ? 25 : 17;
        QCOMPARE(second->geometry(), QRect(8, 24 * row, width, 17));
    }
    QCOMPARE(FirstShiftLabel(form_, 0)->size(), FirstShiftLabel(form_, 0)->sizeHint());

    // The boxes, all at x = 24 and y = 24 per row of their group, the first box included though
    // it belongs to the window.
    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = BellBox(form_, i);
        QGroupBox* group = i < 8 ? FirstShiftGroup(form_) : SecondShiftGroup(form_);
        QCOMPARE(box->parentWidget(), i == 0 ? static_cast<QWidget*>(form_) : group);
        const QPoint inWindow = box->mapTo(form_, QPoint(0, 0));
        QCOMPARE(inWindow, group->pos() + QPoint(24, 24 * (i % 8 + 1)));
        QCOMPARE(box->size(), QSize(81, 19));
    }
    QCOMPARE(OkButton(form_)->text(), QStringLiteral("Ok"));
    QCOMPARE(OkButton(form_)->geometry(), QRect(8, 248, 65, 25));
    QCOMPARE(CancelButton(form_)->text(), QStringLiteral("Отмена "));
    QCOMPARE(CancelButton(form_)->geometry(), QRect(80, 248, 73, 25));

    // Focus in the first box, then Tab through the other fifteen in order, "Ok" and "Отмена ".
    QCOMPARE(form_->focusWidget(), BellBox(form_, 0));
    QList<QWidget*> expected;
    for (int i = 0; i < 16; ++i) expected << BellBox(form_, i);
    expected << OkButton(form_) << CancelButton(form_) << BellBox(form_, 0);
    QWidget* at = BellBox(form_, 0);
    for (QWidget* next : expected.mid(1)) {
        do at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        QCOMPARE(at, next);
    }
}

void BellWindowTest::filledEachTimeItIsShown() {
    for (int lesson = 1; lesson <= 8; ++lesson) {
        bed_.ctx().state.bellTimes.At(1, lesson) = "1." + std::to_string(lesson);
        bed_.ctx().state.bellTimes.At(2, lesson) = "2." + std::to_string(lesson);
    }
    form_ = new ui::BellWindow(bed_.ctx());
    form_->show();
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(BellBox(form_, i)->text(), QStringLiteral("%1.%2").arg(i / 8 + 1).arg(i % 8 + 1));
    }
    form_->hide();
    bed_.ctx().state.bellTimes.At(2, 8) = "later";
    form_->show();
    QCOMPARE(BellBox(form_, 15)->text(), QStringLiteral("later"));
}

void BellWindowTest::okWithoutTypingRebuildsThePicker() {
    QVERIFY(OpenFromEditor());
    QCOMPARE(Times(), kTimes);
    // A time the file no longer holds shows that the list is rebuilt from memory.
    bed_.folder().Write("zvonki.txt", "0:00\r\n");
    StartTimePicker(editor_)->removeItem(0);
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor_->isVisible());
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(StartTimePicker(editor_)), kTimes);
    // The start time picked before stays, so a day accepted with it does not look changed.
    QCOMPARE(StartTimePicker(editor_)->currentText(), QStringLiteral("9:40"));
    // "Ok" writes the times kept in memory to the bell file at once.
    QCOMPARE(bed_.folder().Read("zvonki.txt"), kBellFile);
}

void BellWindowTest::clearedTimeReachesTheBellFile() {
    QVERIFY(OpenFromEditor());
    Retype(BellBox(form_, 2), QString());
    Retype(BellBox(form_, 8), QStringLiteral("14:05"));
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().state.bellTimes.At(1, 3), std::string());
    QStringList expected = kTimes;
    expected[2] = QString();
    expected[8] = QStringLiteral("14:05");
    QCOMPARE(Entries(StartTimePicker(editor_)), expected);

    QTest::mouseClick(OkButton(editor_), Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(bed_.folder().Read("zvonki.txt"),
             "8:00\r\n8:50\r\n\r\n10:30\r\n11:20\r\n12:10\r\n13:00\r\n13:50\r\n*\r\n"
             "14:05\r\n14:50\r\n15:40\r\n16:30\r\n17:20\r\n18:10\r\n\r\n\r\n");
}

void BellWindowTest::cancelAfterTypingChangesNothing() {
    QVERIFY(OpenFromEditor());
    Retype(BellBox(form_, 0), QStringLiteral("7:45"));
    Retype(BellBox(form_, 15), QStringLiteral("19:00"));
    bed_.answer = true;
    QTest::mouseClick(CancelButton(form_), Qt::LeftButton);
    QCOMPARE(bed_.questions, QStringList{QStringLiteral("Изменения не сохранены. Закрыть окно?")});
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor_->isVisible());
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(StartTimePicker(editor_)), kTimes);
    QCOMPARE(StartTimePicker(editor_)->currentText(), QStringLiteral("9:40"));
}

void BellWindowTest::unstorableTimeRefused_data() {
    QTest::addColumn<int>("box");  // 0..15, 0 for the first shift's first lesson
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where");
    QTest::newRow("the separator as the first lesson")
        << 0 << QStringLiteral("*") << QStringLiteral("Первая смена, 1-й урок");
    QTest::newRow("the separator as the last lesson")
        << 15 << QStringLiteral("*") << QStringLiteral("Вторая смена, 8-й урок");
    QTest::newRow("a character outside the code page")
        << 10 << QStringLiteral("15:40 ♪") << QStringLiteral("Вторая смена, 3-й урок");
}

void BellWindowTest::unstorableTimeRefused() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, where);
    QVERIFY(OpenFromEditor());
    // A good change in another box must not be stored either.
    Retype(BellBox(form_, 4), QStringLiteral("11:25"));
    Retype(BellBox(form_, box), text);
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(where), qPrintable(bed_.messages[0]));
    QVERIFY(bed_.messages[0].contains(text));
    QVERIFY(form_);
    QVERIFY(form_->isVisible());
    QVERIFY(!editor_->isVisible());
    QCOMPARE(BellBox(form_, box)->text(), text);
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(StartTimePicker(editor_)), kTimes);
    QCOMPARE(StartTimePicker(editor_)->currentText(), QStringLiteral("9:40"));

    // Mended, the same click stores once the user keeps a time that does not look like one.
    Retype(BellBox(form_, box), QStringLiteral(" * "));
    bed_.answer = true;
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QCOMPARE(bed_.questions.size(), 1);
    QVERIFY2(bed_.questions[0].contains(QStringLiteral("« * »")), qPrintable(bed_.questions[0]));
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().state.bellTimes.At(box / 8 + 1, box % 8 + 1), std::string(" * "));
    QCOMPARE(bed_.ctx().state.bellTimes.At(1, 5), std::string("11:25"));
}

void BellWindowTest::okWithoutTheEditorStores() {
    form_ = new ui::BellWindow(bed_.ctx());
    form_->show();
    Retype(BellBox(form_, 9), QStringLiteral("14:55"));
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().state.bellTimes.At(2, 2), std::string("14:55"));
}

void BellWindowTest::okWritesTheBellFile() {
    QVERIFY(OpenFromEditor());
    Retype(BellBox(form_, 1), QStringLiteral("8:55"));
    Retype(BellBox(form_, 15), QStringLiteral("19:00"));
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QVERIFY(bed_.messages.isEmpty());
    QVERIFY(bed_.questions.isEmpty());
    const std::string written =
        "8:00\r\n8:55\r\n9:40\r\n10:30\r\n11:20\r\n12:10\r\n13:00\r\n13:50\r\n*\r\n"
        "14:00\r\n14:50\r\n15:40\r\n16:30\r\n17:20\r\n18:10\r\n\r\n19:00\r\n";
    QCOMPARE(bed_.folder().Read("zvonki.txt"), written);
    // The bytes it held are kept among the copies.
    const std::string copies = testing_support::ListCopies(bed_.folder());
    QVERIFY2(copies.rfind("zvonki.", 0) == 0 && copies.find(' ') == std::string::npos,
             copies.c_str());
    QCOMPARE(bed_.folder().Read("backup/" + copies), kBellFile);

    // Leaving the editor without saving a class (its start time dropped) keeps the bell times.
    bed_.reply = QStringLiteral("Нет");
    QTest::mouseClick(CancelButton(editor_), Qt::LeftButton);
    QTRY_VERIFY(editor_.isNull());
    QCOMPARE(bed_.folder().Read("zvonki.txt"), written);
}

void BellWindowTest::unchangedBellsGetNoCopy() {
    // The fixture's bell file holds the bytes the bell file writer gives for its times.
    QVERIFY(OpenFromEditor());
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.folder().Read("zvonki.txt"), kBellFile);
    QVERIFY(!bed_.folder().Has("backup"));

    // Saving a class writes the bell file again, with the same bytes: the class file is new, the
    // registry gets its first copy, the bell file none.
    bed_.folder().Write("raspisaniy.txt", "\r\n7\xC1\r\n");
    QTest::mouseClick(Child<QPushButton>(editor_, "okButton"), Qt::LeftButton);
    QTRY_VERIFY(editor_.isNull());
    QVERIFY(bed_.messages.isEmpty());
    const QString copies = QString::fromStdString(testing_support::ListCopies(bed_.folder()));
    QVERIFY2(copies.startsWith(QStringLiteral("raspisaniy.")) && !copies.contains(u' '),
             qPrintable(copies));
}

void BellWindowTest::failedWriteKeepsTheWindow() {
    QVERIFY(OpenFromEditor());
    // A folder standing where the bell file goes.
    std::filesystem::remove(bed_.folder().PathOf("zvonki.txt"));
    std::filesystem::create_directory(bed_.folder().PathOf("zvonki.txt"));
    Retype(BellBox(form_, 3), QStringLiteral("10:35"));
    QTest::mouseClick(OkButton(form_), Qt::LeftButton);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(QStringLiteral("zvonki.txt")), qPrintable(bed_.messages[0]));
    QVERIFY(form_ && form_->isVisible());
    QCOMPARE(BellBox(form_, 3)->text(), QStringLiteral("10:35"));
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(StartTimePicker(editor_)), kTimes);
}

void BellWindowTest::doubtfulTimeQuestioned_data() {
    QTest::addColumn<QString>("typed");  // "box=text" changes, 0..15, separated by ";"
    QTest::addColumn<int>("box");        // the box asked about, -1 for none
    QTest::addColumn<QString>("question");

    const QString shape = QStringLiteral(
        "Время «%1» (%2) не похоже на время урока (нужно часы и минуты, например 8:30). "
        "Сохранить всё равно?");
    const QString order =
        QStringLiteral("Время «%1» (%2) не позже предыдущего. Сохранить всё равно?");
    QTest::newRow("hours and minutes out of range")
        << "2=25:99" << 2 << shape.arg("25:99", "первая смена, 3-й урок");
    QTest::newRow("midnight is not a lesson time of the day")
        << "0=24:00" << 0 << shape.arg("24:00", "первая смена, 1-й урок");
    QTest::newRow("a point for the colon")
        << "0=8.00" << 0 << shape.arg("8.00", "первая смена, 1-й урок");
    QTest::newRow("one digit of minutes")
        << "9=14:5" << 9 << shape.arg("14:5", "вторая смена, 2-й урок");
    QTest::newRow("three digits of hours")
        << "15=100:00" << 15 << shape.arg("100:00", "вторая смена, 8-й урок");
    QTest::newRow("a space around it")
        << "4= 11:20" << 4 << shape.arg(" 11:20", "первая смена, 5-й урок");
    QTest::newRow("earlier than the one before")
        << "1=7:59" << 1 << order.arg("7:59", "первая смена, 2-й урок");
    QTest::newRow("the same as the one before")
        << "9=14:00" << 9 << order.arg("14:00", "вторая смена, 2-й урок");
    QTest::newRow("before the filled one over an empty box")
        << "1=;2=7:30" << 2 << order.arg("7:30", "первая смена, 3-й урок");
    QTest::newRow("second shift starting before the first ends") << "8=12:00" << -1 << QString();
    QTest::newRow("leading zero, midnight, last minute")
        << "0=08:00;14=23:59;13=00:00;14=" << 13 << order.arg("00:00", "вторая смена, 6-й урок");
    QTest::newRow("an empty box between later times") << "1=;14=23:59" << -1 << QString();
}

void BellWindowTest::doubtfulTimeQuestioned() {
    QFETCH(QString, typed);
    QFETCH(int, box);
    QFETCH(QString, question);
    for (const bool keep : {false, true}) {
        QVERIFY(OpenFromEditor());
        QStringList expected = kTimes;
        for (const QString& change : typed.split(u';')) {
            const int at = change.section(u'=', 0, 0).toInt();
            const QString text = change.section(u'=', 1);
            Retype(BellBox(form_, at), text);
            expected[at] = text;
        }
        bed_.questions.clear();
        bed_.answer = keep;
        QTest::mouseClick(OkButton(form_), Qt::LeftButton);
        QCOMPARE(bed_.questions, question.isEmpty() ? QStringList() : QStringList{question});
        QVERIFY(bed_.messages.isEmpty());
        if (box >= 0 && !keep) {
            // "Нет": the window stays with the focus in the box asked about; nothing is stored.
            QVERIFY(form_ && form_->isVisible());
            QCOMPARE(form_->focusWidget(), BellBox(form_, box));
            QCOMPARE(Times(), kTimes);
            QCOMPARE(bed_.folder().Read("zvonki.txt"), kBellFile);
            form_->close();
        } else {
            QTRY_VERIFY(form_.isNull());
            QCOMPARE(Times(), expected);
        }
        delete editor_;
        bed_.ctx().state.bellTimes = data::BellTimes{};
        bed_.folder().Write("zvonki.txt", kBellFile);
    }
}

QTEST_MAIN(BellWindowTest)
#include "bell_window_test.moc"
