#include "core/PWDebug.h"

#include <fmt/format.h>

namespace {

const char* Ending(bool newline) {
    return newline ? "\n" : "";
}

} // namespace

std::string PWDebug::Descript(const PWGenericPoint<int>& point, bool newline) {
    return fmt::format("X,Y: {},{}{}", point.x, point.y, Ending(newline));
}

std::string PWDebug::Descript(const PWGenericRange<int>& range, bool newline) {
    return fmt::format("START,END: {},{}{}", range.start, range.end, Ending(newline));
}

std::string PWDebug::Descript(const PWGenericRect<int>& rect, bool newline) {
    return fmt::format("Pos: {},{}; Dim: {},{}{}", rect.x, rect.y, rect.width, rect.height, Ending(newline));
}
