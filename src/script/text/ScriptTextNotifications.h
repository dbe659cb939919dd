#pragma once

#include <string_view>

/// What a script's text posts beyond what every text does.
namespace notifications {

inline constexpr std::string_view kDualDialoguesRestored = "Dual Dialogues Restored";
inline constexpr std::string_view kSayPageNumber = "Say Page Number";
inline constexpr std::string_view kShowHideOutline = "Show/Hide Outline in Script";
inline constexpr std::string_view kPausePaginationTracking = "Pause Pagination Productivity Tracking";
inline constexpr std::string_view kResumePaginationTracking = "Resume Pagination Productivity Tracking";
/// Around a cut of scenes, with the data "cut", and around a paste of scenes that were cut from the same script, with
/// "paste": words that only move within a script are not writing.
inline constexpr std::string_view kMovingTextBegins = "Moving Script Text Begins";
inline constexpr std::string_view kMovingTextEnds = "Moving Script Text Ends";
inline constexpr std::string_view kMovingTextCut = "cut";
inline constexpr std::string_view kMovingTextPaste = "paste";
inline constexpr std::string_view kInvalidateDisplay = "Invalidate Display";
/// The text is about to start or stop allowing spelling marks as one types; until the change, it answers as before.
inline constexpr std::string_view kSpellCheckAsYouTypeWillChange = "Spell Check As You Type Will Change";

} // namespace notifications
