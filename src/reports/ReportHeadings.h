#pragma once

#include "script/elements/PWSceneHeading.h"

#include <string>

class PWSPText;

namespace pw::reports {

/// The separators of the script's scene headings; a script that stores none has the standard ones.
[[nodiscard]] std::string GetIntroSeparator(const PWSPText& text);
[[nodiscard]] std::string GetTimeSeparator(const PWSPText& text);
/// A heading cut into intro, location and time of day by the script's lists, or by the standard separators.
[[nodiscard]] PWSceneHeading ParseHeading(const PWSPText& text, const std::string& heading);

} // namespace pw::reports
