#pragma once

// Constant tables that single features consult. All matching is exact, letter case included.

#include "core/messaging/PWNotificationNames.h"
#include "tables/NavigatorTables.h"
#include "tables/WordTable.h"

#include <array>
#include <string_view>
#include <utility>

/// These make the buffered dispatcher drop what it holds for their sender.
inline constexpr auto kBufferPurgingNotifications =
    MakeWordTable(notifications::kPaneDeactivated, notifications::kPaneActivated, notifications::kActiveDocumentChanged,
                  notifications::kDocumentWindowActivated, notifications::kDocumentIsBeingSaved,
                  notifications::kUndoOccurred, notifications::kDocumentClosed, notifications::kClearAllNotifications);

/// These are delivered at once while a document opens; all others wait until it is open.
inline constexpr auto kOpeningNotifications = MakeWordTable(
    notifications::kStartProgress, notifications::kIncrementProgress, notifications::kStopProgress,
    notifications::kStartStatusBarProgress, notifications::kStopStatusBarProgress, notifications::kScriptIsLoaded,
    notifications::kDocumentHasFinishedOpening, notifications::kOutlineViewSizeChanged);

/// Entries of the characters table's column menu that are commands, and never become trait columns.
inline constexpr auto kTraitMenuItems =
    MakeWordTable("Add Trait...", "Hide this Trait", "Rename this Trait...", "Delete this Trait");
inline constexpr auto kTraitToggleMenuItems = MakeWordTable("Show/Hide Traits");

inline constexpr std::array kTagDisplayKinds{0, 1, 2, 3};

inline constexpr int kDeleteScriptNoteAction = 1024;
inline constexpr std::array<std::pair<std::string_view, int>, 1> kScriptNotePopoverActions{
    {{"Delete ScriptNote", kDeleteScriptNoteAction}}};

inline constexpr auto kOutlineElementNames =
    MakeWordTable("Outline 1", "Outline 2", "Outline 3", "Outline 4", "Outline Body");

/// The underlines of a revision set; a style's position is its stored index.
inline constexpr auto kUnderlineStyleOptions = MakeWordTable("Regular", "Dotted", "Word");

inline constexpr std::array kRecentItemCounts{1, 2, 3, 4, 6, 8, 10, 15};

inline constexpr auto kImageFileExtensions = MakeWordTable("gif", "jpg", "jpeg", "png");

namespace pw::navigator::v2 {

/// The glyph on the tab of each type of table.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTableTypeGlyphs{
    {{kTableType_Characters, "\""}, {kTableType_Script, "["}, {kTableType_ScriptNotes, "'"}, {kTableType_Tags, "["}}};

} // namespace pw::navigator::v2
