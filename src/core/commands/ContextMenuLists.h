#pragma once

#include "core/commands/PWContextMenuItem.h"

#include <string>

// Building the list of a context menu's items.

/// Whether an item of the list has the same title, formats included.
[[nodiscard]] bool ContextMenuHasTitle(const PWContextMenuItems& items, const std::shared_ptr<PWContextMenuItem>& item);
/// False, and no change, when the list has the title already.
bool AddContextMenuItemIfNew(PWContextMenuItems& items, std::shared_ptr<PWContextMenuItem> item);
void AddContextMenuSeparator(PWContextMenuItems& items);
/// An entry that runs the command, which the menu's owner recognises by its kind, "command".
[[nodiscard]] std::shared_ptr<PWContextMenuItem> MakeCommandItem(std::string title, CommandId id, bool enabled = true,
                                                                 bool checked = false);
/// A submenu.
[[nodiscard]] std::shared_ptr<PWContextMenuItem> MakePopupItem(std::string title, PWContextMenuItems subItems);
