#pragma once

#include "core/geometry/PWGenericRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace PWStringUtils {

struct WordReplacement {
    PWGenericRange<int> bytes;
    std::string text;
};

/// What `ReplaceWords` would do, in order, for a caller whose text is more than a string.
[[nodiscard]] std::vector<WordReplacement> FindWordReplacements(std::string_view text, std::string_view find,
                                                                std::string_view replacement, bool matchCapitals,
                                                                bool wholeWord, bool allowSuffix);

} // namespace PWStringUtils
