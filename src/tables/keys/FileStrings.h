#pragma once

#include "tables/strings/PWStringID.h"

/// Opening, importing, exporting and comparing files.
namespace strings {

// Opening.
inline constexpr PWStringID kFileDoesNotExist{kPenwickListName, 84};
inline constexpr PWStringID kCannotOpenDocument{kPenwickListName, 159};
inline constexpr PWStringID kCannotOpenFileKind{kPenwickListName, 160};
inline constexpr PWStringID kCannotOpenThesaurusFile{kPenwickListName, 449};
inline constexpr PWStringID kSecuredDocument{kPenwickListName, 268};
inline constexpr PWStringID kUnauthorizedMedia{kPenwickListName, 226};
inline constexpr PWStringID kConvertedTemplateSuffix{kPenwickListName, 450};
inline constexpr PWStringID kConvertedTitlePrefix{kAdditionalStringsListName, 370};
inline constexpr PWStringID kHtmlIsNotOpened{kPenwickListName, 15};

// Saving.
inline constexpr PWStringID kCannotSaveWhereItIs{kPenwickListName, 17};
inline constexpr PWStringID kFileIsReadOnly{kPenwickListName, 13};
inline constexpr PWStringID kFolderIsReadOnly{kPenwickListName, 14};
inline constexpr PWStringID kFolderIsGone{kPenwickListName, 37};
/// A file changed by another program since the document read or saved it: the question before saving over it.
inline constexpr PWStringID kChangedElsewhere{kPenwickListName, 86};
inline constexpr PWStringID kChangedElsewhereChoices{kPenwickListName, 87};
inline constexpr PWStringID kSaveMine{kPenwickListName, 89};
inline constexpr PWStringID kKeepBoth{kPenwickListName, 90};
inline constexpr PWStringID kOtherVersionTag{kPenwickListName, 563};
inline constexpr PWStringID kOtherVersionKeptAs{kPenwickListName, 564};
inline constexpr PWStringID kAutoSaveKeptAside{kPenwickListName, 565};

// Import and export.
inline constexpr PWStringID kNotAnRtfFile{kPenwickListName, 237};
inline constexpr PWStringID kImportingPrefix{kPenwickListName, 236};
inline constexpr PWStringID kExportingPrefix{kPenwickListName, 220};
inline constexpr PWStringID kBeatBoardTitleSuffix{kPenwickListName, 562};
inline constexpr PWStringID kHtmlFirstComment{kPenwickListName, 221};
inline constexpr PWStringID kHtmlSecondComment{kPenwickListName, 222};
inline constexpr PWStringID kHtmlProductName{kPenwickListName, 85};
inline constexpr PWStringID kHtmlCreditSuffix{kPenwickListName, 336};

// Script compare.
inline constexpr PWStringID kCompareFileFilter{kAdditionalStringsListName, 368};
inline constexpr PWStringID kCompareNeedsScripts{kAdditionalStringsListName, 369};
inline constexpr PWStringID kCompareTitle{kAdditionalStringsListName, 435};
/// The title of the file window in which the writer picks the other draft.
inline constexpr PWStringID kCompareFileTitle{kAdditionalStringsListName, 433};
inline constexpr PWStringID kComparingScenes{kAdditionalStringsListName, 430};
inline constexpr PWStringID kComparingParagraphs{kAdditionalStringsListName, 432};
inline constexpr PWStringID kComparingWords{kAdditionalStringsListName, 434};

} // namespace strings
