#include "platform/qt/ui/PXWindowServices.h"

#include "platform/dialogs/PWWaitCursor.h"
#include "platform/qt/dialogs/PXDialogFactory.h"
#include "platform/qt/ui/PXClipboard.h"
#include "platform/qt/ui/PXComboBoxAccessible.h"
#include "platform/qt/ui/PXTabBarAccessible.h"
#include "platform/qt/ui/PXUserLiason.h"

#include <QCursor>
#include <QGuiApplication>

void InstallAccessibleControls() {
    PXTabBarAccessible::Install();
    PXComboBoxAccessible::Install();
}

void InstallWindowServices() {
    InstallAccessibleControls();
    PWDialogFactory::SetInstance(std::make_unique<PXDialogFactory>());
    PWClipboardImp::SetInstance(std::make_unique<PXClipboard>());
    PWUserLiason::SetInstance(std::make_unique<PXUserLiason>());
    PWWaitCursor::SetPresenter([](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}
