#pragma once

#include "core/messaging/PWNotificationNames.h"

#include <string_view>

/// The names that spelling posts on the default notification centre, and on a service's own.
namespace notifications {

inline constexpr std::string_view kSpellingOptionsChanged = "Spelling Options Changed";
/// A spell manager asks the checkers of its text to check a range again.
inline constexpr std::string_view kInvalidateRange = "Invalidate Range";
/// On a service's own centre: the engine has forgotten what the document ignores.
inline constexpr std::string_view kUpdateSpellingCache = "Update Spelling Cache";
inline constexpr std::string_view kAdditionToUserDictionary = "Addition to User Dictionary";
inline constexpr std::string_view kMisspelledWordChanged = "Misspelled Word was Changed";

} // namespace notifications
