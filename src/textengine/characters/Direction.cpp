#include "textengine/characters/Direction.h"

#include <unicode/uloc.h>

namespace textengine {

int GetDefaultDirection(std::string_view locale) {
    return locale == "ar" || locale == "he" ? -1 : 1;
}

int GetDefaultDirection() {
    return GetDefaultDirection(uloc_getDefault());
}

} // namespace textengine
