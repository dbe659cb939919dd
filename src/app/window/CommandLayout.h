#pragma once

#include "views/controls/PXRibbon.h"

#include <vector>

class QMenu;

/// A command, a separator, or a menu of further entries.
struct MenuEntry {
    MenuEntry(CommandId command) : id(command) {}
    MenuEntry(const char* menuTitle, std::vector<MenuEntry> menuEntries)
        : title(menuTitle), entries(std::move(menuEntries)) {}

    /// None for a separator and for a menu.
    CommandId id = CommandId::None;
    const char* title = nullptr;
    std::vector<MenuEntry> entries;
};

/// Where the commands stand. The menus hold all of them, beginning with the file menu; the ribbon holds the usual ones.
[[nodiscard]] std::vector<MenuEntry> GetMenuLayout();
[[nodiscard]] std::vector<RibbonTab> GetRibbonLayout();
[[nodiscard]] MenuEntry GetZoomMenu();

/// A menu whose commands are brought up to date whenever it opens.
[[nodiscard]] QMenu* CreateMenu(const MenuEntry& layout, QWidget* parent);
