#pragma once

#include "core/geometry/PWGenericRange.h"
#include "text/undo/UndoKind.h"

#include <string_view>

inline constexpr int kNoNoteId = -1;
/// The anchor of a note that has no place in the text. No edit moves it.
inline constexpr PWGenericRange<int> kUnplacedRange(-2, -2);

namespace notifications {
/// The data is the note's id, and the sender its text.
inline constexpr std::string_view kScriptNoteDataUpdated = "Script Note Data Updated";
/// The sender of these two is the script.
inline constexpr std::string_view kAllScriptNoteDataUpdated = "All Script Note Data Updated";
inline constexpr std::string_view kWillInsertScriptNote = "Will Insert Script Note";
inline constexpr std::string_view kScriptNotePerformedUndoOrRedo = "Script Note Performed Undo or Redo";
} // namespace notifications

namespace undokinds {
/// These four are announced under their own number, with the note's id.
inline constexpr UndoKind kNoteBody{1024};
inline constexpr UndoKind kNoteTitle{1025};
inline constexpr UndoKind kNoteColor{1026};
inline constexpr UndoKind kNoteType{1027};
inline constexpr UndoKind kDeleteNote{1028};
inline constexpr UndoKind kInsertNote{1030};
inline constexpr UndoKind kNoteAnchor{1036};
} // namespace undokinds

/// Each carries a note's id.
namespace preparekinds {
inline constexpr PrepareKind kNoteToDelete{1029};
inline constexpr PrepareKind kInsertedNote{1031};
inline constexpr PrepareKind kNoteToSelectAfterUndo{1033};
inline constexpr PrepareKind kNoteToMove{1037};
} // namespace preparekinds
