#pragma once

#include "tables/strings/PWStringID.h"

/// Window titles, the status bar, menus and the general dialogs.
namespace strings {

// The status bar.
inline constexpr PWStringID kStatusReady{kAdditionalStringsListName, 115};
inline constexpr PWStringID kStatusTagging{kAdditionalStringsListName, 117};
inline constexpr PWStringID kTabHintLabel{kAdditionalStringsListName, 118};
inline constexpr PWStringID kEnterHintLabel{kAdditionalStringsListName, 119};
inline constexpr PWStringID kEnterHintElementsMenu{kAdditionalStringsListName, 120};
inline constexpr PWStringID kPageOf{kAdditionalStringsListName, 218};
inline constexpr PWStringID kStatusNoSceneNumber{kPenwickListName, 143};
inline constexpr PWStringID kStatusScenePrefix{kPenwickListName, 150};

// Windows and panes.
inline constexpr PWStringID kTitlePageWindow{kAdditionalStringsListName, 386};
inline constexpr PWStringID kIndexCardPane{kPenwickListName, 151};
inline constexpr PWStringID kCardsShowSummary{kPenwickListName, 546};
inline constexpr PWStringID kCardsShowScript{kPenwickListName, 549};
inline constexpr PWStringID kCardsNewScene{kPenwickListName, 548};
inline constexpr PWStringID kStoryMap{kPenwickListName, 566};
inline constexpr PWStringID kHeaderEditorTitle{kPenwickListName, 456};
inline constexpr PWStringID kFooterTab{kAdditionalStringsListName, 385};
inline constexpr PWStringID kPageLayoutTitle{kAdditionalStringsListName, 376};
inline constexpr PWStringID kFindMoreButton{kAdditionalStringsListName, 373};
inline constexpr PWStringID kReformatReachedEnd{kPenwickListName, 211};
inline constexpr PWStringID kPickElementBeforeName{kPenwickListName, 489};
inline constexpr PWStringID kPickElementAfterName{kPenwickListName, 490};
inline constexpr PWStringID kLeaveCollaborationQuestion{kPenwickListName, 533};

// Options.
inline constexpr PWStringID kOptionsTitle{kAdditionalStringsListName, 396};
inline constexpr PWStringID kOptionsSpellingPage{kAdditionalStringsListName, 397};
inline constexpr PWStringID kOptionsDocumentPage{kAdditionalStringsListName, 398};
inline constexpr PWStringID kOptionsHeaderPage{kAdditionalStringsListName, 399};
inline constexpr PWStringID kRecentItemsChanged{kPenwickListName, 488};

// An element's indents.
inline constexpr PWStringID kIndentsTooClose{kAdditionalStringsListName, 436};
inline constexpr PWStringID kIndentRangeSuffix{kAdditionalStringsListName, 437};
inline constexpr PWStringID kLeftIndentField{kAdditionalStringsListName, 438};
inline constexpr PWStringID kRightIndentField{kAdditionalStringsListName, 439};

// The categories of toolbar commands.
inline constexpr PWStringID kCategoryFile{kAdditionalStringsListName, 388};
inline constexpr PWStringID kCategoryEdit{kAdditionalStringsListName, 389};
inline constexpr PWStringID kCategoryView{kAdditionalStringsListName, 390};
inline constexpr PWStringID kCategoryFormat{kAdditionalStringsListName, 391};
inline constexpr PWStringID kCategoryDocument{kAdditionalStringsListName, 392};
inline constexpr PWStringID kCategoryTools{kAdditionalStringsListName, 393};
inline constexpr PWStringID kCategoryRevisions{kAdditionalStringsListName, 394};

} // namespace strings
