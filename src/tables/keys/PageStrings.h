#pragma once

#include "tables/strings/PWStringID.h"

/// Locked pages, scene numbers, labels, bookmarks and going to a page.
namespace strings {

// Locked pages.
inline constexpr PWStringID kNoLockedPageHere{kPenwickListName, 4};
inline constexpr PWStringID kLockedPageNumberInUse{kPenwickListName, 5};
inline constexpr PWStringID kUnlockAllPagesQuestion{kPenwickListName, 6};
inline constexpr PWStringID kUnlockAPagesQuestion{kPenwickListName, 7};
inline constexpr PWStringID kUnlockPageQuestion{kPenwickListName, 8};
inline constexpr PWStringID kLockNewPageQuestion{kPenwickListName, 9};
inline constexpr PWStringID kAdjustLockedPageQuestion{kPenwickListName, 10};
inline constexpr PWStringID kRelockPagesQuestion{kPenwickListName, 11};
inline constexpr PWStringID kKeyRejectedByLockedPage{kPenwickListName, 12};
inline constexpr PWStringID kLockAPagesMenu{kPenwickListName, 51};
inline constexpr PWStringID kLockPagesMenu{kPenwickListName, 52};
inline constexpr PWStringID kLockPagesRibbon{kPenwickListName, 53};
inline constexpr PWStringID kRevisionModeQuestion{kPenwickListName, 259};
inline constexpr PWStringID kRevisionModeDetail{kPenwickListName, 260};
inline constexpr PWStringID kAPagesLocked{kPenwickListName, 261};
inline constexpr PWStringID kLockedPageNumberPrompt{kPenwickListName, 263};

// Scene numbers.
inline constexpr PWStringID kSceneNumberPrompt{kPenwickListName, 251};
inline constexpr PWStringID kRemoveNumbersBeforeElement{kPenwickListName, 252};
inline constexpr PWStringID kRemoveNumbersAfterElement{kPenwickListName, 253};
inline constexpr PWStringID kRenumberQuestion{kPenwickListName, 254};
inline constexpr PWStringID kRenumberDetail{kPenwickListName, 255};
inline constexpr PWStringID kSceneNumbersTitle{kAdditionalStringsListName, 377};

// Labels and bookmarks.
inline constexpr PWStringID kHeaderLabelTitle{kPenwickListName, 256};
inline constexpr PWStringID kHeaderLabelPrompt{kPenwickListName, 257};
inline constexpr PWStringID kNewBookmarkTitle{kPenwickListName, 248};
inline constexpr PWStringID kNewBookmarkPrompt{kPenwickListName, 249};
inline constexpr PWStringID kNoBookmarks{kPenwickListName, 500};

// Page lists and Go To.
inline constexpr PWStringID kBadPageListCharacter{kPenwickListName, 246};
inline constexpr PWStringID kPageWord{kPenwickListName, 18};
inline constexpr PWStringID kPageNotFoundAfterLabel{kPenwickListName, 247};
inline constexpr PWStringID kPageDoesNotExist{kCoreListName, 52};
inline constexpr PWStringID kGoToEntryInvalid{kPenwickListName, 455};
inline constexpr PWStringID kGoToNextButton{kAdditionalStringsListName, 374};
inline constexpr PWStringID kGoToButton{kAdditionalStringsListName, 375};

} // namespace strings
