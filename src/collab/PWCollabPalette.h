#pragma once

#include "core/color/PWColor.h"

#include <array>

namespace collab {

/// The colours that the host hands out to the writers it admits, in turn.
inline constexpr std::array<PWColor, 11> kParticipantColors = {
    PWColor(25443, 42919, 61423), PWColor(36751, 50115, 27242), PWColor(44975, 37779, 59624),
    PWColor(61423, 42148, 25186), PWColor(58082, 39064, 56797), PWColor(39578, 44718, 56283),
    PWColor(45746, 31868, 29555), PWColor(37522, 37008, 0),     PWColor(58853, 52171, 27756),
    PWColor(34952, 51914, 47288), PWColor(49344, 49344, 49344)};

/// The host's own colour.
inline constexpr PWColor kHostColor(60395, 25186, 31611);

} // namespace collab
