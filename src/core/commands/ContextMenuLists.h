#pragma once

#include "core/commands/PWContextMenuItem.h"

#include <string>

// Building the list of a context menu's items.

/// Whether an item of the list has the same title, formats included.
[[nodiscard]] bool ContextMenuHasTitle(const PWContextMenuItems& items, const std::shared_ptr<PWContextMenuItem>& item);
/// False, and no change, when the list has the title already.
bool AddContextMenuItemIfNew(PWContextMenuItems& items, std::shared_ptr<PWContextMenuItem> item);
void AddContextMenuSeparator(PWContextMenuItems& items);
/// A submenu.
[[nodiscard]] std::shared_ptr<PWContextMenuItem> MakePopupItem(std::string title, PWContextMenuItems subItems);
