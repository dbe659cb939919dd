#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/styles/PWFontSpec.h"

#include <optional>
#include <string>

class PWGraphics;

/// What the entries of the Story Map share in drawing their titles.
namespace story_map_drawing {

/// Where a title goes in an area: centred across, one unit below the top, no larger than the area. None when the
/// area is narrower than a "W".
[[nodiscard]] std::optional<PWGenericRect<int>> FitTitle(PWGraphics& graphics, const PWGenericRect<int>& area,
                                                         const std::string& text, const PWFontSpec& font);
/// Draws the title left-aligned from where the area starts, wrapped, within the area.
void DrawTitle(PWGraphics& graphics, const PWGenericRect<int>& area, const std::string& text, const PWFontSpec& font);
/// Each channel times 0.8, rounded.
[[nodiscard]] PWColor Darkened(const PWColor& color);

} // namespace story_map_drawing
