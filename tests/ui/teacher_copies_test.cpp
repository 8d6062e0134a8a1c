// A copy of the teachers file in the restore window: named as the program's own file, previewed
// as who teaches what, and put back without the registry taking it for a class.
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "data/text_codec.h"
#include "tests/support/ui_test_bed.h"
#include "ui/windows/restore_window.h"

using testing_support::Button;
using testing_support::Child;
using testing_support::UiTestBed;

namespace {

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

const std::string kCopy = "uchitelya.2026-12-20_08-00-00.txt";
const std::string kCopied =
    Cp1251("5А,Математика,Иванова И. П.\r\n7Б,Английский язык,Смирнова,Орлов\r\nне читается\r\n");

}  // namespace

class TeacherCopiesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UiTestBed::SetUpApplication(); }
    void init() { bed_.Begin(); }
    void cleanup() { bed_.End(); }

    void copyIsPreviewedAndPutBack();

  private:
    UiTestBed bed_;
};

void TeacherCopiesTest::copyIsPreviewedAndPutBack() {
    bed_.WriteText("raspisaniy.txt", "\r\n5А\r\n\r\n7Б\r\n");
    const std::string registry = bed_.folder().Read("raspisaniy.txt");
    bed_.WriteText("uchitelya.txt", "5А,Математика,Петрова\r\n");
    std::filesystem::create_directory(bed_.folder().PathOf("backup"));
    bed_.folder().Write("backup/" + kCopy, kCopied);

    auto* form = new ui::RestoreWindow(bed_.ctx());
    form->show();
    auto* list = Child<QTreeWidget>(form, "backupList");
    QTreeWidgetItem* copy = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QStringLiteral("Учителя (uchitelya.txt)"))
            copy = list->topLevelItem(i);
    }
    QVERIFY(copy);
    list->setCurrentItem(copy);
    QCOMPARE(Child<QStackedWidget>(form, "preview")->currentWidget()->objectName(),
             QStringLiteral("namesPreview"));
    auto* names = Child<QListWidget>(form, "previewNames");
    QStringList shown;
    for (int i = 0; i < names->count(); ++i) shown << names->item(i)->text();
    QCOMPARE(shown, (QStringList{"5А, Математика: Иванова И. П.",
                                 "7Б, Английский язык: Смирнова, Орлов"}));

    bed_.answer = true;
    QTest::mouseClick(Button(form, "restoreButton"), Qt::LeftButton);
    QVERIFY2(bed_.messages.isEmpty(), qPrintable(bed_.messages.join('|')));
    QCOMPARE(bed_.folder().Read("uchitelya.txt"), kCopied);
    // The program's own file: no class "uchitelya" joins the registry.
    QCOMPARE(bed_.folder().Read("raspisaniy.txt"), registry);
}

QTEST_MAIN(TeacherCopiesTest)
#include "teacher_copies_test.moc"
