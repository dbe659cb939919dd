#pragma once

#include "tables/strings/PWStringID.h"

/// Texts that a script holds or shows: omitted scenes, dual dialogue, default names.
namespace strings {

// Omitted scenes.
inline constexpr PWStringID kOmittedSceneText{kPenwickListName, 258};
inline constexpr PWStringID kOmittedSceneQuestion{kPenwickListName, 290};
inline constexpr PWStringID kOmittedSceneUnomitButton{kPenwickListName, 276};
inline constexpr PWStringID kOmittedSceneOpenButton{kPenwickListName, 277};
inline constexpr PWStringID kOmittedSceneCancelButton{kPenwickListName, 75};
inline constexpr PWStringID kOmittedSceneFrameTitle{kPenwickListName, 154};
inline constexpr PWStringID kOmittedSceneWindowTitle{kPenwickListName, 83};
inline constexpr PWStringID kDualDialogueWindowTitle{kPenwickListName, 393};

// Dual dialogue.
inline constexpr PWStringID kDualDialogueNoFirstSpeech{kPenwickListName, 2};
inline constexpr PWStringID kDualDialogueNoSecondSpeech{kPenwickListName, 3};

// Default note markers ("!", "?" and "*") and revisions.
inline constexpr PWStringID kNoteMarkerDefault{kPenwickListName, 91};
inline constexpr PWStringID kNoteMarkerQuestion{kPenwickListName, 269};
inline constexpr PWStringID kNoteMarkerIdea{kPenwickListName, 270};
inline constexpr PWStringID kRevisionLevel1{kPenwickListName, 271};
inline constexpr PWStringID kRevisionLevel2{kPenwickListName, 272};
inline constexpr PWStringID kRevisionLevel3{kPenwickListName, 273};
inline constexpr PWStringID kRevisionLevel4{kPenwickListName, 274};
inline constexpr PWStringID kNewRevisionName{kPenwickListName, 212};

// The title page of a converted document, from the top.
inline constexpr PWStringID kTitlePageAuthor{kPenwickListName, 232};
inline constexpr PWStringID kTitlePageSource{kPenwickListName, 233};
inline constexpr PWStringID kTitlePageAddress{kPenwickListName, 234};
inline constexpr PWStringID kTitlePagePhone{kPenwickListName, 235};

} // namespace strings
