// The settings window: picks the background and text colours from two palettes, previews them
// on itself and applies the pair to every window.
#pragma once

#include <QWidget>
#include <array>

#include "ui/app_context.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {

class Form3 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSwatches = 48;

    explicit Form3(AppContext& context, QWidget* parent = nullptr);

    // A background colour picked: swatch `n1` of Command3. Shows it here and writes it as the
    // first line of the colour file at once.
    void f1(int n1);
    // A text colour picked: swatch `n2` of Command4. Shows it here; nothing is written.
    void f2(int n2);

    QGroupBox* Frame1;                               // "Цвет фона"
    QGroupBox* Frame2;                               // "Цвет шрифта"
    std::array<QPushButton*, kSwatches> Command3{};  // background palette, in Frame1
    std::array<QPushButton*, kSwatches> Command4{};  // text palette, in Frame2
    QLineEdit* Text1;       // the background picked; the window's own, over Frame1
    QLineEdit* Text2;       // the text colour picked, in Frame2
    QPushButton* Command1;  // "Ок "
    QPushButton* Command2;  // "Отмена"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // A palette group with its 48 swatches, named "<arrayName>_<k>".
    QGroupBox* MakePaletteGroup(const char* name, const QString& caption, int x,
                                std::array<QPushButton*, kSwatches>& swatches,
                                const char* arrayName);
    // "Ок ": applies the pending pair and closes.
    void Confirm();

    AppContext& ctx_;
};

}  // namespace ui
