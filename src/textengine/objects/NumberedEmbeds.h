#pragma once

#include "textengine/Types.h"

#include <optional>

/// Operations on the n-th object of a range, counted from 1.
namespace textengine {

/// Where an object shows on the device.
struct EmbedPlace {
    Offset offset = 0;
    Rect box;
    std::int32_t descent = 0;
    Point origin; ///< the device's origin less the scroll position
};

[[nodiscard]] std::optional<EmbedPlace> GetEmbedRectAt(TextRecord& text, int number, RangeOrSelection range);
/// Resizes the object; what is left out stays. False when the range has fewer objects.
bool SetEmbedBoundsAt(TextRecord& text, int number, RangeOrSelection range, const std::optional<Rect>& bounds,
                      std::optional<std::int32_t> descent, DrawMode draw);

} // namespace textengine
