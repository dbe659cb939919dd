#include "boards/items/StoryMapDrawing.h"

#include "platform/graphics/PWGraphics.h"

#include <algorithm>
#include <cmath>

namespace story_map_drawing {

std::optional<PWGenericRect<int>> FitTitle(PWGraphics& graphics, const PWGenericRect<int>& area,
                                           const std::string& text, const PWFontSpec& font) {
    if (area.width < graphics.GetTextExtent("W", font).x)
        return std::nullopt;
    const PWPoint extent = graphics.GetTextExtent(text, font);
    const int width = std::min(area.width, extent.x);
    const int height = std::min(area.height, extent.y);
    return PWGenericRect<int>::FromSize(area.x + area.width / 2 - width / 2, area.y + 1, width, height);
}

void DrawTitle(PWGraphics& graphics, const PWGenericRect<int>& area, const std::string& text, const PWFontSpec& font) {
    const auto fitted = FitTitle(graphics, area, text, font);
    if (!fitted)
        return;
    PWGenericRect<int> place = *fitted;
    place.SetLeft(area.x);
    place = place.Intersect(area);
    graphics.DrawString(text, place, PWTextAlign::Left, font, false);
}

PWColor Darkened(const PWColor& color) {
    const auto scale = [](int channel) { return static_cast<int>(std::lround(channel * 0.8)); };
    return {scale(color.GetRed()), scale(color.GetGreen()), scale(color.GetBlue())};
}

} // namespace story_map_drawing
