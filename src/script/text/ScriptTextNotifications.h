#pragma once

#include <string_view>

/// What a script's text posts beyond what every text does.
namespace notifications {

inline constexpr std::string_view kDualDialoguesRestored = "Dual Dialogues Restored";
inline constexpr std::string_view kSayPageNumber = "Say Page Number";
inline constexpr std::string_view kShowHideOutline = "Show/Hide Outline in Script";
inline constexpr std::string_view kPausePaginationTracking = "Pause Pagination Productivity Tracking";
inline constexpr std::string_view kResumePaginationTracking = "Resume Pagination Productivity Tracking";
inline constexpr std::string_view kInvalidateDisplay = "Invalidate Display";

} // namespace notifications
