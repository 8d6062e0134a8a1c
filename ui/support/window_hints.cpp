#include "ui/support/window_hints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstring>

namespace ui {
namespace {

// The Motif window manager hints, as window managers on X read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationResizeHandle = 1u << 2;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

void TellNoMinMaxBoxes(QWidget* window, bool sizable) {
    // Other platforms (the headless one of the tests among them) draw no such boxes.
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle;
    if (sizable) {
        functions |= kFunctionResize;
        decorations |= kDecorationResizeHandle;
    }
    // Flags, functions, decorations, input mode, status.
    const std::array<std::uint32_t, 5> values = {kHintsFunctions | kHintsDecorations, functions,
                                                 decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), hints, hints, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
    xcb_flush(connection);
}

void KeepOver(QWidget* window, QWidget* opener) {
    if (!window || !opener) return;
    window->winId();  // the window's handle exists from here on
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(opener->window()->windowHandle());
}

}  // namespace ui
