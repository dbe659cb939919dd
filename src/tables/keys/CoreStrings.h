#pragma once

#include "tables/strings/PWStringID.h"

/// Texts of the shared layers: font descriptions, documents' progress and general dialogs.
namespace strings {

// The styles in a font's description.
inline constexpr PWStringID kStyleBold{kCoreListName, 1};
inline constexpr PWStringID kStyleItalic{kCoreListName, 2};
inline constexpr PWStringID kStyleUnderline{kCoreListName, 3};
inline constexpr PWStringID kStyleDoubleUnderline{kCoreListName, 4};
inline constexpr PWStringID kStyleWordUnderline{kCoreListName, 5};
inline constexpr PWStringID kStyleDottedUnderline{kCoreListName, 6};
inline constexpr PWStringID kStyleStrikeout{kCoreListName, 7};
inline constexpr PWStringID kStyleAllCaps{kCoreListName, 8};
inline constexpr PWStringID kStyleAllLower{kCoreListName, 9};
inline constexpr PWStringID kStyleSmallCaps{kCoreListName, 10};
inline constexpr PWStringID kStyleSuperscript{kCoreListName, 11};
inline constexpr PWStringID kStyleSubscript{kCoreListName, 12};

// Progress.
inline constexpr PWStringID kReadingDocument{kCoreListName, 39};
inline constexpr PWStringID kWritingDocument{kCoreListName, 40};
/// Takes the document's path or title.
inline constexpr PWStringID kAutoSavingFormat{kCoreListName, 44};

// Typing.
/// Words whose period ends no sentence.
inline constexpr PWStringID kSentenceAbbreviations{kCoreListName, 53};

// General dialogs.
inline constexpr PWStringID kSpaceBeforeTitle{kCoreListName, 55};
inline constexpr PWStringID kSpaceBeforePrompt{kCoreListName, 56};
inline constexpr PWStringID kFontSize{kAdditionalStringsListName, 446};
inline constexpr PWStringID kReadOnlyFileBeforeName{kCoreListName, 93};
inline constexpr PWStringID kReadOnlyFileAfterName{kCoreListName, 94};

// Not shown.
inline constexpr PWStringID kOpenLinkVerb{kCoreListName, 87};
inline constexpr PWStringID kScriptRegistrationAddress{kCoreListName, 100};
inline constexpr PWStringID kLocaleName{kAdditionalStringsListName, 423};

} // namespace strings
