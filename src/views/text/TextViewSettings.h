#pragma once

#include "platform/prefs/PWPreference.h"

#include <string_view>

namespace notifications {
/// The preference has changed. The sender is the pane in which the writer changed it.
inline constexpr std::string_view kRulerToggled = "Ruler toggeled";
} // namespace notifications

inline constexpr std::string_view kRulerShownKey = "Ruler Shown";

/// Whether documents' windows show their rulers.
[[nodiscard]] inline bool IsRulerShown() {
    return PWPreference().Get(kRulerShownKey, false);
}
