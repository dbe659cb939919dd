#include "platform/qt/ui/PXStrayKeys.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <xcb/xcb.h>

namespace {

constexpr char kXcbEvent[] = "xcb_generic_event_t";
/// Set in the type of an event that a client sent rather than the server.
constexpr std::uint8_t kSentEvent = 0x80;

/// Whether that X window is one of the program's now, of a widget or not.
bool IsOurs(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(windows,
                               [id](const QWindow* window) { return window->handle() && window->winId() == id; });
}

} // namespace

PXStrayKeys::PXStrayKeys() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool PXStrayKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != kXcbEvent)
        return false;
    auto& event = *static_cast<xcb_generic_event_t*>(message);
    const std::uint8_t type = event.response_type & ~kSentEvent;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A release is laid out as a press is.
    auto& key = reinterpret_cast<xcb_key_press_event_t&>(event);
    const QWidget* active = QApplication::activeWindow();
    // With a menu open the key is the menu's, whichever window it names.
    if (!active || QApplication::activePopupWidget() || IsOurs(key.event))
        return false;
    key.event = static_cast<xcb_window_t>(active->winId());
    return false;
}
