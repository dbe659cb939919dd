#pragma once

#include <string_view>

namespace textengine {

/// The direction of paragraphs that name none: -1, right to left, where the locale's language is Arabic or Hebrew,
/// else 1.
[[nodiscard]] int GetDefaultDirection(std::string_view locale);
/// The same for the system's locale.
[[nodiscard]] int GetDefaultDirection();

} // namespace textengine
