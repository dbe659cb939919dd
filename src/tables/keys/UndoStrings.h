#pragma once

#include "tables/strings/PWStringID.h"

/// The Undo and Redo menu items, and the names of the steps that they show.
namespace strings {

inline constexpr PWStringID kCannotUndo{kCoreListName, 13};
inline constexpr PWStringID kCannotRedo{kCoreListName, 14};
inline constexpr PWStringID kUndo{kCoreListName, 15};
inline constexpr PWStringID kRedo{kCoreListName, 16};
inline constexpr PWStringID kUndoFailed{kCoreListName, 50};
inline constexpr PWStringID kUndoFailedDetail{kCoreListName, 51};

// Steps of any text.
inline constexpr PWStringID kUndoTyping{kCoreListName, 17};
inline constexpr PWStringID kUndoTextChange{kCoreListName, 18};
inline constexpr PWStringID kUndoCursorMove{kCoreListName, 19};
inline constexpr PWStringID kUndoPaste{kCoreListName, 20};
inline constexpr PWStringID kUndoFont{kCoreListName, 21};
inline constexpr PWStringID kUndoFontSize{kCoreListName, 22};
inline constexpr PWStringID kUndoStyle{kCoreListName, 23};
inline constexpr PWStringID kUndoColor{kCoreListName, 24};
inline constexpr PWStringID kUndoAlignment{kCoreListName, 25};
inline constexpr PWStringID kUndoParagraphFormat{kCoreListName, 26};
inline constexpr PWStringID kUndoLineSpacing{kCoreListName, 27};
inline constexpr PWStringID kUndoSpaceBefore{kCoreListName, 28};
inline constexpr PWStringID kUndoLeading{kCoreListName, 29};
inline constexpr PWStringID kUndoCut{kCoreListName, 30};
inline constexpr PWStringID kUndoClear{kCoreListName, 31};
inline constexpr PWStringID kUndoDragAndDrop{kCoreListName, 32};
inline constexpr PWStringID kUndoFormat{kCoreListName, 33};
inline constexpr PWStringID kUndoPageBreak{kCoreListName, 34};
inline constexpr PWStringID kUndoReplace{kCoreListName, 35};
/// No command records engine kinds 24 to 26, so their names are general.
inline constexpr PWStringID kUndoEdit24{kCoreListName, 36};
inline constexpr PWStringID kUndoEdit25{kCoreListName, 37};
inline constexpr PWStringID kUndoEdit26{kCoreListName, 38};
inline constexpr PWStringID kUndoTrackedDeletion{kCoreListName, 41};
inline constexpr PWStringID kUndoActiveRevision{kCoreListName, 42};
inline constexpr PWStringID kUndoCorrection{kCoreListName, 43};

// Steps of a script.
inline constexpr PWStringID kUndoRevertToElement{kPenwickListName, 23};
inline constexpr PWStringID kUndoChangeElement{kPenwickListName, 24};
inline constexpr PWStringID kUndoMarkRevised{kPenwickListName, 25};
inline constexpr PWStringID kUndoReformat{kPenwickListName, 26};
inline constexpr PWStringID kUndoClearScene{kPenwickListName, 27};
inline constexpr PWStringID kUndoInsertScene{kPenwickListName, 28};
inline constexpr PWStringID kUndoMoveScenes{kPenwickListName, 29};
inline constexpr PWStringID kUndoDualDialogue{kPenwickListName, 30};
inline constexpr PWStringID kUndoCutScene{kPenwickListName, 54};
inline constexpr PWStringID kUndoPasteScene{kPenwickListName, 55};
inline constexpr PWStringID kUndoSceneTitle{kPenwickListName, 542};
inline constexpr PWStringID kUndoSceneSummary{kPenwickListName, 543};
inline constexpr PWStringID kUndoSceneColor{kPenwickListName, 544};
inline constexpr PWStringID kUndoSceneCastList{kPenwickListName, 545};
inline constexpr PWStringID kUndoOmitScene{kPenwickListName, 552};
inline constexpr PWStringID kUndoArcBeat{kPenwickListName, 557};
inline constexpr PWStringID kUndoRemoveNonSpeaking{kPenwickListName, 567};

// Tracked changes.
inline constexpr PWStringID kUndoTrackChangesOff{kPenwickListName, 31};
inline constexpr PWStringID kUndoTrackChangesOn{kPenwickListName, 32};
inline constexpr PWStringID kUndoAcceptChange{kPenwickListName, 33};
inline constexpr PWStringID kUndoRejectChange{kPenwickListName, 34};
inline constexpr PWStringID kUndoAcceptAllChanges{kPenwickListName, 35};
inline constexpr PWStringID kUndoRejectAllChanges{kPenwickListName, 36};

// Script notes.
inline constexpr PWStringID kUndoNoteEdit{kPenwickListName, 553};
inline constexpr PWStringID kUndoNoteTitle{kPenwickListName, 554};
inline constexpr PWStringID kUndoNoteColor{kPenwickListName, 555};
inline constexpr PWStringID kUndoNoteDelete{kPenwickListName, 556};
inline constexpr PWStringID kUndoNoteType{kPenwickListName, 558};
inline constexpr PWStringID kUndoNoteInsert{kPenwickListName, 559};
inline constexpr PWStringID kUndoNoteAnchor{kPenwickListName, 561};

} // namespace strings
