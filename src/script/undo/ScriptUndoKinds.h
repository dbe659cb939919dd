#pragma once

#include "text/undo/UndoKind.h"

/// The kinds of undo step of a script and its text. Where a datum is named, the change is announced with it, under
/// `ToPrepareKind` of the kind.
namespace undokinds {

inline constexpr UndoKind kDualDialogue{1006};
inline constexpr UndoKind kMacro{1011};
inline constexpr UndoKind kElement{1012};
inline constexpr UndoKind kSceneTitle{1017}; ///< `std::vector<PWScene>`
inline constexpr UndoKind kSceneSummary{1018};
inline constexpr UndoKind kSceneColor{1019};        ///< `std::vector<PWScene>`
inline constexpr UndoKind kElementColor{1020};      ///< `std::vector<int>`: offsets of paragraphs
inline constexpr UndoKind kSceneCastList{1021};     ///< `std::vector<PWScene>`
inline constexpr UndoKind kRemoveNonSpeaking{1022}; ///< `std::vector<PWScene>`
inline constexpr UndoKind kOmitScene{1023};
inline constexpr UndoKind kArcBeat{1034};                ///< `std::vector<PWScene>`
inline constexpr UndoKind kDualDialogueScriptNote{1035}; ///< `int`: the offset of the block
inline constexpr UndoKind kAcceptChange{1104};
inline constexpr UndoKind kRejectChange{1105};
inline constexpr UndoKind kAcceptAllChanges{1106};
inline constexpr UndoKind kRejectAllChanges{1107};

} // namespace undokinds
