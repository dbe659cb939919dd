#include "textengine/characters/Direction.h"

#include <unicode/uloc.h>

namespace textengine {

int GetDefaultDirection(std::string_view locale) {
    // Only the language counts, not the region or the variant; "iw" is an older name of Hebrew.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-@."));
    return language == "ar" || language == "he" || language == "iw" ? -1 : 1;
}

int GetDefaultDirection() {
    return GetDefaultDirection(uloc_getDefault());
}

} // namespace textengine
