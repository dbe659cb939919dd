#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/geometry/PWGenericRect.h"

#include <string>

/// Short texts for geometry, to be called from a debugger or put in a log.
class PWDebug {
public:
    [[nodiscard]] static std::string Descript(const PWGenericPoint<int>& point, bool newline);
    [[nodiscard]] static std::string Descript(const PWGenericRange<int>& range, bool newline);
    [[nodiscard]] static std::string Descript(const PWGenericRect<int>& rect, bool newline);
};
