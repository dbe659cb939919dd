#pragma once

#include <string_view>

namespace textengine {

/// The direction of paragraphs that name none: -1, right to left, for Arabic or Hebrew without a region, else 1.
[[nodiscard]] int GetDefaultDirection(std::string_view locale);
/// The same for the system's locale.
[[nodiscard]] int GetDefaultDirection();

} // namespace textengine
