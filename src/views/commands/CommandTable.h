#pragma once

#include "core/commands/CommandId.h"

#include <span>

/// How a command appears, wherever it appears: in the menus, on the ribbon and in context menus.
struct CommandInfo {
    enum class Kind {
        Plain,
        /// Offers entries that the route supplies, as a submenu or a drop-down.
        List,
        /// Applies a colour, and offers the colours to pick from.
        Color,
    };

    CommandId id;
    /// As in a menu, with its mnemonic.
    const char* text;
    /// A name in the icon theme.
    const char* icon = "";
    /// Key sequences, the one that menus show first; "; " separates them.
    const char* shortcuts = "";
    Kind kind = Kind::Plain;
};

[[nodiscard]] std::span<const CommandInfo> GetCommandTable();
/// Null for the entries of lists and other commands without a row.
[[nodiscard]] const CommandInfo* FindCommandInfo(CommandId id);
