#pragma once

#include "tables/strings/PWStringID.h"

/// Pictures in texts.
namespace strings {

inline constexpr PWStringID kImageNotReadable{kCoreListName, 49};

} // namespace strings
