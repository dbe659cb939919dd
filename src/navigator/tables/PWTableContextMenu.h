#pragma once

#include "core/commands/PWContextMenuItem.h"

#include <climits>
#include <string>
#include <vector>

class PWDynamicTable;

/// What a delegate's header-menu entry is.
enum class PWContextMenuEntryKind { ColumnToggle = 0, Command = 1, Submenu = 2, Separator = 3 };

/// One entry of a table's header menu as a delegate lists it: `id` is the command of a command entry and the
/// submenu's number for a submenu; toggles and separators carry 0.
struct PWTableMenuEntry {
    std::string title;
    PWContextMenuEntryKind kind = PWContextMenuEntryKind::ColumnToggle;
    int id = 0;
};
using PWTableMenuEntries = std::vector<PWTableMenuEntry>;

/// Turns a delegate's header-menu entries into menu items for one table. Column toggles are numbered downwards from
/// the largest int, so they never meet a command's id; a submenu's entries come from the table's delegate and
/// continue the count.
class PWTableContextMenu {
public:
    static constexpr char kCommandKind[] = "command";
    static constexpr char kSeparatorKind[] = "seperator";
    static constexpr char kSeparatorTitle[] = "-";

    /// The table may be null; such a menu builds nothing.
    explicit PWTableContextMenu(PWDynamicTable* table) : mTable(table) {}

    [[nodiscard]] PWContextMenuItems BuildItems(const PWTableMenuEntries& entries);

private:
    PWDynamicTable* mTable;
    int mNextToggleID = INT_MAX;
};
