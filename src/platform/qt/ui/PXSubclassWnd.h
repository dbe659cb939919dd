#pragma once

#include <QObject>
#include <QPointer>

/// Watches the events of a window without deriving from its class. Of several hooks on one window the newest sees an
/// event first. A hook lets go when it, or the window, is destroyed.
class PXSubclassWnd : private QObject {
public:
    /// Moves the hook to a window, or with null takes it off.
    void HookWindow(QObject* window);

protected:
    /// True consumes the event; false passes it on to the older hooks and the window.
    virtual bool WindowProc(QEvent& event) = 0;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QObject> mWindow;
};
