#pragma once

#include <QAbstractNativeEventFilter>

/// While it lives, a key that the X server sends to a window of the program that is gone goes to the active window
/// instead. A menu that chooses closes, and its window goes with it, before the server has let go of the keyboard
/// that the menu held: a key typed in that moment, as F10 at once for the menus again, reached no window and was lost.
class PXStrayKeys final : public QAbstractNativeEventFilter {
public:
    PXStrayKeys();
    PXStrayKeys(const PXStrayKeys&) = delete;
    PXStrayKeys& operator=(const PXStrayKeys&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
