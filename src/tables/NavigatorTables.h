#pragma once

#include <span>
#include <string_view>

/// What the Navigator's four kinds of table show until the writer arranges them: read by the table delegates and by
/// the readers of older files, which make the settings of a table that the file does not describe.
namespace pw::tables {

struct NavigatorColumn {
    std::string_view title;
    int width = 0; ///< In pixels at 100 %; 0 leaves it to the view.
};

struct NavigatorTableDefaults {
    std::string_view panelType; ///< The key of the Navigator's panel, such as "NavDynScenes".
    std::string_view tableID;   ///< The kind of table, such as "Sc".
    std::string_view defaultLabel;
    std::span<const NavigatorColumn> columns; ///< In the order shown.
    std::string_view sortColumn;
};

/// The scenes, script notes, characters and tags tables, in that order.
[[nodiscard]] std::span<const NavigatorTableDefaults> NavigatorTableKinds();
/// Null for a panel type that is none of the four.
[[nodiscard]] const NavigatorTableDefaults* FindNavigatorTable(std::string_view panelType);

} // namespace pw::tables

/// The types of the Navigator's tables: the keys of its panels, and what a table's settings in a file are filed under.
namespace pw::navigator::v2 {

inline constexpr std::string_view kTableType_Characters = "NavDynCharacters";
/// The scenes table, under its older name.
inline constexpr std::string_view kTableType_Script = "NavDynScenes";
inline constexpr std::string_view kTableType_ScriptNotes = "NavDynScriptNotes";
inline constexpr std::string_view kTableType_Tags = "NavDynTags";

} // namespace pw::navigator::v2
