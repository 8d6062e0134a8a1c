// The lesson list editor: the sorted list, adding and removing names, and what reaches "uroki.txt".
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <cerrno>

#include "data/text_codec.h"
#include "data/text_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_test_bed.h"
#include "ui/app_context.h"
#include "ui/editor_window.h"
#include "ui/lesson_list_window.h"

using testing_support::ReadBytes;
using testing_support::TypeText;
using testing_support::UiTestBed;
using testing_support::WriteBytes;

namespace {

// The Windows-1251 bytes of a text, for the lesson file fixtures.
std::string Cp1251(const QString& text) { return data::EncodeCp1251(text.toStdString()).value(); }

// The lesson file holding the names, one a line.
std::string LessonFile(const QStringList& names) {
    std::string bytes;
    for (const QString& name : names) bytes += Cp1251(name) + "\r\n";
    return bytes;
}

// A run of numbered names "Урок 001", "Урок 002", ...
QStringList Numbered(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Урок %1").arg(i, 3, 10, QChar('0')));
    return names;
}

}  // namespace

class LessonListWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design();
    void missingLessonFileEndsTheProgram();
    void shownAndWrittenSorted_data();
    void shownAndWrittenSorted();
    void russianOrderWithoutALocale();
    void unstorableNameRefused_data();
    void unstorableNameRefused();
    void atMostOneHundredAndOneNames_data();
    void atMostOneHundredAndOneNames();
    void removesThePickedEntry_data();
    void removesThePickedEntry();
    void pickedWithTheMouse();
    void failedWriteKeepsTheWindow();
    void cancelWritesNothing();
    void closingEnablesTheEditor_data();
    void closingEnablesTheEditor();

  private:
    // Opens the window on a lesson file holding the names.
    ui::Form4* Open(const QStringList& names);
    void Type(const QString& text);
    void Add(const QString& text);
    // Picks the entry at `index` from the list with the arrow keys, from nothing picked.
    void Pick(int index);

    UiTestBed bed_;
    QPointer<ui::Form4> form_;
};

using ui::Form4;

void LessonListWindowTest::initTestCase() {
    // The order of the list is the user's; these tests are written for a Russian user.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    UiTestBed::SetUpApplication();
}

void LessonListWindowTest::init() { bed_.Begin(); }

void LessonListWindowTest::cleanup() { bed_.End(); }

Form4* LessonListWindowTest::Open(const QStringList& names) {
    WriteBytes("uroki.txt", LessonFile(names));
    form_ = new Form4(bed_.ctx());
    form_->show();
    return form_;
}

void LessonListWindowTest::Type(const QString& text) {
    form_->Cmb1->lineEdit()->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(form_->Cmb1->lineEdit(), Qt::Key_Backspace);
    } else {
        TypeText(form_->Cmb1->lineEdit(), text);
    }
    QCOMPARE(form_->Cmb1->currentText(), text);
}

void LessonListWindowTest::Add(const QString& text) {
    Type(text);
    QTest::mouseClick(form_->Command1, Qt::LeftButton);
}

void LessonListWindowTest::Pick(int index) {
    for (int i = 0; i <= index; ++i) QTest::keyClick(form_->Cmb1, Qt::Key_Down);
    QCOMPARE(form_->Cmb1->currentIndex(), index);
}

void LessonListWindowTest::design() {
    Form4* form = Open({QStringLiteral("Физика")});
    QCOMPARE(form->windowTitle(), QStringLiteral("редактирование списка уроков"));
    QCOMPARE(form->size(), QSize(210, 144));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // A tool window stays out of the task bar and has no minimise or maximise box.
    QCOMPARE(form->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(form->Cmb1->geometry(), QRect(8, 16, 193, 21));
    QVERIFY(form->Cmb1->isEditable());
    const struct {
        QPushButton* button;
        QString caption;
        QRect rect;
    } buttons[] = {
        {form->Command1, QStringLiteral("Добавить урок"), QRect(8, 48, 89, 25)},
        {form->Command2, QStringLiteral("Удалить урок"), QRect(104, 48, 97, 25)},
        {form->Command3, QStringLiteral("Ок "), QRect(8, 112, 49, 25)},
        {form->Command4, QStringLiteral("Отмена"), QRect(64, 112, 57, 25)},
    };
    for (const auto& b : buttons) {
        QCOMPARE(b.button->text(), b.caption);
        QCOMPARE(b.button->geometry(), b.rect);
    }
    QCOMPARE(form->focusWidget(), form->Cmb1);
    QCOMPARE(form->Cmb1->currentText(), QString());
    QCOMPARE(bed_.ctx().form4.data(), form);
}

void LessonListWindowTest::missingLessonFileEndsTheProgram() {
    form_ = new Form4(bed_.ctx());
    QCOMPARE(bed_.endings.size(), 1);
    QVERIFY(bed_.endings[0] != 0);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains(QStringLiteral("uroki.txt")));
}

void LessonListWindowTest::shownAndWrittenSorted_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("written");

    const QStringList mixedCase = {QStringLiteral("алгебра"), QStringLiteral("Биология"),
                                   QStringLiteral("Информатика"), QStringLiteral("история")};
    QTest::newRow("file in any order, mixed case")
        << QStringList{QStringLiteral("история"), QStringLiteral("Биология"),
                       QStringLiteral("алгебра"), QStringLiteral("Информатика")}
        << QStringList{} << mixedCase << QByteArray::fromStdString(LessonFile(mixedCase));
    QTest::newRow("added in any order")
        << QStringList{}
        << QStringList{QStringLiteral("Информатика"), QStringLiteral("история"),
                       QStringLiteral("алгебра"), QStringLiteral("Биология")}
        << mixedCase << QByteArray::fromStdString(LessonFile(mixedCase));

    // ё sorts with е, not after я as its character code would put it.
    const QStringList yo = {QStringLiteral("Дизайн"), QStringLiteral("ёлка"),
                            QStringLiteral("Естествознание"), QStringLiteral("Живопись"),
                            QStringLiteral("Язык")};
    QTest::newRow("yo in its place")
        << QStringList{QStringLiteral("Язык"), QStringLiteral("Живопись"),
                       QStringLiteral("Естествознание")}
        << QStringList{QStringLiteral("ёлка"), QStringLiteral("Дизайн")} << yo
        << QByteArray::fromStdString(LessonFile(yo));

    // Names that differ in case only come out in one order, whichever came first.
    const QStringList twoCases = {QStringLiteral("физика"), QStringLiteral("Физика")};
    QTest::newRow("case only, lower first in the file")
        << QStringList{QStringLiteral("физика")} << QStringList{QStringLiteral("Физика")}
        << twoCases << QByteArray::fromStdString(LessonFile(twoCases));
    QTest::newRow("case only, upper first in the file")
        << QStringList{QStringLiteral("Физика")} << QStringList{QStringLiteral("физика")}
        << twoCases << QByteArray::fromStdString(LessonFile(twoCases));

    QTest::newRow("repeated and empty names are kept")
        << QStringList{QStringLiteral("Химия"), QStringLiteral("Физика")}
        << QStringList{QStringLiteral("Физика"), QString(), QStringLiteral("Физика")}
        << QStringList{QString(), QStringLiteral("Физика"), QStringLiteral("Физика"),
                       QStringLiteral("Физика"), QStringLiteral("Химия")}
        << QByteArray::fromStdString("\r\n" + Cp1251(QStringLiteral("Физика")) + "\r\n" +
                                     Cp1251(QStringLiteral("Физика")) + "\r\n" +
                                     Cp1251(QStringLiteral("Физика")) + "\r\n" +
                                     Cp1251(QStringLiteral("Химия")) + "\r\n");
    // A name with a comma goes in quotes so that it reads back as one name.
    QTest::newRow("name with a comma")
        << QStringList{QStringLiteral("Физика")} << QStringList{QStringLiteral("Труд, технология")}
        << QStringList{QStringLiteral("Труд, технология"), QStringLiteral("Физика")}
        << QByteArray::fromStdString("\"" + Cp1251(QStringLiteral("Труд, технология")) + "\"\r\n" +
                                     Cp1251(QStringLiteral("Физика")) + "\r\n");
}

void LessonListWindowTest::shownAndWrittenSorted() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, added);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, written);

    Form4* form = Open(file);
    for (const QString& name : added) {
        Add(name);
        QCOMPARE(form->Cmb1->currentText(), QString());
    }
    QCOMPARE(form->Names(), shown);
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(QByteArray::fromStdString(ReadBytes("uroki.txt")), written);
}

void LessonListWindowTest::russianOrderWithoutALocale() {
    QLocale::setDefault(QLocale::c());
    const QStringList names = {QStringLiteral("Язык"), QStringLiteral("ёлка"),
                               QStringLiteral("Дизайн")};
    Form4* form = Open(names);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(form->Names(), (QStringList{QStringLiteral("Дизайн"), QStringLiteral("ёлка"),
                                         QStringLiteral("Язык")}));
}

void LessonListWindowTest::unstorableNameRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("quote in a name that needs quotes") << QStringLiteral("Труд, \"технология\"");
    QTest::newRow("character outside the code page") << QStringLiteral("Музыка ♪");
}

void LessonListWindowTest::unstorableNameRefused() {
    QFETCH(QString, name);
    Form4* form = Open({QStringLiteral("Физика")});
    Add(name);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains(name));
    QCOMPARE(form->Names(), QStringList{QStringLiteral("Физика")});
    // The text stays for the user to mend.
    QCOMPARE(form->Cmb1->currentText(), name);
}

void LessonListWindowTest::atMostOneHundredAndOneNames_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the 101st is added") << 100 << true;
    QTest::newRow("the 102nd is refused") << 101 << false;
}

void LessonListWindowTest::atMostOneHundredAndOneNames() {
    QFETCH(int, before);
    QFETCH(bool, accepted);
    Form4* form = Open(Numbered(before));
    Add(QStringLiteral("Ещё один"));
    QCOMPARE(form->Cmb1->count(), accepted ? before + 1 : before);
    QCOMPARE(form->Names().contains(QStringLiteral("Ещё один")), accepted);
    QCOMPARE(bed_.messages.size(), accepted ? 0 : 1);
    if (!accepted) QVERIFY(bed_.messages[0].contains(QStringLiteral("101")));
}

void LessonListWindowTest::removesThePickedEntry_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<int>("picked");    // -1: nothing picked
    QTest::addColumn<QString>("then");  // what the user does after picking
    QTest::addColumn<QStringList>("left");

    const QStringList three = {QStringLiteral("Алгебра"), QStringLiteral("Биология"),
                               QStringLiteral("История")};
    QTest::newRow("the picked entry goes")
        << three << 1 << QString()
        << QStringList{QStringLiteral("Алгебра"), QStringLiteral("История")};
    QTest::newRow("the last entry")
        << three << 2 << QString()
        << QStringList{QStringLiteral("Алгебра"), QStringLiteral("Биология")};
    QTest::newRow("one of two equal names")
        << QStringList{QStringLiteral("Физика"), QStringLiteral("Физика"), QStringLiteral("Химия")}
        << 1 << QString() << QStringList{QStringLiteral("Физика"), QStringLiteral("Химия")};
    QTest::newRow("the empty entry") << QStringList{QString(), QStringLiteral("Физика")} << 0
                                     << QString() << QStringList{QStringLiteral("Физика")};
    QTest::newRow("nothing picked") << three << -1 << QString() << three;
    QTest::newRow("empty list") << QStringList{} << -1 << QString() << QStringList{};
    QTest::newRow("a name typed over the pick") << three << 0 << QStringLiteral("type") << three;
    QTest::newRow("after adding nothing is picked")
        << three << 0 << QStringLiteral("add")
        << QStringList{QStringLiteral("Алгебра"), QStringLiteral("Биология"),
                       QStringLiteral("География"), QStringLiteral("История")};
}

void LessonListWindowTest::removesThePickedEntry() {
    QFETCH(QStringList, file);
    QFETCH(int, picked);
    QFETCH(QString, then);
    QFETCH(QStringList, left);

    Form4* form = Open(file);
    if (picked >= 0) Pick(picked);
    if (then == QStringLiteral("type")) Type(QStringLiteral("Химия"));
    if (then == QStringLiteral("add")) Add(QStringLiteral("География"));
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QCOMPARE(form->Names(), left);
    QCOMPARE(form->Cmb1->currentText(),
             then == QStringLiteral("type") ? QStringLiteral("Химия") : QString());
    // A second click without a new pick removes nothing more.
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QCOMPARE(form->Names(), left);
    QVERIFY(bed_.messages.isEmpty());
}

void LessonListWindowTest::pickedWithTheMouse() {
    Form4* form =
        Open({QStringLiteral("Алгебра"), QStringLiteral("Биология"), QStringLiteral("История")});
    form->Cmb1->showPopup();
    QAbstractItemView* view = form->Cmb1->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QRect row = view->visualRect(form->Cmb1->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(form->Cmb1->currentText(), QStringLiteral("История"));
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QCOMPARE(form->Names(), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Биология")}));
}

void LessonListWindowTest::failedWriteKeepsTheWindow() {
    const std::string before = LessonFile({QStringLiteral("Физика")});
    Form4* form = Open({QStringLiteral("Физика")});
    Add(QStringLiteral("Химия"));
    data::SetWriteFaultHook([](data::WriteStep step, const std::string& file) {
        return step == data::WriteStep::Write && file == "uroki.txt" ? ENOSPC : 0;
    });
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains(QStringLiteral("uroki.txt")));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form_.isNull());
    QVERIFY(form->isVisible());
    QCOMPARE(form->Names(), (QStringList{QStringLiteral("Физика"), QStringLiteral("Химия")}));
    QCOMPARE(ReadBytes("uroki.txt"), before);

    // Once the disk takes it, the same click saves.
    data::SetWriteFaultHook({});
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(ReadBytes("uroki.txt"),
             LessonFile({QStringLiteral("Физика"), QStringLiteral("Химия")}));
}

void LessonListWindowTest::cancelWritesNothing() {
    // Unsorted, with bare line feeds and a quoted name: nothing the program would write itself.
    const std::string bytes = Cp1251(QStringLiteral("Химия\n\"Физика\"\nалгебра, Биология\n"));
    WriteBytes("uroki.txt", bytes);
    form_ = new Form4(bed_.ctx());
    form_->show();
    Add(QStringLiteral("Астрономия"));
    Pick(1);
    QTest::mouseClick(form_->Command2, Qt::LeftButton);
    QCOMPARE(form_->Cmb1->count(), 4);
    QTest::mouseClick(form_->Command4, Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(ReadBytes("uroki.txt"), bytes);
    QCOMPARE(testing_support::ListFolder(), std::string("uroki.txt"));
}

void LessonListWindowTest::closingEnablesTheEditor_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Ок ") << QStringLiteral("Command3");
    QTest::newRow("Отмена") << QStringLiteral("Command4");
    QTest::newRow("closed by the window system") << QString();
}

void LessonListWindowTest::closingEnablesTheEditor() {
    QFETCH(QString, how);
    WriteBytes("zvonki.txt", "8:00\r\n*\r\n");
    WriteBytes("uroki.txt", LessonFile({QStringLiteral("Физика")}));
    QPointer<ui::Form2> editor = new ui::Form2(bed_.ctx());
    editor->show();
    QTest::mouseClick(editor->Command4, Qt::LeftButton);
    form_ = bed_.ctx().form4;
    QVERIFY(form_);
    QVERIFY(form_->isVisible());
    QVERIFY(!editor->isEnabled());
    QVERIFY(editor->isVisible());

    Add(QStringLiteral("Химия"));
    if (how.isEmpty()) {
        form_->close();
    } else {
        QTest::mouseClick(form_->findChild<QPushButton*>(how), Qt::LeftButton);
    }
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor->isEnabled());
    // The editor's pickers keep the names they were filled with when it opened.
    QCOMPARE(editor->Combo2[0]->findText(QStringLiteral("Химия")), -1);
    QCOMPARE(editor->Combo2[0]->findText(QStringLiteral("Физика")), 0);
    delete editor;
}

QTEST_MAIN(LessonListWindowTest)
#include "lesson_list_window_test.moc"
