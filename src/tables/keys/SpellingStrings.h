#pragma once

#include "tables/strings/PWStringID.h"

/// The spelling check and the Format Assistant.
namespace strings {

// Spelling.
inline constexpr PWStringID kSpellingMenu{kPenwickListName, 494};
inline constexpr PWStringID kSpellingSelectionMenu{kPenwickListName, 495};
inline constexpr PWStringID kSpellingDeleteButton{kPenwickListName, 71};
inline constexpr PWStringID kSpellingReplaceButton{kPenwickListName, 72};
inline constexpr PWStringID kSpellingStartButton{kPenwickListName, 73};
inline constexpr PWStringID kSpellingDoneButton{kPenwickListName, 77};
inline constexpr PWStringID kMisspelledWord{kPenwickListName, 397};
inline constexpr PWStringID kRepeatedWord{kPenwickListName, 398};
inline constexpr PWStringID kCapitalizationProblem{kPenwickListName, 399};
inline constexpr PWStringID kNoSpellingProblems{kPenwickListName, 147};
inline constexpr PWStringID kSelectionCheckedQuestion{kPenwickListName, 285};
inline constexpr PWStringID kSelectionCheckedDetail{kPenwickListName, 286};
inline constexpr PWStringID kSpellingComplete{kPenwickListName, 287};
inline constexpr PWStringID kSpellingWrapQuestion{kPenwickListName, 288};
inline constexpr PWStringID kSpellingWrapDetail{kPenwickListName, 289};

// The Format Assistant tells its problems apart by their texts, so no two may be the same.
inline constexpr PWStringID kLeadingSpaceProblem{kPenwickListName, 513};
inline constexpr PWStringID kLeadingSpaceFix{kPenwickListName, 514};
inline constexpr PWStringID kEmptyParagraphProblem{kPenwickListName, 515};
inline constexpr PWStringID kEmptyParagraphFix{kPenwickListName, 516};
inline constexpr PWStringID kMissingDialogueProblem{kPenwickListName, 517};
inline constexpr PWStringID kMissingDialogueFix{kPenwickListName, 518};
inline constexpr PWStringID kSameCharacterProblem{kPenwickListName, 519};
inline constexpr PWStringID kMissingCharacterProblem{kPenwickListName, 520};
inline constexpr PWStringID kNoAutomaticFix{kPenwickListName, 521};
inline constexpr PWStringID kFormatCheckComplete{kPenwickListName, 522};
inline constexpr PWStringID kNoFormatProblem{kPenwickListName, 523};
inline constexpr PWStringID kCheckingFormat{kPenwickListName, 526};

} // namespace strings
