// The bell schedule editor: its design, the sixteen times it shows and stores, the refilled
// start-time picker of the timetable editor, and the way the times reach "zvonki.txt".
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "ui/app_context.h"
#include "ui/bell_window.h"
#include "ui/caption_frame.h"
#include "ui/editor_window.h"

using testing_support::Entries;
using testing_support::ReadBytes;
using testing_support::TypeText;
using testing_support::UiTestBed;
using testing_support::WriteBytes;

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

  private:
    // Opens the timetable editor on the fixtures, names a class, picks the third start time
    // and opens the bell schedule editor from it.
    bool OpenFromEditor();
    QStringList Times() const;

    UiTestBed bed_;
    QPointer<ui::Form2> editor_;
    QPointer<ui::Form5> form_;
};

void BellWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void BellWindowTest::init() {
    bed_.Begin();
    WriteBytes("zvonki.txt", kBellFile);
    WriteBytes("uroki.txt", "\xD4\xE8\xE7\xE8\xEA\xE0\r\n");  // "Физика"
}

void BellWindowTest::cleanup() {
    bed_.End();
    // Nothing here may end the program.
    QCOMPARE(bed_.endings, QList<int>{});
}

bool BellWindowTest::OpenFromEditor() {
    editor_ = new ui::Form2(bed_.ctx());
    editor_->show();
    QTest::mouseClick(editor_->Command5, Qt::LeftButton);
    QTest::keyClicks(editor_->Text1, "5A");
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor_->Combo1, Qt::Key_Down);
    if (editor_->Combo1->currentText() != QStringLiteral("9:40")) return false;
    QTest::mouseClick(editor_->Command9, Qt::LeftButton);
    form_ = bed_.ctx().form5;
    return form_ && form_->isVisible() && !editor_->isVisible();
}

QStringList BellWindowTest::Times() const {
    QStringList times;
    for (int shift = 1; shift <= 2; ++shift) {
        for (int lesson = 1; lesson <= 8; ++lesson) {
            times << QString::fromStdString(bed_.ctx().module.Bell(shift, lesson));
        }
    }
    return times;
}

void BellWindowTest::design() {
    form_ = new ui::Form5(bed_.ctx());
    form_->show();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Расписание звонков"));
    QCOMPARE(form_->size(), QSize(266, 283));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!(form_->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(bed_.ctx().form5.data(), form_.data());

    const struct {
        QGroupBox* group;
        QString caption;
        QRect rect;
    } groups[] = {
        {form_->Frame1, QStringLiteral("Первая смена"), QRect(8, 8, 113, 225)},
        {form_->Frame2, QStringLiteral("Вторая смена"), QRect(144, 8, 113, 225)},
    };
    for (const auto& g : groups) {
        QCOMPARE(g.group->title(), g.caption);
        // Drawn like the other windows' groups, the caption on the frame's top edge.
        QVERIFY(qobject_cast<ui::CaptionFrame*>(g.group));
        QCOMPARE(g.group->geometry(), g.rect);
        QVERIFY(g.group->font().underline());
    }

    // Row labels: x = 8, y = 24 per row, 17 wide but for three of them.
    for (int row = 1; row <= 8; ++row) {
        const QString caption = QStringLiteral("%1)").arg(row);
        QLabel* first = form_->Label1[row - 1];
        QLabel* second = form_->Label2[row - 1];
        QCOMPARE(first->objectName(), QStringLiteral("Label1_%1").arg(row - 1));
        QCOMPARE(second->objectName(), QStringLiteral("Label2_%1").arg(row - 1));
        QCOMPARE(first->text(), caption);
        QCOMPARE(second->text(), caption);
        QVERIFY(!first->font().underline());
        QCOMPARE(first->pos(), QPoint(8, 24 * row));
        if (row > 1) QCOMPARE(first->size(), QSize(17, 17));
        const int width = row == 2 ? 9 : row == 6 ? 25 : 17;
        QCOMPARE(second->geometry(), QRect(8, 24 * row, width, 17));
    }
    QCOMPARE(form_->Label1[0]->size(), form_->Label1[0]->sizeHint());

    // The boxes, all at x = 24 and y = 24 per row of their group, Text1 included though it
    // belongs to the window.
    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = form_->Text[i];
        QGroupBox* group = i < 8 ? form_->Frame1 : form_->Frame2;
        QCOMPARE(box->objectName(), QStringLiteral("Text%1").arg(i + 1));
        QCOMPARE(box->parentWidget(), i == 0 ? static_cast<QWidget*>(form_) : group);
        const QPoint inWindow = box->mapTo(form_, QPoint(0, 0));
        QCOMPARE(inWindow, group->pos() + QPoint(24, 24 * (i % 8 + 1)));
        QCOMPARE(box->size(), QSize(81, 19));
    }
    QCOMPARE(form_->Command1->text(), QStringLiteral("Ok"));
    QCOMPARE(form_->Command1->geometry(), QRect(8, 248, 65, 25));
    QCOMPARE(form_->Command2->text(), QStringLiteral("Отмена "));
    QCOMPARE(form_->Command2->geometry(), QRect(80, 248, 73, 25));

    // Focus in Text1, then Tab through Text2..Text16, "Ok" and "Отмена ".
    QCOMPARE(form_->focusWidget(), form_->Text[0]);
    QList<QWidget*> expected(form_->Text.begin(), form_->Text.end());
    expected << form_->Command1 << form_->Command2 << form_->Text[0];
    QWidget* at = form_->Text[0];
    for (QWidget* next : expected.mid(1)) {
        do at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        QCOMPARE(at, next);
    }
}

void BellWindowTest::filledEachTimeItIsShown() {
    for (int lesson = 1; lesson <= 8; ++lesson) {
        bed_.ctx().module.Bell(1, lesson) = "1." + std::to_string(lesson);
        bed_.ctx().module.Bell(2, lesson) = "2." + std::to_string(lesson);
    }
    form_ = new ui::Form5(bed_.ctx());
    form_->show();
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(form_->Text[i]->text(), QStringLiteral("%1.%2").arg(i / 8 + 1).arg(i % 8 + 1));
    }
    form_->hide();
    bed_.ctx().module.Bell(2, 8) = "later";
    form_->show();
    QCOMPARE(form_->Text[15]->text(), QStringLiteral("later"));
}

void BellWindowTest::okWithoutTypingRebuildsThePicker() {
    QVERIFY(OpenFromEditor());
    QCOMPARE(Times(), kTimes);
    // A time the file no longer holds shows that the list is rebuilt from memory.
    WriteBytes("zvonki.txt", "0:00\r\n");
    editor_->Combo1->removeItem(0);
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor_->isVisible());
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(editor_->Combo1), kTimes);
    // The start time picked before is gone; the day's time is picked again.
    QCOMPARE(editor_->Combo1->currentText(), QString());
}

void BellWindowTest::clearedTimeReachesTheBellFile() {
    QVERIFY(OpenFromEditor());
    Retype(form_->Text[2], QString());
    Retype(form_->Text[8], QStringLiteral("14:05"));
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().module.Bell(1, 3), std::string());
    QStringList expected = kTimes;
    expected[2] = QString();
    expected[8] = QStringLiteral("14:05");
    QCOMPARE(Entries(editor_->Combo1), expected);

    QTest::mouseClick(editor_->Command1, Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(ReadBytes("zvonki.txt"),
             "8:00\r\n8:50\r\n\r\n10:30\r\n11:20\r\n12:10\r\n13:00\r\n13:50\r\n*\r\n"
             "14:05\r\n14:50\r\n15:40\r\n16:30\r\n17:20\r\n18:10\r\n\r\n\r\n");
}

void BellWindowTest::cancelAfterTypingChangesNothing() {
    QVERIFY(OpenFromEditor());
    Retype(form_->Text[0], QStringLiteral("7:45"));
    Retype(form_->Text[15], QStringLiteral("19:00"));
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor_->isVisible());
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(editor_->Combo1), kTimes);
    QCOMPARE(editor_->Combo1->currentText(), QStringLiteral("9:40"));
}

void BellWindowTest::unstorableTimeRefused_data() {
    QTest::addColumn<int>("box");  // 0 for Text1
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
    Retype(form_->Text[4], QStringLiteral("11:25"));
    Retype(form_->Text[box], text);
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains(where), qPrintable(bed_.messages[0]));
    QVERIFY(bed_.messages[0].contains(text));
    QVERIFY(form_);
    QVERIFY(form_->isVisible());
    QVERIFY(!editor_->isVisible());
    QCOMPARE(form_->Text[box]->text(), text);
    QCOMPARE(Times(), kTimes);
    QCOMPARE(Entries(editor_->Combo1), kTimes);
    QCOMPARE(editor_->Combo1->currentText(), QStringLiteral("9:40"));

    // Mended, the same click stores.
    Retype(form_->Text[box], QStringLiteral(" * "));
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().module.Bell(box / 8 + 1, box % 8 + 1), std::string(" * "));
    QCOMPARE(bed_.ctx().module.Bell(1, 5), std::string("11:25"));
}

void BellWindowTest::okWithoutTheEditorStores() {
    form_ = new ui::Form5(bed_.ctx());
    form_->show();
    Retype(form_->Text[9], QStringLiteral("14:55"));
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.ctx().module.Bell(2, 2), std::string("14:55"));
}

QTEST_MAIN(BellWindowTest)
#include "bell_window_test.moc"
