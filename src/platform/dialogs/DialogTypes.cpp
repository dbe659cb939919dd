#include "platform/dialogs/DialogTypes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

int InputResponse::GetTextAsInt() const {
    // A number too large must stay too large, so that a range check refuses it.
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), Limits::min(), Limits::max()));
}
