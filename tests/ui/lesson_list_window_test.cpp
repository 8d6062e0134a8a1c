// The lesson list window: the sorted list, adding and removing names, and what reaches "uroki.txt".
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
#include "data/write_faults.h"
#include "tests/support/ui_test_bed.h"
#include "tests/support/window_controls.h"
#include "ui/support/app_context.h"
#include "ui/windows/editor_window.h"
#include "ui/windows/lesson_list_window.h"

using testing_support::Button;
using testing_support::CancelButton;
using testing_support::Child;
using testing_support::Entries;
using testing_support::LessonListButton;
using testing_support::LessonPicker;
using testing_support::OkButton;
using testing_support::TypeText;
using testing_support::UiTestBed;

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

// The controls of the lesson list window, by their names.
QComboBox* LessonList(const QWidget* form) { return Child<QComboBox>(form, "lessonList"); }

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
    ui::LessonListWindow* Open(const QStringList& names);
    void Type(const QString& text);
    void Add(const QString& text);
    // Picks the entry at `index` from the list with the arrow keys, from nothing picked.
    void Pick(int index);

    UiTestBed bed_;
    QPointer<ui::LessonListWindow> form_;
};

using ui::LessonListWindow;

void LessonListWindowTest::initTestCase() {
    // The order of the list is the user's; these tests are written for a Russian user.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    UiTestBed::SetUpApplication();
}

void LessonListWindowTest::init() { bed_.Begin(); }

void LessonListWindowTest::cleanup() { bed_.End(); }

LessonListWindow* LessonListWindowTest::Open(const QStringList& names) {
    bed_.folder().Write("uroki.txt", LessonFile(names));
    form_ = new LessonListWindow(bed_.ctx());
    form_->show();
    return form_;
}

void LessonListWindowTest::Type(const QString& text) {
    LessonList(form_)->lineEdit()->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(LessonList(form_)->lineEdit(), Qt::Key_Backspace);
    } else {
        TypeText(LessonList(form_)->lineEdit(), text);
    }
    QCOMPARE(LessonList(form_)->currentText(), text);
}

void LessonListWindowTest::Add(const QString& text) {
    Type(text);
    QTest::mouseClick(Button(form_, "addButton"), Qt::LeftButton);
}

void LessonListWindowTest::Pick(int index) {
    for (int i = 0; i <= index; ++i) QTest::keyClick(LessonList(form_), Qt::Key_Down);
    QCOMPARE(LessonList(form_)->currentIndex(), index);
}

void LessonListWindowTest::design() {
    LessonListWindow* form = Open({QStringLiteral("Физика")});
    QCOMPARE(form->windowTitle(), QStringLiteral("редактирование списка уроков"));
    QCOMPARE(form->size(), QSize(210, 144));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // A tool window stays out of the task bar and has no minimise or maximise box.
    QCOMPARE(form->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(LessonList(form)->geometry(), QRect(8, 16, 193, 21));
    QVERIFY(LessonList(form)->isEditable());
    const struct {
        QPushButton* button;
        QString caption;
        QRect rect;
    } buttons[] = {
        {Button(form, "addButton"), QStringLiteral("Добавить урок"), QRect(8, 48, 89, 25)},
        {Button(form, "removeButton"), QStringLiteral("Удалить урок"), QRect(104, 48, 97, 25)},
        {OkButton(form), QStringLiteral("Ок "), QRect(8, 112, 49, 25)},
        {CancelButton(form), QStringLiteral("Отмена"), QRect(64, 112, 57, 25)},
    };
    for (const auto& b : buttons) {
        QCOMPARE(b.button->text(), b.caption);
        QCOMPARE(b.button->geometry(), b.rect);
    }
    QCOMPARE(form->focusWidget(), LessonList(form));
    QCOMPARE(LessonList(form)->currentText(), QString());
    QCOMPARE(bed_.ctx().lessonListWindow.data(), form);
}

void LessonListWindowTest::missingLessonFileEndsTheProgram() {
    form_ = new LessonListWindow(bed_.ctx());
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
    // A name with a comma goes in quotes so that it reads back as one name. Built by appending:
    // `"\"" + text` makes GCC 12's optimised build warn, wrongly, of an overlapping copy.
    std::string quoted = "\"";
    quoted += Cp1251(QStringLiteral("Труд, технология"));
    quoted += "\"\r\n" + Cp1251(QStringLiteral("Физика")) + "\r\n";
    QTest::newRow("name with a comma")
        << QStringList{QStringLiteral("Физика")} << QStringList{QStringLiteral("Труд, технология")}
        << QStringList{QStringLiteral("Труд, технология"), QStringLiteral("Физика")}
        << QByteArray::fromStdString(quoted);
}

void LessonListWindowTest::shownAndWrittenSorted() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, added);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, written);

    LessonListWindow* form = Open(file);
    for (const QString& name : added) {
        Add(name);
        QCOMPARE(LessonList(form)->currentText(), QString());
    }
    QCOMPARE(form->Names(), shown);
    QTest::mouseClick(OkButton(form), Qt::LeftButton);
    QVERIFY(bed_.messages.isEmpty());
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(QByteArray::fromStdString(bed_.folder().Read("uroki.txt")), written);
}

void LessonListWindowTest::russianOrderWithoutALocale() {
    QLocale::setDefault(QLocale::c());
    const QStringList names = {QStringLiteral("Язык"), QStringLiteral("ёлка"),
                               QStringLiteral("Дизайн")};
    LessonListWindow* form = Open(names);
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
    LessonListWindow* form = Open({QStringLiteral("Физика")});
    Add(name);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains(name));
    QCOMPARE(form->Names(), QStringList{QStringLiteral("Физика")});
    // The text stays for the user to mend.
    QCOMPARE(LessonList(form)->currentText(), name);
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
    LessonListWindow* form = Open(Numbered(before));
    Add(QStringLiteral("Ещё один"));
    QCOMPARE(LessonList(form)->count(), accepted ? before + 1 : before);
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

    LessonListWindow* form = Open(file);
    if (picked >= 0) Pick(picked);
    if (then == QStringLiteral("type")) Type(QStringLiteral("Химия"));
    if (then == QStringLiteral("add")) Add(QStringLiteral("География"));
    QTest::mouseClick(Button(form, "removeButton"), Qt::LeftButton);
    QCOMPARE(form->Names(), left);
    QCOMPARE(LessonList(form)->currentText(),
             then == QStringLiteral("type") ? QStringLiteral("Химия") : QString());
    // A second click without a new pick removes nothing more.
    QTest::mouseClick(Button(form, "removeButton"), Qt::LeftButton);
    QCOMPARE(form->Names(), left);
    QVERIFY(bed_.messages.isEmpty());
}

void LessonListWindowTest::pickedWithTheMouse() {
    LessonListWindow* form =
        Open({QStringLiteral("Алгебра"), QStringLiteral("Биология"), QStringLiteral("История")});
    LessonList(form)->showPopup();
    QAbstractItemView* view = LessonList(form)->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QRect row = view->visualRect(LessonList(form)->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(LessonList(form)->currentText(), QStringLiteral("История"));
    QTest::mouseClick(Button(form, "removeButton"), Qt::LeftButton);
    QCOMPARE(form->Names(), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Биология")}));
}

void LessonListWindowTest::failedWriteKeepsTheWindow() {
    const std::string before = LessonFile({QStringLiteral("Физика")});
    LessonListWindow* form = Open({QStringLiteral("Физика")});
    Add(QStringLiteral("Химия"));
    data::SetWriteFaultHook([](data::WriteStep step, const std::string& file) {
        return step == data::WriteStep::Write && file == "uroki.txt" ? ENOSPC : 0;
    });
    QTest::mouseClick(OkButton(form), Qt::LeftButton);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY(bed_.messages[0].contains(QStringLiteral("uroki.txt")));
    QVERIFY(bed_.endings.isEmpty());
    QVERIFY(!form_.isNull());
    QVERIFY(form->isVisible());
    QCOMPARE(form->Names(), (QStringList{QStringLiteral("Физика"), QStringLiteral("Химия")}));
    QCOMPARE(bed_.folder().Read("uroki.txt"), before);

    // Once the disk takes it, the same click saves.
    data::SetWriteFaultHook({});
    QTest::mouseClick(OkButton(form), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.folder().Read("uroki.txt"),
             LessonFile({QStringLiteral("Физика"), QStringLiteral("Химия")}));
}

void LessonListWindowTest::cancelWritesNothing() {
    // Unsorted, with bare line feeds and a quoted name: nothing the program would write itself.
    const std::string bytes = Cp1251(QStringLiteral("Химия\n\"Физика\"\nалгебра, Биология\n"));
    bed_.folder().Write("uroki.txt", bytes);
    form_ = new LessonListWindow(bed_.ctx());
    form_->show();
    Add(QStringLiteral("Астрономия"));
    Pick(1);
    QTest::mouseClick(Button(form_, "removeButton"), Qt::LeftButton);
    QCOMPARE(LessonList(form_)->count(), 4);
    QTest::mouseClick(CancelButton(form_), Qt::LeftButton);
    QTRY_VERIFY(form_.isNull());
    QCOMPARE(bed_.folder().Read("uroki.txt"), bytes);
    QCOMPARE(bed_.folder().List(), std::string("uroki.txt"));
}

void LessonListWindowTest::closingEnablesTheEditor_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("written");  // the list written reaches the editor's pickers
    QTest::newRow("Ок ") << QStringLiteral("okButton") << true;
    QTest::newRow("Отмена") << QStringLiteral("cancelButton") << false;
    QTest::newRow("closed by the window system") << QString() << false;
}

void LessonListWindowTest::closingEnablesTheEditor() {
    QFETCH(QString, how);
    QFETCH(bool, written);
    bed_.folder().Write("zvonki.txt", "8:00\r\n*\r\n");
    bed_.folder().Write("uroki.txt",
                        LessonFile({QStringLiteral("Физика"), QStringLiteral("Химия")}));
    QPointer<ui::EditorWindow> editor = new ui::EditorWindow(bed_.ctx());
    editor->show();
    // One picker shows a lesson the list is about to lose, another a name typed.
    QComboBox* firstLesson = LessonPicker(editor, 0);
    QComboBox* lastLesson = LessonPicker(editor, 7);
    firstLesson->setCurrentIndex(1);
    QCOMPARE(firstLesson->currentText(), QStringLiteral("Химия"));
    lastLesson->setEditText(QStringLiteral("Черчение"));
    QTest::mouseClick(LessonListButton(editor), Qt::LeftButton);
    form_ = bed_.ctx().lessonListWindow;
    QVERIFY(form_);
    QVERIFY(form_->isVisible());
    QVERIFY(!editor->isEnabled());
    QVERIFY(editor->isVisible());

    Add(QStringLiteral("Астрономия"));
    Pick(2);
    QTest::mouseClick(Button(form_, "removeButton"), Qt::LeftButton);
    QCOMPARE(form_->Names(), (QStringList{QStringLiteral("Астрономия"), QStringLiteral("Физика")}));
    // Closing without "Ок " asks first; "Да" drops the changes.
    bed_.answer = true;
    if (how.isEmpty()) {
        form_->close();
    } else {
        QTest::mouseClick(Child<QPushButton>(form_, how), Qt::LeftButton);
    }
    QTRY_VERIFY(form_.isNull());
    QVERIFY(editor->isEnabled());
    // The list written is what every picker offers at once; a closing without writing leaves the
    // pickers as they were filled. Either way each picker keeps the text it shows.
    const QStringList offered =
        written ? QStringList{"Астрономия", "Физика", ""} : QStringList{"Физика", "Химия", ""};
    for (int row = 1; row <= 8; ++row) {
        QCOMPARE(Entries(Child<QComboBox>(editor, QStringLiteral("lessonPicker%1").arg(row))),
                 offered);
    }
    QCOMPARE(firstLesson->currentText(), QStringLiteral("Химия"));
    QCOMPARE(lastLesson->currentText(), QStringLiteral("Черчение"));
    QVERIFY(bed_.messages.isEmpty());
    delete editor;
}

QTEST_MAIN(LessonListWindowTest)
#include "lesson_list_window_test.moc"
