#pragma once

#include "core/input/KeyCode.h"

#include <string>
#include <string_view>

/// The names and virtual-key codes of the special keys, as shortcuts and collaborators' packets spell them.
namespace PWKeyMap {

/// A native key holds a virtual-key code above this many bits of character.
inline constexpr int kCharacterBits = 16;

/// KeyCode::Character when no key has that name.
[[nodiscard]] KeyCode GetCodeForName(std::string_view name);
/// Empty for a code without a name.
[[nodiscard]] std::string GetNameForCode(KeyCode code);
/// KeyCode::Character when no special key produces the pair.
[[nodiscard]] KeyCode GetCodeForNativeKey(char32_t character, int virtualKey);
/// 0 for a code without a native key.
[[nodiscard]] int GetNativeKeyForCode(KeyCode code);

} // namespace PWKeyMap
