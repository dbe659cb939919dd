#pragma once

#include "core/color/PWColor.h"
#include "core/commands/PWContextMenuItem.h"

#include <optional>
#include <span>

/// The colours that colour menus offer. Their entries carry the ids of kColorCommands.
class PWColorMenuMgr {
public:
    using Colors = std::span<const PWColor>;

    /// In menu order, beginning with the unset colour ("None").
    [[nodiscard]] static Colors GetDefaultColorList();
    [[nodiscard]] static int GetColorCount(Colors list = GetDefaultColorList());
    /// -1 for a colour that is not listed.
    [[nodiscard]] static int FindColor(const PWColor& color, Colors list = GetDefaultColorList());
    /// The invalid colour outside the list.
    [[nodiscard]] static PWColor GetColorAt(int index, Colors list = GetDefaultColorList());

    /// The invalid colour for "Custom..." and for commands of any other kind.
    [[nodiscard]] static PWColor GetColorForCommand(CommandId id);
    [[nodiscard]] static CommandId GetCustomColorCommand();
    /// An entry of kind "color" for each default colour, the current one checked, and then "Custom...".
    [[nodiscard]] static PWContextMenuItems MakeColorMenuItems(const std::optional<PWColor>& current);
};
