#pragma once

#include "core/commands/PWContextMenuItem.h"
#include "core/geometry/PWGenericPoint.h"

#include <memory>

/// A popup menu as the window layer implements it.
class PWContextMenuImp {
public:
    virtual ~PWContextMenuImp() = default;

    /// The item that the user chose; a default one if the menu was dismissed.
    virtual PWContextMenuItem Show(const PWContextMenuItems& items, const PWGenericPoint<int>& screenPoint) = 0;
};

/// Installed by the window layer, in PWAbstractSingleton<PWContextMenuFactory>.
class PWContextMenuFactory {
public:
    virtual ~PWContextMenuFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWContextMenuImp> CreateContextMenuImp() = 0;
};

/// One popup of a context menu. In a program without windows it is always dismissed.
class PWContextMenu {
public:
    PWContextMenu();

    /// The item that the user chose; a default one if the menu was dismissed.
    PWContextMenuItem Show(const PWContextMenuItems& items, const PWGenericPoint<int>& screenPoint) {
        return mImp ? mImp->Show(items, screenPoint) : PWContextMenuItem();
    }

private:
    std::unique_ptr<PWContextMenuImp> mImp;
};
