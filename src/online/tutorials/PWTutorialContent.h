#pragma once

#include "online/tutorials/PWTutorial.h"

#include <array>

namespace pw::tutorials {

/// Per format 1 to 6, its tutorials 0 to 2; built on first use and never changed.
using Registry = std::array<std::array<PWTutorialSteps, 3>, 6>;
[[nodiscard]] const Registry& GetRegistry();

} // namespace pw::tutorials
