#pragma once

#include "text/undo/UndoKind.h"

/// The kinds of undo step of a script and its text. Changes to paragraph data need not be announced to them.
namespace undokinds {

inline constexpr UndoKind kClearScene{1000};
inline constexpr UndoKind kInsertScene{1002};
inline constexpr UndoKind kMoveScenes{1003};
inline constexpr UndoKind kCutScene{1004};
inline constexpr UndoKind kPasteScene{1005};
inline constexpr UndoKind kDualDialogue{1006};
inline constexpr UndoKind kMacro{1011};
inline constexpr UndoKind kElement{1012};
inline constexpr UndoKind kReformat{1013};
inline constexpr UndoKind kMarkRevised{1015};
inline constexpr UndoKind kRevertToElement{1016};
inline constexpr UndoKind kSceneTitle{1017};
inline constexpr UndoKind kSceneSummary{1018};
inline constexpr UndoKind kSceneColor{1019};
inline constexpr UndoKind kElementColor{1020};
inline constexpr UndoKind kSceneCastList{1021};
inline constexpr UndoKind kRemoveNonSpeaking{1022};
inline constexpr UndoKind kOmitScene{1023};
inline constexpr UndoKind kArcBeat{1034};
inline constexpr UndoKind kDualDialogueScriptNote{1035}; ///< `int`: the offset of the block
inline constexpr UndoKind kAcceptChange{1104};
inline constexpr UndoKind kRejectChange{1105};
inline constexpr UndoKind kAcceptAllChanges{1106};
inline constexpr UndoKind kRejectAllChanges{1107};

} // namespace undokinds
