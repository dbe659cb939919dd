#pragma once

#include "core/commands/PWContextMenu.h"

#include <functional>

class QMenu;

/// Makes the popup menus that code without windows asks for.
class PXContextMenuFactory final : public PWContextMenuFactory {
public:
    [[nodiscard]] std::unique_ptr<PWContextMenuImp> CreateContextMenuImp() override;
};

/// Appends the items to a menu, with their submenus, icons, colour swatches and separators.
void AddMenuItems(QMenu& menu, const PWContextMenuItems& items,
                  const std::function<void(const PWContextMenuItem&)>& onChosen);
