#pragma once

#include "core/messaging/PWNotificationNames.h"

#include <string_view>

namespace notifications {

/// The sender of these is a `PWDisplayPane`. The data of the last is a scene's index.
inline constexpr std::string_view kTextPaneDestroyed = "Text Pane Destroyed";
inline constexpr std::string_view kChangeDisplayMode = "change display mode";
inline constexpr std::string_view kSceneDoubleClick = "scene double click";
/// Scenes were dragged to another place among those of a scene pane.
inline constexpr std::string_view kDragAndDropScene = "Drag and Drop Scene";
/// A scene pane asks the script's window to show its current scene in the script panel beside it.
inline constexpr std::string_view kGotToScene = "Got To Scene";
/// The sender is a `PWScript` whose scenes a scene pane's Undo or Redo may have changed: its scene panes bring its
/// scene list up to date.
inline constexpr std::string_view kBuildSceneList = "Build Scene List";

/// A scene's summary is being edited in a text field, and is no longer.
inline constexpr std::string_view kTextBeginEditing = "Text begin editing";
inline constexpr std::string_view kTextFinishedEditing = "Text finished editing";

/// The sender is the `PWSplitView`.
inline constexpr std::string_view kSplitViewChanged = "Split View Changed";

} // namespace notifications
