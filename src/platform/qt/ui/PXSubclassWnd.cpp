#include "platform/qt/ui/PXSubclassWnd.h"

#include "core/errors/PWErrors.h"

void PXSubclassWnd::HookWindow(QObject* window) {
    if (mWindow)
        mWindow->removeEventFilter(this);
    mWindow = window;
    if (mWindow)
        mWindow->installEventFilter(this);
}

bool PXSubclassWnd::eventFilter(QObject*, QEvent* event) {
    bool consumed = false;
    pw::RunGuarded([&] { consumed = WindowProc(*event); });
    return consumed;
}
