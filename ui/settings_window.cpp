#include "ui/settings_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "data/color_file.h"
#include "data/text_file.h"
#include "ui/apply_colors.h"
#include "ui/caption_frame.h"
#include "ui/colors.h"
#include "ui/failure.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace ui {
namespace {

// The colours of both palettes, 0x00BBGGRR, by swatch: six rows of eight, each row from a grey
// through red, orange, yellow, green, cyan and blue to magenta, lightest row first.
constexpr std::array<std::int32_t, Form3::kSwatches> kPalette = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,  //
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,  //
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,  //
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,  //
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,  //
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,  //
};

constexpr int kColumns = 8;
constexpr int kSwatchSize = 17;
constexpr int kSwatchStep = 16;  // neighbouring swatches share their border line
// The system colour "window text", in which the group captions are drawn at first.
constexpr std::int32_t kWindowText = -2147483640;

// A caption-less button filled flat with its colour, in a grid line shared with its
// neighbours. It keeps the colour as its background value; applying colours leaves buttons
// alone, so it stays.
void PaintSwatch(QPushButton* swatch, std::int32_t value) {
    swatch->setProperty("backColor", value);
    swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1;"
                                         " border: 1px solid #808080; }"
                                         "QPushButton:focus { border: 1px dotted #000000; }"
                                         "QPushButton:pressed { border: 2px solid #000000; }")
                              .arg(ScreenColor(value).name()));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 208, 97, 25);
    return button;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, int x, int y) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, 129, 25);
    // The group's caption font is not the box's.
    box->setFont(SansSerif(8.25));
    return box;
}

}  // namespace

Form3::Form3(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Настройки"));
    ctx_.form3 = this;
    resize(332, 240);

    Frame1 = MakePaletteGroup("Frame1", QStringLiteral("Цвет фона"), 8, Command3, "Command3");
    Frame2 = MakePaletteGroup("Frame2", QStringLiteral("Цвет шрифта"), 168, Command4, "Command4");
    for (int k = 0; k < kSwatches; ++k) {
        connect(Command3[k], &QPushButton::clicked, this, [this, k] { f1(k); });
        connect(Command4[k], &QPushButton::clicked, this, [this, k] { f2(k); });
    }
    Text2 = MakeTextBox(Frame2, "Text2", 8, 128);
    // Text1 belongs to the window and stands in front of the background group, under its palette.
    Text1 = MakeTextBox(this, "Text1", 16, 152);
    Text1->raise();

    Command1 = MakeButton(this, "Command1", QStringLiteral("Ок "), 56);
    Command2 = MakeButton(this, "Command2", QStringLiteral("Отмена"), 168);
    connect(Command1, &QPushButton::clicked, this, &Form3::Confirm);
    connect(Command2, &QPushButton::clicked, this, &Form3::close);

    CentreOnScreen(this);
    ColorNewWindow(ctx_, this);
}

QGroupBox* Form3::MakePaletteGroup(const char* name, const QString& caption, int x,
                                   std::array<QPushButton*, kSwatches>& swatches,
                                   const char* arrayName) {
    auto* group = new CaptionFrame(this);
    group->setTitle(caption);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(x, 24, 145, 161);
    group->setFont(SansSerif(8.25, false, false, true));
    SetForeColor(group, kWindowText);
    for (int k = 0; k < kSwatches; ++k) {
        auto* swatch = new QPushButton(group);
        swatch->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(arrayName)).arg(k));
        swatch->setGeometry(8 + kSwatchStep * (k % kColumns), 24 + kSwatchStep * (k / kColumns),
                            kSwatchSize, kSwatchSize);
        PaintSwatch(swatch, kPalette[k]);
        swatches[k] = swatch;
    }
    return group;
}

void Form3::f1(int n1) {
    data::Module1& module = ctx_.module;
    module.PendingBackColor = kPalette.at(n1);
    Text1->setText(QString::number(module.PendingBackColor));
    for (QWidget* element : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1),
                             static_cast<QWidget*>(Frame2)}) {
        SetBackColor(element, module.PendingBackColor);
    }
    // The colour file gets the new first line now; its second line is written back as it
    // stands. The text colour picked here, if any, stays pending and reaches the file with
    // "Ок ". A failure is reported and the pick stays, so "Ок " can still apply and write it.
    // The file is read once on its own first, so that a file that cannot be read is reported
    // as such rather than as a failed write.
    const bool readable = RunOrReport(
        this, [] { const data::TextReader reader(data::kColorFile); }, /*writing=*/false);
    if (!readable) return;
    RunOrReport(this, [&module] {
        data::RewriteBackColor(module.PendingBackColor, module.PendingForeColor);
    });
}

void Form3::f2(int n2) {
    data::Module1& module = ctx_.module;
    const std::int32_t color = kPalette.at(n2);
    module.PendingForeColor = std::to_string(color);
    Text2->setText(QString::fromStdString(module.PendingForeColor));
    for (QWidget* element : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1),
                             static_cast<QWidget*>(Frame2)}) {
        SetForeColor(element, color);
    }
}

void Form3::Confirm() {
    data::Module1& module = ctx_.module;
    // The colours are set before the file is written; when the write fails the window stays, so
    // the user can confirm again.
    if (RunOrReport(this,
                    [&] { ApplyColors(ctx_, module.PendingBackColor, module.PendingForeColor); })) {
        close();
    }
}

void Form3::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The main window comes back and refreshes, rereading the colour file into the pending pair.
    if (ctx_.form1) ctx_.form1->ShowAgain();
}

}  // namespace ui
