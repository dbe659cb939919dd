#pragma once

#include "tables/strings/PWStringID.h"

/// The reports. Preferences store a sort choice as its text, so the choices of one report must differ.
namespace strings {

// Location report.
inline constexpr PWStringID kLocationReportProgress{kPenwickListName, 92};
inline constexpr PWStringID kLocationReport{kPenwickListName, 93};
inline constexpr PWStringID kLocationSortScriptOrder{kPenwickListName, 94};
inline constexpr PWStringID kLocationSortAlphabetical{kPenwickListName, 95};
inline constexpr PWStringID kLocationSortMostScenes{kPenwickListName, 96};
inline constexpr PWStringID kLocationSortFewestScenes{kPenwickListName, 97};
inline constexpr PWStringID kLocationSortIntro{kPenwickListName, 98};
inline constexpr PWStringID kLocationSortTimeOfDay{kPenwickListName, 99};
inline constexpr PWStringID kNoLocation{kPenwickListName, 100};
inline constexpr PWStringID kNoSceneIntro{kPenwickListName, 101};
inline constexpr PWStringID kNoSceneHeading{kPenwickListName, 102};
inline constexpr PWStringID kNoTimeOfDay{kPenwickListName, 103};
inline constexpr PWStringID kScenesPlural{kPenwickListName, 104};
inline constexpr PWStringID kSceneSingular{kPenwickListName, 105};

// Scene report.
inline constexpr PWStringID kSceneReportProgress{kPenwickListName, 106};
inline constexpr PWStringID kSceneReport{kPenwickListName, 107};
inline constexpr PWStringID kSceneSortScriptOrder{kPenwickListName, 108};
inline constexpr PWStringID kSceneSortHeading{kPenwickListName, 109};
inline constexpr PWStringID kSceneSortShortest{kPenwickListName, 110};
inline constexpr PWStringID kSceneSortLongest{kPenwickListName, 111};
inline constexpr PWStringID kSceneSortIntro{kPenwickListName, 112};
inline constexpr PWStringID kSceneNumberColumn{kPenwickListName, 113};
inline constexpr PWStringID kSceneHeadingColumn{kPenwickListName, 114};
inline constexpr PWStringID kScenePageColumn{kPenwickListName, 115};
inline constexpr PWStringID kSceneLengthColumn{kPenwickListName, 116};
inline constexpr PWStringID kLongestScene{kPenwickListName, 117};
inline constexpr PWStringID kShortestScene{kPenwickListName, 118};
inline constexpr PWStringID kLastPagePrefix{kPenwickListName, 119};

// Cast report. A count's column has an upper and a lower heading.
inline constexpr PWStringID kCastReportProgress{kPenwickListName, 120};
inline constexpr PWStringID kCastReport{kPenwickListName, 121};
/// The report knows this choice by its exact text.
inline constexpr PWStringID kCastSortDialogueFrequency{kPenwickListName, 122};
inline constexpr PWStringID kCastSortName{kPenwickListName, 123};
inline constexpr PWStringID kCastSortMostScenes{kPenwickListName, 124};
inline constexpr PWStringID kCastSortFewestScenes{kPenwickListName, 125};
inline constexpr PWStringID kCastSortMostSpeaking{kPenwickListName, 126};
inline constexpr PWStringID kCastSortFewestSpeaking{kPenwickListName, 127};
inline constexpr PWStringID kCastDialoguesUpper{kPenwickListName, 128};
inline constexpr PWStringID kCastDialoguesLower{kPenwickListName, 129};
inline constexpr PWStringID kCastAppearancesUpper{kPenwickListName, 130};
inline constexpr PWStringID kCastAppearancesLower{kPenwickListName, 131};
inline constexpr PWStringID kCastSpeakingUpper{kPenwickListName, 132};
inline constexpr PWStringID kCastSpeakingLower{kPenwickListName, 133};
inline constexpr PWStringID kCastNonSpeakingUpper{kPenwickListName, 134};
inline constexpr PWStringID kCastNonSpeakingLower{kPenwickListName, 135};
inline constexpr PWStringID kCastNameColumn{kPenwickListName, 136};

// Tags report.
inline constexpr PWStringID kTagsReportProgress{kPenwickListName, 139};
inline constexpr PWStringID kTagsReport{kPenwickListName, 140};
inline constexpr PWStringID kTagsOutsideScenes{kPenwickListName, 141};

// Character report.
inline constexpr PWStringID kNoCharactersToReport{kPenwickListName, 201};
inline constexpr PWStringID kCharacterReportProgress{kPenwickListName, 202};
inline constexpr PWStringID kCharacterReport{kPenwickListName, 496};
inline constexpr PWStringID kCharacterReportTitleSuffix{kPenwickListName, 204};
inline constexpr PWStringID kCharacterSummaryHeading{kPenwickListName, 205};
inline constexpr PWStringID kCharacterSpeaksMostWith{kPenwickListName, 206};
inline constexpr PWStringID kCharacterLongSpeeches{kPenwickListName, 207};
inline constexpr PWStringID kCharacterAppearancesHeading{kPenwickListName, 208};
inline constexpr PWStringID kCharacterScenePrefix{kPenwickListName, 219};
/// Speeches, share, words, share.
inline constexpr PWStringID kCharacterSpeechesFormat{kAdditionalStringsListName, 147};
/// Takes a count.
inline constexpr PWStringID kCharacterNonSpeakingFormat{kAdditionalStringsListName, 148};
inline constexpr PWStringID kCharacterNonSpeaking{kAdditionalStringsListName, 149};

// Script and note reports.
inline constexpr PWStringID kScriptReportProgress{kPenwickListName, 88};
inline constexpr PWStringID kScriptReport{kPenwickListName, 153};
inline constexpr PWStringID kScriptReportTitleSuffix{kPenwickListName, 210};
inline constexpr PWStringID kNoteReportProgress{kPenwickListName, 279};
inline constexpr PWStringID kNoteReport{kPenwickListName, 383};
inline constexpr PWStringID kNoteReportTitleSuffix{kPenwickListName, 209};

// Statistics report.
inline constexpr PWStringID kStatisticsReportProgress{kPenwickListName, 291};
inline constexpr PWStringID kStatisticsReport{kPenwickListName, 384};
inline constexpr PWStringID kStatisticsReportTitleSuffix{kPenwickListName, 292};
inline constexpr PWStringID kStatisticsOverviewHeading{kPenwickListName, 294};
inline constexpr PWStringID kStatisticsWordTotal{kPenwickListName, 295};
inline constexpr PWStringID kStatisticsParagraphTotal{kPenwickListName, 296};
inline constexpr PWStringID kStatisticsElementsHeading{kPenwickListName, 297};
inline constexpr PWStringID kStatisticsElementColumn{kPenwickListName, 298};
inline constexpr PWStringID kStatisticsCountColumn{kPenwickListName, 299};
inline constexpr PWStringID kStatisticsCharactersHeading{kPenwickListName, 300};
/// Speeches, share, words, share.
inline constexpr PWStringID kStatisticsSpeechesFormat{kPenwickListName, 301};
inline constexpr PWStringID kStatisticsSpeaksMostWith{kPenwickListName, 302};
inline constexpr PWStringID kStatisticsLongSpeeches{kPenwickListName, 303};
inline constexpr PWStringID kStatisticsCharacterScenes{kPenwickListName, 304};
/// An empty text, a page label, a count.
inline constexpr PWStringID kStatisticsSpeechesInSceneFormat{kAdditionalStringsListName, 150};
/// The same, for a count of one.
inline constexpr PWStringID kStatisticsOneSpeechInSceneFormat{kAdditionalStringsListName, 151};
inline constexpr PWStringID kStatisticsScenesHeading{kPenwickListName, 305};
inline constexpr PWStringID kStatisticsWordsBeforeShare{kPenwickListName, 306};
inline constexpr PWStringID kStatisticsSceneCharacters{kPenwickListName, 76};
inline constexpr PWStringID kStatisticsSameLocation{kPenwickListName, 307};
inline constexpr PWStringID kStatisticsOnPage{kAdditionalStringsListName, 146};
inline constexpr PWStringID kStatisticsProfanityHeading{kPenwickListName, 308};
inline constexpr PWStringID kStatisticsProfanityNote1{kPenwickListName, 309};
inline constexpr PWStringID kStatisticsProfanityNote2{kPenwickListName, 310};
inline constexpr PWStringID kStatisticsProfanityNote3{kPenwickListName, 311};
/// Takes a count.
inline constexpr PWStringID kStatisticsWordUsesFormat{kAdditionalStringsListName, 152};
inline constexpr PWStringID kStatisticsWordPages{kPenwickListName, 312};
inline constexpr PWStringID kStatisticsWordSpeakers{kPenwickListName, 313};

} // namespace strings
