#pragma once

#include "panes/PaneNotifications.h"
#include "script/ScriptNotifications.h"

#include <string_view>

/// What the Navigator's tables and window post and hear, beyond the program's common names.
namespace notifications {

/// The sender of these is the table.
inline constexpr std::string_view kTableSortChanged = "Table Sort Changed";
inline constexpr std::string_view kTableColumnAdded = "Table Column Added";
/// A `PWTableCellUpdateMessage`, without sender.
inline constexpr std::string_view kTableCellUpdated = "Table Cell Updated";
/// The data is the search text; the sender, the table it is for.
inline constexpr std::string_view kNavigatorUpdateFilter = "Navigator Update Filter";

inline constexpr std::string_view kNavigatorWillReplacePanel = "Navigator Will Replace Panel";
inline constexpr std::string_view kNavigatorDidReplacePanel = "Navigator Did Replace Panel";

/// A text field of the Navigator: the sender of the save pair is the script that it edits. The pair that begins and
/// ends the editing is the panes' own.
inline constexpr std::string_view kEditSaveDisabled = "Edit Save Disabled";
inline constexpr std::string_view kEditSaveEnabled = "Edit Save Enabled";

inline constexpr std::string_view kCastReportDataGathered = "Cast Report Data Gathered";

/// The tags pane took the script's changed tags: the tables that show tags reload. No sender.
inline constexpr std::string_view kTagManagerDataChanged = "Tag Manager Data Changed";

/// The data is the character's name.
inline constexpr std::string_view kNavigatorSelectedCharacter = "Navigator Selected Character";
inline constexpr std::string_view kCharacterTraitRenamed = "Character Trait Renamed";
inline constexpr std::string_view kCharacterTraitDeleted = "Character Trait Deleted";
inline constexpr std::string_view kCharacterTraitAdded = "Character Trait Added";

} // namespace notifications
