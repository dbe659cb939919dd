#pragma once

#include "core/styles/PWAttributedString.h"

#include <memory>
#include <string>
#include <vector>

enum class CommandId : int;

struct PWContextMenuItem;
using PWContextMenuItems = std::vector<std::shared_ptr<PWContextMenuItem>>;

/// An entry of a context menu. One with sub-items is a submenu; one without a command is a separator.
struct PWContextMenuItem {
    PWAttributedString title;
    CommandId commandId{};
    bool enabled = true;
    bool checked = false;
    /// Tells the menu's owner what sort of entry was chosen: "command", "spelling", "color" and so on.
    std::string kind;
    std::string identifier;
    PWContextMenuItems subItems;
};
