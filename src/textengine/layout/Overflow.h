#pragma once

#include "textengine/Types.h"

#include <optional>

namespace textengine {

/// How many characters lie from the first line that starts below the page area to the end of the text.
/// Only a text with `CheckOverflow`, a fixed bottom and pages that do not repeat can overflow.
[[nodiscard]] std::optional<Offset> GetOverflow(TextRecord& text);

} // namespace textengine
