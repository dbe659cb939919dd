#pragma once

#include "textengine/Types.h"

#include <functional>
#include <string_view>

class PWFont;

namespace textengine {

/// Takes a stretch of characters as they show, where it starts among those given, and the font that it is set in.
using GlyphVisitor = std::function<void(const PWFont& font, std::u16string_view shown, std::size_t first)>;

/// Puts characters into the style's case. With small capitals, the small ones come in stretches of their own.
void ForEachGlyphRun(const StyleRecord& style, const FontRecord& font, std::u16string_view characters,
                     const GlyphVisitor& visit);

/// How far above the line's baseline the style sets its text.
[[nodiscard]] int BaselineShift(const StyleRecord& style, const FontRecord& font);

} // namespace textengine
