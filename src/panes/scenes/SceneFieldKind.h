#pragma once

/// The field of a scene that a scene pane edits in place. The values are those that the panes compare.
enum class SceneFieldKind : int { Heading = 0, Summary = 1, None = 2, Title = 3 };
