#pragma once

#include "tables/strings/PWStringResource.h"

/// The texts of data/Resources/Numbered.tsv. A filter is a file dialog's "description|patterns|".
namespace strings {

inline constexpr auto kCapitalizeWordMenu = PWStringResource::Create(3);
inline constexpr auto kSpelledCorrectlyMenu = PWStringResource::Create(6);
inline constexpr auto kSceneNumbersPage = PWStringResource::Create(105);
inline constexpr auto kAutocorrectPage = PWStringResource::Create(128);
inline constexpr auto kPageCountOf = PWStringResource::Create(139);
inline constexpr auto kShowNavigatorMenu = PWStringResource::Create(143);
inline constexpr auto kFindReachedEnd = PWStringResource::Create(176);
inline constexpr auto kFindReachedBeginning = PWStringResource::Create(177);
inline constexpr auto kFindReachedSelectionEnd = PWStringResource::Create(178);
inline constexpr auto kFindReachedSelectionBeginning = PWStringResource::Create(179);
inline constexpr auto kPlainTextFilter = PWStringResource::Create(223);
inline constexpr auto kLayoutTextFilter = PWStringResource::Create(224);
inline constexpr auto kHtmlFilter = PWStringResource::Create(225);
inline constexpr auto kRtfFilter = PWStringResource::Create(226);
inline constexpr auto kPdfFilter = PWStringResource::Create(227);
inline constexpr auto kScriptBasedEditingFilter = PWStringResource::Create(230);
inline constexpr auto kFileConverterFilter = PWStringResource::Create(231);
inline constexpr auto kTemplateFilter = PWStringResource::Create(232);
inline constexpr auto kLegacyDocumentFilter = PWStringResource::Create(233);
inline constexpr auto kSchedulingFilter = PWStringResource::Create(234);
inline constexpr auto kFormatAssistantTurnedOff = PWStringResource::Create(237);
inline constexpr auto kFormatAssistantCancelled = PWStringResource::Create(240);
inline constexpr auto kMoreLessButton = PWStringResource::Create(1121);
inline constexpr auto kActiveRevisionUndeletable = PWStringResource::Create(32886);
inline constexpr auto kDeleteRevisionWarning = PWStringResource::Create(32887);
inline constexpr auto kHideNavigatorMenu = PWStringResource::Create(41006);
inline constexpr auto kMultipleScenesSelected = PWStringResource::Create(42839);
inline constexpr auto kHideWindow = PWStringResource::Create(61457);
inline constexpr auto kEnterANumber = PWStringResource::Create(61583);
inline constexpr auto kDocumentFilter = PWStringResource::Create(61590);
inline constexpr auto kShowNavigator = PWStringResource::Create(61604);
inline constexpr auto kHideNavigator = PWStringResource::Create(61605);
inline constexpr auto kLearnWordMenu = PWStringResource::Create(61557);
inline constexpr auto kIgnoreWordMenu = PWStringResource::Create(61558);
inline constexpr auto kIgnoreAllWordsMenu = PWStringResource::Create(61559);
inline constexpr auto kDeleteRepeatedWordMenu = PWStringResource::Create(61560);
inline constexpr auto kTabDelimitedFilter = PWStringResource::Create(61618);
/// The outline's lines, as its menu names what a click does to them.
inline constexpr auto kShowSceneTitle = PWStringResource::Create(42840);
inline constexpr auto kHideSceneTitle = PWStringResource::Create(42841);
inline constexpr auto kShowSummary = PWStringResource::Create(42842);
inline constexpr auto kHideSummary = PWStringResource::Create(42843);
inline constexpr auto kShowAction = PWStringResource::Create(42844);
inline constexpr auto kHideAction = PWStringResource::Create(42845);
inline constexpr auto kCommandFailed = PWStringResource::Create(61705);
inline constexpr auto kDefaultThesaurusLanguage = PWStringResource::Create(65009);
inline constexpr auto kThesaurusNotFound = PWStringResource::Create(65012);
inline constexpr auto kThesaurusSuggestions = PWStringResource::Create(65013);
inline constexpr auto kThesaurusNothingFound = PWStringResource::Create(65014);
inline constexpr auto kThesaurusSeparator = PWStringResource::Create(65016);
inline constexpr auto kThesaurusSynonyms = PWStringResource::Create(65017);
inline constexpr auto kThesaurusRelated = PWStringResource::Create(65018);
inline constexpr auto kThesaurusContrasting = PWStringResource::Create(65019);
inline constexpr auto kThesaurusCompareTo = PWStringResource::Create(65020);
inline constexpr auto kThesaurusAntonyms = PWStringResource::Create(65021);
inline constexpr auto kPrinting = PWStringResource::Create(65028);
inline constexpr auto kDefaultSpellingLanguage = PWStringResource::Create(65034);

} // namespace strings
