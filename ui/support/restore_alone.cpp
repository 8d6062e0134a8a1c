#include "ui/support/restore_alone.h"

#include <QApplication>
#include <utility>

#include "data/color_file.h"
#include "data/file_error.h"
#include "ui/support/apply_colors.h"
#include "ui/support/widgets.h"
#include "ui/windows/restore_window.h"

namespace ui {

RestoreWindow* OpenRestoreAlone(AppContext& context, std::function<void()> closed) {
    // The program's end is the window's closing, not the toolkit's last window.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* restore = new RestoreWindow(context);
    QObject::connect(restore, &RestoreWindow::closed, restore, std::move(closed));
    // The school's colours when they can be read; a school being mended may lack them, and the
    // window then keeps its design.
    try {
        context.state.pending = data::ReadColorPair(context.folder);
        ApplyStoredColors(context);
    } catch (const data::FileError&) {
    }
    ShowCentred(restore);
    return restore;
}

}  // namespace ui
