#include "ui/windows/settings_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "data/color_file.h"
#include "data/text_values.h"
#include "ui/support/apply_colors.h"
#include "ui/support/colors.h"
#include "ui/support/failure.h"
#include "ui/support/look.h"
#include "ui/support/widgets.h"

namespace ui {
namespace {

// The colours of both palettes, 0x00BBGGRR, by swatch: six rows of eight, each row from a grey
// through red, orange, yellow, green, cyan and blue to magenta, lightest row first.
constexpr std::array<std::int32_t, SettingsWindow::kSwatches> kPalette = {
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

}  // namespace

SettingsWindow::SettingsWindow(AppContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("settingsWindow"), QStringLiteral("Настройки"), Kind::Tool,
                  parent),
      ctx_(context) {
    resize(332, 240);
    ctx_.settingsWindow = this;

    backGroup_ = MakePaletteGroup(QStringLiteral("backGroup"), QStringLiteral("Цвет фона"), 8,
                                  backSwatches_, QStringLiteral("backSwatch"));
    foreGroup_ = MakePaletteGroup(QStringLiteral("foreGroup"), QStringLiteral("Цвет шрифта"), 168,
                                  foreSwatches_, QStringLiteral("foreSwatch"));
    for (int k = 0; k < kSwatches; ++k) {
        const auto i = static_cast<size_t>(k);
        connect(backSwatches_[i], &QPushButton::clicked, this, [this, k] { PickBackground(k); });
        connect(foreSwatches_[i], &QPushButton::clicked, this, [this, k] { PickTextColor(k); });
    }
    foreBox_ = MakeTextBox(foreGroup_, QStringLiteral("foreBox"), QRect(8, 128, 129, 25));
    // The background box belongs to the window and stands in front of the background group,
    // under its palette.
    backBox_ = MakeTextBox(this, QStringLiteral("backBox"), QRect(16, 152, 129, 25));
    backBox_->raise();

    okButton_ =
        MakeButton(this, QStringLiteral("okButton"), QStringLiteral("Ок "), QRect(56, 208, 97, 25));
    cancelButton_ = MakeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                               QRect(168, 208, 97, 25));
    connect(okButton_, &QPushButton::clicked, this, &SettingsWindow::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &SettingsWindow::close);
    SetCancelButton(cancelButton_);

    JoinColoredWindows(ctx_, this, [this] { return coloredElements(); });
}

std::int32_t SettingsWindow::SwatchColor(int swatch) {
    return kPalette.at(static_cast<size_t>(swatch));
}

ColoredElements SettingsWindow::coloredElements() const {
    return {{const_cast<SettingsWindow*>(this), true, true},
            {backGroup_, true, true},
            {foreGroup_, true, true}};
}

QGroupBox* SettingsWindow::MakePaletteGroup(const QString& name, const QString& caption, int x,
                                            std::array<QPushButton*, kSwatches>& swatches,
                                            const QString& swatchName) {
    QGroupBox* group = MakeCaptionFrame(this, name, caption, QRect(x, 24, 145, 161));
    SetForeColor(group, data::kWindowText);
    for (int k = 0; k < kSwatches; ++k) {
        const auto i = static_cast<size_t>(k);
        auto* swatch = new QPushButton(group);
        swatch->setObjectName(swatchName + QString::number(k));
        swatch->setGeometry(8 + kSwatchStep * (k % kColumns), 24 + kSwatchStep * (k / kColumns),
                            kSwatchSize, kSwatchSize);
        PaintSwatch(swatch, kPalette[i]);
        swatches[i] = swatch;
    }
    return group;
}

void SettingsWindow::PickBackground(int swatch) {
    RunState& state = ctx_.state;
    state.pending.back = SwatchColor(swatch);
    backBox_->setText(QString::number(state.pending.back));
    for (QWidget* element : {static_cast<QWidget*>(this), static_cast<QWidget*>(backGroup_),
                             static_cast<QWidget*>(foreGroup_)}) {
        SetBackColor(element, state.pending.back);
    }
    // The colour file gets the new first line now; its second line is written back as it
    // stands. Unless a text colour was picked here, that line exactly as it stands, spaces
    // included, becomes the pending text colour, so that "Ок " writes it back byte for byte; a
    // text colour picked here stays pending and reaches the file with "Ок ". A failure is
    // reported and the pick stays, so "Ок " can still apply and write it.
    if (ctx_.readOnly) return;
    std::string secondLine;
    if (!RunOrReport(this, [&] {
            secondLine =
                data::RewriteBackColor(ctx_.folder, state.pending.back, state.pending.fore);
        }))
        return;
    if (!textColorPicked_) state.pending.fore = secondLine;
}

void SettingsWindow::PickTextColor(int swatch) {
    RunState& state = ctx_.state;
    const std::int32_t color = SwatchColor(swatch);
    state.pending.fore = std::to_string(color);
    textColorPicked_ = true;
    foreBox_->setText(QString::fromStdString(state.pending.fore));
    for (QWidget* element : {static_cast<QWidget*>(this), static_cast<QWidget*>(backGroup_),
                             static_cast<QWidget*>(foreGroup_)}) {
        SetForeColor(element, color);
    }
}

void SettingsWindow::Confirm() {
    const RunState& state = ctx_.state;
    // The colours are set before the file is written; when the write fails the window stays, so
    // the user can confirm again.
    if (RunOrReport(this, [&] { ApplyColors(ctx_, state.pending.back, state.pending.fore); })) {
        close();
    }
}

}  // namespace ui
