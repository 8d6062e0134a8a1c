#include "tests/support/ui_test_bed.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "data/school_folder.h"
#include "data/text_codec.h"
#include "data/write_faults.h"
#include "ui/support/look.h"
#include "ui/windows/main_window.h"

namespace testing_support {

void UiTestBed::SetUpApplication() { ui::SetUpApplication(*qApp); }

void UiTestBed::Begin() {
    folder_ = std::make_unique<TempFolder>();
    ctx_ = std::make_unique<ui::AppContext>();
    ctx_->folder = data::SchoolFolder(folder_->path());
    ctx_->state.checkDate = kCheckDate;
    messages.clear();
    endings.clear();
    saved_ = ui::Seams();
    ui::Seams().showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
    ui::Seams().endProgram = [this](int status) { endings.append(status); };
    questions.clear();
    answer = false;
    ui::Seams().ask = [this](QWidget*, const QString& question) {
        questions.append(question);
        return answer;
    };
    choices.clear();
    reply.clear();
    ui::Seams().choose = [this](QWidget*, const ui::Choice& choice) {
        questions.append(choice.text);
        choices.append(choice);
        if (reply.isEmpty()) return choice.defaultButton;
        const auto pressed = choice.buttons.indexOf(reply);
        if (pressed < 0) {
            QTest::qFail(
                qPrintable(QStringLiteral("no button \"%1\" in \"%2\"").arg(reply, choice.text)),
                __FILE__, __LINE__);
            return choice.escapeButton;
        }
        return static_cast<int>(pressed);
    };
}

void UiTestBed::NewContext() {
    const data::SchoolFolder folder = ctx_->folder;
    ctx_ = std::make_unique<ui::AppContext>();
    ctx_->folder = folder;
    ctx_->state.checkDate = kCheckDate;
}

void UiTestBed::WriteText(const std::string& fileName, const std::string& text) const {
    folder_->Write(fileName, data::EncodeCp1251(text).value());
}

void UiTestBed::WriteOneClassSchool() const {
    folder_->Write("raspisaniy.txt", "\r\n5a\r\n");
    folder_->Write("5a.txt", "");
}

ui::MainWindow* UiTestBed::StartMainWindow() {
    auto* main = new ui::MainWindow(*ctx_);
    main->Start();
    return main;
}

void UiTestBed::End() {
    data::SetWriteFaultHook(nullptr);
    DiscardClosedWindows();
    // A window deleted with its owner turns null here rather than being deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget()) windows.append(w);
    }
    for (const QPointer<QWidget>& w : windows) delete w.data();
    ctx_.reset();
    folder_.reset();
    ui::Seams() = saved_;
}

void MissingChild(const QObject* parent, const QString& name, const char* type,
                  const std::source_location& where) {
    const QString owner = parent ? QStringLiteral("%1 \"%2\"")
                                       .arg(QString::fromLatin1(parent->metaObject()->className()),
                                            parent->objectName())
                                 : QStringLiteral("no window");
    const QString text =
        QStringLiteral("%1 has no %2 named \"%3\"").arg(owner, QString::fromLatin1(type), name);
    QTest::qFail(qPrintable(text), where.file_name(), static_cast<int>(where.line()));
    throw std::logic_error(text.toStdString());
}

QPushButton* Button(const QObject* parent, const QString& name, const std::source_location& where) {
    return Child<QPushButton>(parent, name, where);
}

void DiscardClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
}

QStringList Entries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries.append(box->itemText(i));
    return entries;
}

}  // namespace testing_support
