// The settings window: picks the background and text colours from two palettes, previews them
// on itself and applies the pair to every window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/support/app_context.h"
#include "ui/support/apply_colors.h"
#include "ui/support/child_window.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {

class SettingsWindow : public ChildWindow {
    Q_OBJECT
  public:
    static constexpr int kSwatches = 48;

    explicit SettingsWindow(AppContext& context, QWidget* parent = nullptr);

    // The colour of swatch 0..47, the same in both palettes (0x00BBGGRR).
    static std::int32_t SwatchColor(int swatch);

    ColoredElements coloredElements() const;

  private:
    // A palette group with its 48 swatches, named "<swatchName><k>".
    QGroupBox* MakePaletteGroup(const QString& name, const QString& caption, int x,
                                std::array<QPushButton*, kSwatches>& swatches,
                                const QString& swatchName);
    // A background colour picked from the background palette. Shows it here and writes it as
    // the first line of the colour file at once.
    void PickBackground(int swatch);
    // A text colour picked from the text palette. Shows it here; nothing is written.
    void PickTextColor(int swatch);
    // "Ок ": applies the pending pair and closes.
    void Confirm();

    AppContext& ctx_;
    // Whether a text colour was picked in this window: the pair "Ок " applies keeps it.
    bool textColorPicked_ = false;

    QGroupBox* backGroup_ = nullptr;  // "Цвет фона"
    QGroupBox* foreGroup_ = nullptr;  // "Цвет шрифта"
    std::array<QPushButton*, kSwatches> backSwatches_{};
    std::array<QPushButton*, kSwatches> foreSwatches_{};
    QLineEdit* backBox_ = nullptr;     // the background picked; the window's own, over its group
    QLineEdit* foreBox_ = nullptr;     // the text colour picked
    QPushButton* okButton_ = nullptr;  // "Ок "
    QPushButton* cancelButton_ = nullptr;  // "Отмена"
};

}  // namespace ui
