#pragma once

#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"

#include <QMainWindow>

/// The Navigator's window docked in a main window, both shown.
struct DockedNavigator {
    DockedNavigator() {
        window.DockInto(main);
        main.show();
        window.Show();
    }

    QMainWindow main;
    PXCustomNavWindow window{pw::navigator::v2::PWNavigator::GetInstance()};
};
