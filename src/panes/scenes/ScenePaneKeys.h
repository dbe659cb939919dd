#pragma once

#include <memory>

class PWKeyEvent;
class PWKeyHandler;
class PWScenePane;

/// The handler that moves or extends a scene pane's selection for an arrow, page, Home or End key, laid out in rows
/// of the pane's column count; one that declines for any other key. Modifiers do not change which.
[[nodiscard]] std::unique_ptr<PWKeyHandler> MakeKeyNavigator(PWScenePane& pane, const PWKeyEvent& event);
