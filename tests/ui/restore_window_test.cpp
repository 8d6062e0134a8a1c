// The window that puts a copy back: the copies listed newest first, the preview of each kind of
// file, restoring after asking, undoing a restore the same way, and the copies it cannot read.
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "data/backups.h"
#include "data/school_changes.h"
#include "data/text_codec.h"
#include "data/write_faults.h"
#include "tests/support/ui_test_bed.h"
#include "ui/support/shown_text.h"
#include "ui/windows/restore_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

// Copies made by hand as the program names them.
const std::string kClassCopy = "5А.2026-12-22_10-15-03.txt";
const std::string kClassCopy2 = "5А.2026-12-22_10-15-03-2.txt";
const std::string kOtherClassCopy = "11Б.2026-12-22_10-16-00.txt";
const std::string kRegistryCopy = "raspisaniy.2026-12-21_09-00-00.txt";
const std::string kBellCopy = "zvonki.2026-12-20_08-00-00.txt";
const std::string kLessonCopy = "uroki.2026-11-30_23-59-59.txt";

// A week of 5А: Monday from 8:30 with two lessons, Tuesday empty, Wednesday from 9:25 with one.
const std::string kOldWeek =
    Cp1251("8:30\r\n 2\r\nМатематика\r\nФизика\r\n\r\n 0\r\n9:25\r\n 1\r\nИстория\r\n");
// What 5А.txt holds now.
const std::string kCurrentWeek = Cp1251("8:00\r\n 1\r\nХимия\r\n");

// A lesson name longer than a line shows.
const std::string kLongName = QString(200, QChar(0x0416)).toStdString();  // Ж…

// The moment the copies made by these tests are stamped with: after every copy made by hand.
std::chrono::system_clock::time_point Later() {
    using namespace std::chrono;
    return sys_days{year{2027} / 1 / 15} + hours{12};
}

QTreeWidget* List(const QWidget* form) { return Child<QTreeWidget>(form, "backupList"); }
QStackedWidget* Preview(const QWidget* form) { return Child<QStackedWidget>(form, "preview"); }
QString PreviewPage(const QWidget* form) { return Preview(form)->currentWidget()->objectName(); }
QString PreviewMessage(const QWidget* form) {
    return Child<QLabel>(form, "previewMessage")->text();
}

// Each row of the list as "file | time".
QStringList Rows(const QWidget* form) {
    QStringList rows;
    QTreeWidget* list = List(form);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.append(item->text(1).isEmpty() ? item->text(0)
                                            : item->text(0) + " | " + item->text(1));
    }
    return rows;
}

// The row of the copy with the bare name, alone or under a change (opened to find it), or null.
QTreeWidgetItem* RowOf(const QWidget* form, const std::string& copy) {
    QTreeWidget* list = List(form);
    const QString tip = QString::fromStdString("backup/" + copy);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->toolTip(0) == tip) return item;
        if (item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) continue;
        item->setExpanded(true);
        for (int j = 0; j < item->childCount(); ++j) {
            if (item->child(j)->toolTip(0) == tip) return item->child(j);
        }
    }
    return nullptr;
}

// The rows under a change's row, opened, as "file | time".
QStringList RowsUnder(QTreeWidgetItem* change) {
    change->setExpanded(true);
    QStringList rows;
    for (int i = 0; i < change->childCount(); ++i) {
        rows.append(change->child(i)->text(0) + " | " + change->child(i)->text(1));
    }
    return rows;
}

// The copies in the backup folder.
std::set<std::string> Copies(const UiTestBed& bed) {
    std::set<std::string> names;
    std::istringstream listed(testing_support::ListCopies(bed.folder()));
    for (std::string name; listed >> name;) names.insert(name);
    return names;
}

// The one copy in `after` that is not in `before`, with the bare name's prefix given.
std::string NewCopy(const std::set<std::string>& before, const std::set<std::string>& after,
                    const std::string& prefix) {
    std::string found;
    int count = 0;
    for (const std::string& name : after) {
        if (!before.count(name) && name.rfind(prefix, 0) == 0) {
            found = name;
            ++count;
        }
    }
    return count == 1 ? found : std::string();
}

}  // namespace

class RestoreWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void design();
    void coloursOnlyItsOwnElements();
    void listsTheCopiesNewestFirst();
    void previewOfAClassCopy();
    void previewOfTheBellTimes();
    void previewOfNames_data();
    void previewOfNames();
    void restoresAClassCopy_data();
    void restoresAClassCopy();
    void answeringNoChangesNothing();
    void restoreIsUndoneTheSameWay();
    void noCopies_data();
    void noCopies();
    void copyItsReaderRefuses();
    void copyThatCannotBeRead();
    void failedRestoreKeepsTheFile();
    void copiesThatMustNotBePutBack_data();
    void copiesThatMustNotBePutBack();
    void closeButtonCloses();
    void columnsFitTheirText();

  private:
    void WriteCopy(const std::string& name, const std::string& bytes) const;
    // The window opened on the folder as it is.
    ui::RestoreWindow* Open();
    // Picks the row of the copy with the bare name, as a click on it would.
    void Pick(const std::string& copy);
    // Clicks "Восстановить", answering the question as given.
    void ClickRestore(bool answer);

    UiTestBed bed_;
    QPointer<ui::RestoreWindow> form_;
};

void RestoreWindowTest::initTestCase() { UiTestBed::SetUpApplication(); }

void RestoreWindowTest::init() {
    bed_.Begin();
    data::SetBackupClock(Later);
}

void RestoreWindowTest::cleanup() {
    data::SetBackupClock({});
    bed_.End();
}

void RestoreWindowTest::WriteCopy(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(bed_.folder().PathOf("backup"));
    bed_.folder().Write("backup/" + name, bytes);
}

ui::RestoreWindow* RestoreWindowTest::Open() {
    form_ = new ui::RestoreWindow(bed_.ctx());
    form_->show();
    return form_;
}

void RestoreWindowTest::Pick(const std::string& copy) {
    QTreeWidget* list = List(form_);
    QTreeWidgetItem* item = RowOf(form_, copy);
    if (!item) QFAIL(qPrintable(QString::fromStdString("no row for backup/" + copy)));
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(list->currentItem(), item);
}

void RestoreWindowTest::ClickRestore(bool answer) {
    bed_.answer = answer;
    QTest::mouseClick(Button(form_, "restoreButton"), Qt::LeftButton);
}

void RestoreWindowTest::design() {
    WriteCopy(kClassCopy, kOldWeek);
    ui::RestoreWindow* form = Open();
    QCOMPARE(form->objectName(), QStringLiteral("restoreWindow"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Восстановление из копии"));
    QCOMPARE(form->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));

    // Every caption fits where it stands, and nothing stands outside the window.
    for (const char* name : {"restoreButton", "closeButton"}) {
        QPushButton* button = Button(form, name);
        QVERIFY2(button->sizeHint().width() <= button->width(), name);
        QVERIFY2(form->rect().contains(button->geometry()), name);
    }
    QCOMPARE(Button(form, "restoreButton")->text(), QStringLiteral("Восстановить"));
    QCOMPARE(Button(form, "closeButton")->text(), QStringLiteral("Закрыть"));
    QVERIFY(form->rect().contains(List(form)->geometry()));
    QVERIFY(form->rect().contains(Preview(form)->geometry()));
    QVERIFY(!List(form)->geometry().intersects(Preview(form)->geometry()));
    QHeaderView* header = List(form)->header();
    QCOMPARE(List(form)->headerItem()->text(0), QStringLiteral("Файл"));
    QCOMPARE(List(form)->headerItem()->text(1), QStringLiteral("Копия от"));
    for (int column = 0; column < 2; ++column) {
        QVERIFY(header->fontMetrics().horizontalAdvance(List(form)->headerItem()->text(column)) <
                header->sectionSize(column));
    }
    // The widest caption of a file and of a time fit their columns.
    const QFontMetrics rows(List(form)->font());
    QVERIFY(rows.horizontalAdvance(QStringLiteral("Список классов (raspisaniy.txt)")) + 8 <
            header->sectionSize(0));
    // The time column keeps room for the scroll bar that many copies bring.
    const int scrollBar = List(form)->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QVERIFY(header->sectionSize(0) +
                rows.horizontalAdvance(QStringLiteral("22.12.2026 10:15:03 (2)")) + 8 + scrollBar <=
            List(form)->viewport()->width());
    // The day captions with a start time fit their groups.
    QGroupBox* day = Child<QGroupBox>(form, "previewDay1");
    QVERIFY(QFontMetrics(day->font()).horizontalAdvance(QStringLiteral("Понедельник (10:30)")) +
                16 <
            day->width());
    QVERIFY(day->geometry().bottom() < Preview(form)->height());
    QVERIFY(Child<QGroupBox>(form, "previewDay6")->geometry().bottom() < Preview(form)->height());
    QCOMPARE(form->focusWidget(), List(form));
}

void RestoreWindowTest::coloursOnlyItsOwnElements() {
    WriteCopy(kClassCopy, kOldWeek);
    bed_.ctx().state.appliedBack = 0x404000;
    bed_.ctx().state.appliedFore = 0x00FFFF;
    ui::RestoreWindow* form = Open();
    for (QWidget* element :
         {static_cast<QWidget*>(form), static_cast<QWidget*>(Child<QGroupBox>(form, "previewDay3")),
          static_cast<QWidget*>(Child<QGroupBox>(form, "previewShift2"))}) {
        QCOMPARE(element->property("backColor"), QVariant(0x404000));
        QCOMPARE(element->property("foreColor"), QVariant(0x00FFFF));
    }
    QCOMPARE(Child<QLabel>(form, "previewLine5")->property("foreColor"), QVariant(0x00FFFF));
    QCOMPARE(Child<QLabel>(form, "previewMessage")->property("foreColor"), QVariant(0x00FFFF));
    for (QWidget* control :
         {static_cast<QWidget*>(List(form)), static_cast<QWidget*>(Button(form, "restoreButton")),
          static_cast<QWidget*>(Child<QListWidget>(form, "previewNames"))}) {
        QVERIFY(!control->property("backColor").isValid());
        QVERIFY(!control->property("foreColor").isValid());
    }
}

void RestoreWindowTest::listsTheCopiesNewestFirst() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n\r\n11Б\r\n");
    WriteCopy(kLessonCopy, "");
    WriteCopy(kClassCopy, kOldWeek);
    WriteCopy(kBellCopy, "");
    WriteCopy(kClassCopy2, kCurrentWeek);
    WriteCopy(kRegistryCopy, "");
    WriteCopy(kOtherClassCopy, "");
    // Not a copy the program made.
    WriteCopy("заметки.txt", "");
    ui::RestoreWindow* form = Open();
    QCOMPARE(Rows(form), QStringList({
                             "Класс 11Б | 22.12.2026 10:16:00",
                             "Класс 5А | 22.12.2026 10:15:03 (2)",
                             "Класс 5А | 22.12.2026 10:15:03",
                             "Список классов (raspisaniy.txt) | 21.12.2026 09:00:00",
                             "Звонки (zvonki.txt) | 20.12.2026 08:00:00",
                             "Уроки (uroki.txt) | 30.11.2026 23:59:59",
                         }));
    // The newest is picked and shown at once.
    QCOMPARE(List(form)->currentItem(), List(form)->topLevelItem(0));
    QCOMPARE(PreviewPage(form), QStringLiteral("weekPreview"));
    QCOMPARE(Child<QLabel>(form, "previewTitle")->text(),
             QStringLiteral("Класс 11Б, копия от 22.12.2026 10:16:00"));
    QVERIFY(Button(form, "restoreButton")->isEnabled());
    QVERIFY(bed_.messages.isEmpty());
}

void RestoreWindowTest::previewOfAClassCopy() {
    WriteCopy(kClassCopy, kOldWeek);
    WriteCopy(kOtherClassCopy, Cp1251("10:00\r\n 1\r\n" + kLongName + "\r\n"));
    ui::RestoreWindow* form = Open();
    Pick(kClassCopy);
    QCOMPARE(PreviewPage(form), QStringLiteral("weekPreview"));
    const QStringList captions = {
        "Понедельник (8:30)", "Вторник", "Среда (9:25)", "Четверг", "Пятница", "Суббота"};
    for (int day = 1; day <= 6; ++day) {
        QCOMPARE(Child<QGroupBox>(form, QStringLiteral("previewDay%1").arg(day))->title(),
                 captions[day - 1]);
    }
    QStringList expected(48);
    expected[0] = "Математика";
    expected[1] = "Физика";
    expected[16] = "История";
    for (int k = 0; k < 48; ++k) {
        QCOMPARE(Child<QLabel>(form, QStringLiteral("previewLine%1").arg(k))->text(), expected[k]);
    }

    // Another copy replaces the whole week, a name too long for a line cut where it shows.
    Pick(kOtherClassCopy);
    QCOMPARE(Child<QGroupBox>(form, "previewDay1")->title(), QStringLiteral("Понедельник (10:00)"));
    QCOMPARE(Child<QGroupBox>(form, "previewDay3")->title(), QStringLiteral("Среда"));
    QCOMPARE(Child<QLabel>(form, "previewLine0")->text(),
             ui::Shown(QString::fromStdString(kLongName)));
    QCOMPARE(Child<QLabel>(form, "previewLine1")->text(), QString());
    QCOMPARE(Child<QLabel>(form, "previewLine16")->text(), QString());
}

void RestoreWindowTest::previewOfTheBellTimes() {
    WriteCopy(kBellCopy,
              "8:00\r\n8:50\r\n9:40\r\n10:30\r\n11:20\r\n12:10\r\n13:00\r\n13:50\r\n*\r\n"
              "14:00\r\n14:50\r\n15:40\r\n16:30\r\n17:20\r\n18:10\r\n");
    ui::RestoreWindow* form = Open();
    QCOMPARE(PreviewPage(form), QStringLiteral("bellPreview"));
    QCOMPARE(Child<QGroupBox>(form, "previewShift1")->title(), QStringLiteral("Первая смена"));
    QCOMPARE(Child<QGroupBox>(form, "previewShift2")->title(), QStringLiteral("Вторая смена"));
    const QStringList expected = {
        "1) 8:00",  "2) 8:50",  "3) 9:40",  "4) 10:30", "5) 11:20", "6) 12:10",
        "7) 13:00", "8) 13:50", "1) 14:00", "2) 14:50", "3) 15:40", "4) 16:30",
        "5) 17:20", "6) 18:10", "7)",       "8)",
    };
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(Child<QLabel>(form, QStringLiteral("previewBell%1").arg(k))->text(), expected[k]);
    }
    // Only the shift the copy holds is inside its group.
    QCOMPARE(Child<QLabel>(form, "previewBell8")->parentWidget(),
             Child<QGroupBox>(form, "previewShift2"));
}

void RestoreWindowTest::previewOfNames_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    const QString cut = ui::Shown(QString::fromStdString(kLongName));
    QTest::newRow("lessons in file order")
        << QString::fromStdString(kLessonCopy)
        << QByteArray::fromStdString(Cp1251("Физика\r\nАлгебра\r\n" + kLongName + "\r\n"))
        << "Уроков в копии: 3." << QStringList({"Физика", "Алгебра", cut});
    QTest::newRow("no lessons") << QString::fromStdString(kLessonCopy) << QByteArray()
                                << "В копии нет ни одного урока." << QStringList();
    // The registry's own appends leave an empty entry before each name.
    QTest::newRow("classes without the empty entries")
        << QString::fromStdString(kRegistryCopy)
        << QByteArray::fromStdString(Cp1251("\r\n5А\r\n\r\n11Б\r\n\r\n\"7, В\"\r\n"))
        << "Классов в копии: 3." << QStringList({"5А", "11Б", "7, В"});
    QTest::newRow("an empty registry")
        << QString::fromStdString(kRegistryCopy) << QByteArray("\r\n")
        << "В копии нет ни одного класса." << QStringList();
}

void RestoreWindowTest::previewOfNames() {
    QFETCH(QString, copy);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    WriteCopy(copy.toStdString(), bytes.toStdString());
    ui::RestoreWindow* form = Open();
    QCOMPARE(PreviewPage(form), QStringLiteral("namesPreview"));
    QCOMPARE(Child<QLabel>(form, "previewNamesCaption")->text(), caption);
    auto* list = Child<QListWidget>(form, "previewNames");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown.append(list->item(i)->text());
    QCOMPARE(shown, names);
    QVERIFY(Button(form, "restoreButton")->isEnabled());
}

void RestoreWindowTest::restoresAClassCopy_data() {
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("registryAfter");
    QTest::newRow("the registry holds the class") << "\r\n5А\r\n"
                                                  << "\r\n5А\r\n";
    // Removed since the copy was made: it comes back into the list of classes.
    QTest::newRow("the registry no longer holds it") << "\r\n6Б\r\n"
                                                     << "\r\n6Б\r\n\r\n5А\r\n";
}

void RestoreWindowTest::restoresAClassCopy() {
    QFETCH(QString, registry);
    QFETCH(QString, registryAfter);
    bed_.WriteText("raspisaniy.txt", registry.toStdString());
    bed_.folder().Write("5А.txt", kCurrentWeek);
    WriteCopy(kClassCopy, kOldWeek);
    WriteCopy(kBellCopy, "8:00\r\n");
    ui::RestoreWindow* form = Open();
    QSignalSpy restored(form, &ui::RestoreWindow::restored);
    const std::set<std::string> before = Copies(bed_);
    Pick(kClassCopy);
    ClickRestore(true);

    QCOMPARE(bed_.questions,
             QStringList("Восстановить «5А.txt» из копии от 22.12.2026 10:15:03? Текущий файл "
                         "сохранится в копиях."));
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(restored.count(), 1);
    QCOMPARE(bed_.folder().Read("5А.txt"), kOldWeek);
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251(registryAfter.toStdString()));
    // The file as it was is the newest copy of it, and the list shows it first.
    const std::set<std::string> after = Copies(bed_);
    const std::string saved = NewCopy(before, after, "5А.");
    QVERIFY2(!saved.empty(), bed_.folder().List("backup").c_str());
    QCOMPARE(bed_.folder().Read("backup/" + saved), kCurrentWeek);
    QCOMPARE(bed_.folder().Read("backup/" + kClassCopy), kOldWeek);
    // The restore is a change of its own, listed first with its copies under it; the copies
    // that were there stand alone as before.
    QTreeWidgetItem* change = List(form)->topLevelItem(0);
    QCOMPARE(change->text(0),
             QStringLiteral("Восстановлена копия «5А.txt» от 22.12.2026 10:15:03"));
    QCOMPARE(List(form)->topLevelItemCount(), static_cast<int>(before.size()) + 1);
    QCOMPARE(
        RowsUnder(change).filter(QRegularExpression("^Класс 5А \\| \\d\\d\\.01\\.2027 ")).size(),
        1);
    // The copy put back stays picked.
    QCOMPARE(List(form)->currentItem()->toolTip(0), QString::fromStdString("backup/" + kClassCopy));
    QVERIFY(form->isVisible());
}

void RestoreWindowTest::answeringNoChangesNothing() {
    bed_.WriteText("raspisaniy.txt", "\r\n6Б\r\n");
    bed_.folder().Write("5А.txt", kCurrentWeek);
    WriteCopy(kClassCopy, kOldWeek);
    ui::RestoreWindow* form = Open();
    QSignalSpy restored(form, &ui::RestoreWindow::restored);
    const QStringList rows = Rows(form);
    ClickRestore(false);
    QCOMPARE(bed_.questions.size(), 1);
    QCOMPARE(restored.count(), 0);
    QCOMPARE(bed_.folder().Read("5А.txt"), kCurrentWeek);
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251("\r\n6Б\r\n"));
    QCOMPARE(bed_.folder().List("backup"), kClassCopy);
    QCOMPARE(Rows(form), rows);
}

void RestoreWindowTest::restoreIsUndoneTheSameWay() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n");
    bed_.folder().Write("5А.txt", kCurrentWeek);
    WriteCopy(kClassCopy, kOldWeek);
    ui::RestoreWindow* form = Open();
    QSignalSpy restored(form, &ui::RestoreWindow::restored);
    std::set<std::string> before = Copies(bed_);
    Pick(kClassCopy);
    ClickRestore(true);
    QCOMPARE(bed_.folder().Read("5А.txt"), kOldWeek);
    const std::string undo = NewCopy(before, Copies(bed_), "5А.");
    QVERIFY(!undo.empty());

    // The copy the restore made is under the restore, at the top; putting it back brings the
    // file back as it was.
    QVERIFY(RowOf(form, undo));
    QCOMPARE(RowOf(form, undo)->parent(), List(form)->topLevelItem(0));
    before = Copies(bed_);
    Pick(undo);
    ClickRestore(true);
    QCOMPARE(bed_.questions.size(), 2);
    QVERIFY(bed_.messages.isEmpty());
    QCOMPARE(restored.count(), 2);
    QCOMPARE(bed_.folder().Read("5А.txt"), kCurrentWeek);
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251("\r\n5А\r\n"));
    // The restored week went into the copies in turn, made in the same second as the first.
    const std::string redo = NewCopy(before, Copies(bed_), "5А.");
    QVERIFY(!redo.empty());
    QCOMPARE(bed_.folder().Read("backup/" + redo), kOldWeek);
    QVERIFY(RowOf(form, redo));
    QCOMPARE(RowOf(form, redo)->parent(), List(form)->topLevelItem(0));
    QVERIFY(RowOf(form, redo)->text(1).endsWith(" (2)"));
}

void RestoreWindowTest::noCopies_data() {
    QTest::addColumn<QString>("setUp");
    QTest::newRow("no backup folder") << "";
    QTest::newRow("an empty backup folder") << "empty";
    QTest::newRow("only files that are not copies") << "other";
}

void RestoreWindowTest::noCopies() {
    QFETCH(QString, setUp);
    bed_.WriteOneClassSchool();
    if (setUp == "empty") {
        std::filesystem::create_directories(bed_.folder().PathOf("backup"));
    } else if (setUp == "other") {
        WriteCopy("заметки.txt", "");
        WriteCopy("5a.txt", "");
    }
    ui::RestoreWindow* form = Open();
    QCOMPARE(Rows(form), QStringList("Копий пока нет."));
    QCOMPARE(List(form)->topLevelItem(0)->flags(), Qt::NoItemFlags);
    QVERIFY(!Button(form, "restoreButton")->isEnabled());
    QCOMPARE(PreviewPage(form), QStringLiteral("messagePreview"));
    ClickRestore(true);
    QVERIFY(bed_.questions.isEmpty());
    QVERIFY(bed_.messages.isEmpty());
}

void RestoreWindowTest::copyItsReaderRefuses() {
    // A registry copy of more values than any registry may hold.
    WriteCopy(kRegistryCopy, std::string(data::kMaxListValues + 1, ','));
    WriteCopy(kBellCopy, "8:00\r\n");
    ui::RestoreWindow* form = Open();
    Pick(kRegistryCopy);
    QCOMPARE(PreviewPage(form), QStringLiteral("messagePreview"));
    const QString message = PreviewMessage(form);
    QVERIFY2(message.startsWith("Не удалось") &&
                 message.contains("«backup/" + QString::fromStdString(kRegistryCopy) + "»"),
             qPrintable(message));
    QVERIFY(!Button(form, "restoreButton")->isEnabled());
    // The next copy shows again and can be put back.
    Pick(kBellCopy);
    QCOMPARE(PreviewPage(form), QStringLiteral("bellPreview"));
    QVERIFY(Button(form, "restoreButton")->isEnabled());
}

void RestoreWindowTest::copyThatCannotBeRead() {
    bed_.folder().Write("zvonki.txt", "9:00\r\n");
    WriteCopy(kClassCopy, kOldWeek);
    WriteCopy(kBellCopy, "8:00\r\n");
    ui::RestoreWindow* form = Open();
    // Taken away after the list was made, as another program or another teacher might.
    std::filesystem::remove(bed_.folder().PathOf("backup/" + kBellCopy));
    Pick(kBellCopy);
    QCOMPARE(PreviewPage(form), QStringLiteral("messagePreview"));
    QCOMPARE(PreviewMessage(form), QString("Не удалось открыть файл «backup/%1»: файл не найден.")
                                       .arg(QString::fromStdString(kBellCopy)));
    QVERIFY(!Button(form, "restoreButton")->isEnabled());
    QVERIFY(bed_.messages.isEmpty());

    // Gone between showing and restoring: reported, and the list shows what is left.
    Pick(kClassCopy);
    std::filesystem::remove(bed_.folder().PathOf("backup/" + kClassCopy));
    ClickRestore(true);
    QCOMPARE(bed_.messages,
             QStringList(QString("Не удалось открыть файл «backup/%1»: файл не найден.")
                             .arg(QString::fromStdString(kClassCopy))));
    QVERIFY(!bed_.folder().Has("5А.txt"));
    QCOMPARE(bed_.folder().Read("zvonki.txt"), std::string("9:00\r\n"));
    QCOMPARE(Rows(form), QStringList("Копий пока нет."));
    QVERIFY(!Button(form, "restoreButton")->isEnabled());
}

void RestoreWindowTest::failedRestoreKeepsTheFile() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n");
    bed_.folder().Write("5А.txt", kCurrentWeek);
    WriteCopy(kClassCopy, kOldWeek);
    ui::RestoreWindow* form = Open();
    QSignalSpy restored(form, &ui::RestoreWindow::restored);
    data::SetWriteFaultHook([](data::WriteStep step, const std::string& fileName) {
        return step == data::WriteStep::Write && fileName == "5А.txt" ? ENOSPC : 0;
    });
    ClickRestore(true);
    QCOMPARE(bed_.messages.size(), 1);
    QVERIFY2(bed_.messages[0].contains("«5А.txt»") && bed_.messages[0].contains("нет места"),
             qPrintable(bed_.messages[0]));
    QCOMPARE(restored.count(), 0);
    QCOMPARE(bed_.folder().Read("5А.txt"), kCurrentWeek);
    // The copy of the file made for the restore went with it.
    QCOMPARE(bed_.folder().List("backup"), kClassCopy);
    QCOMPARE(bed_.folder().Read("backup/" + kClassCopy), kOldWeek);
    QVERIFY(form->isVisible());
    QVERIFY(Button(form, "restoreButton")->isEnabled());
}

void RestoreWindowTest::copiesThatMustNotBePutBack_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("random bytes in place of a class file")
        << QString::fromStdString(kClassCopy) << QByteArray("\x8F\x00\x13\xFE\x01", 5)
        << QStringLiteral(
               "Копию «backup/%1» нельзя восстановить: она повреждена и не читается как "
               "файл школы.")
               .arg(QString::fromStdString(kClassCopy));
    QTest::newRow("a class name the editor refuses")
        << QStringLiteral("5\\А.2026-12-22_10-15-03.txt") << QByteArray(kOldWeek.c_str())
        << QStringLiteral(
               "Копию «backup/5\\А.2026-12-22_10-15-03.txt» нельзя восстановить. Класс "
               "«5\\А» нельзя сохранить: имя не может содержать знаки «/» и «\\».");
}

void RestoreWindowTest::copiesThatMustNotBePutBack() {
    QFETCH(QString, copy);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n");
    bed_.folder().Write("5А.txt", kCurrentWeek);
    WriteCopy(copy.toStdString(), bytes.toStdString());
    ui::RestoreWindow* form = Open();
    QSignalSpy restored(form, &ui::RestoreWindow::restored);
    const std::string listing = bed_.folder().List();
    Pick(copy.toStdString());
    ClickRestore(true);
    QCOMPARE(bed_.messages, QStringList(message));
    QCOMPARE(restored.count(), 0);
    QCOMPARE(bed_.folder().Read("5А.txt"), kCurrentWeek);
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), Cp1251("\r\n5А\r\n"));
    QCOMPARE(bed_.folder().List(), listing);
    QCOMPARE(testing_support::ListCopies(bed_.folder()), copy.toStdString());
}

void RestoreWindowTest::closeButtonCloses() {
    WriteCopy(kClassCopy, kOldWeek);
    QPointer<ui::RestoreWindow> form = Open();
    QSignalSpy closed(form.data(), &ui::ChildWindow::closed);
    QTest::mouseClick(Button(form, "closeButton"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    testing_support::DiscardClosedWindows();
    QVERIFY(form.isNull());
}

void RestoreWindowTest::columnsFitTheirText() {
    // Two changes of one class with a long name, seconds apart: told apart by their times only.
    const std::string name = "Кружок юных натуралистов и краеведов старшая группа";
    bed_.WriteText("raspisaniy.txt", "");
    data::WeekPlan week;
    data::BellTimes bells;
    week.Day(1).startTime = "8:30";
    static_cast<void>(data::SaveClass(bed_.ctx().folder, name, week, bells));
    week.Day(1).startTime = "9:25";
    static_cast<void>(data::SaveClass(bed_.ctx().folder, name, week, bells));
    ui::RestoreWindow* form = Open();
    QTreeWidget* list = List(form);
    QVERIFY(list->topLevelItemCount() >= 2);
    QCOMPARE(list->topLevelItem(0)->text(0), list->topLevelItem(1)->text(0));
    // Opened, the changes' files are listed under them; the times stay whole and in view.
    for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setExpanded(true);
    const QFontMetrics metrics(list->font());
    const int timesNeed = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(1);
    QVERIFY(list->columnWidth(1) >= timesNeed);
    QVERIFY2(list->columnWidth(0) + timesNeed <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(list->columnWidth(0))
                            .arg(timesNeed)
                            .arg(list->viewport()->width())));
    // A change's caption cut short shows whole in its tool tip.
    const QString what = list->topLevelItem(0)->text(0);
    QVERIFY(metrics.horizontalAdvance(what) > list->columnWidth(0));
    QCOMPARE(list->topLevelItem(0)->toolTip(0), what);
}

QTEST_MAIN(RestoreWindowTest)
#include "restore_window_test.moc"
