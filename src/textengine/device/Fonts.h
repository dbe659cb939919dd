#pragma once

#include "textengine/Types.h"

#include <memory>
#include <span>
#include <string_view>

class PWFont;

/// From style and font records to the platform's fonts and their measures, which are the same for every device.
namespace textengine {

/// The font that a style's text is set in. Equal styles share one.
[[nodiscard]] std::shared_ptr<const PWFont> SelectFontFromTable(const StyleRecord& style, const FontRecord& font);
/// Sets the style's ascent, descent and leading from its font.
void SelectStyleFont(TextRecord& text, StyleRecord& style, const FontRecord& font);
/// Completes a font record that is new to a text, and notes under which of its names it is installed.
void InitFontRecord(TextRecord& text, FontRecord& font);
[[nodiscard]] bool FontExists(std::u16string_view name);
/// The advance of each unit of a run in the style: in its case, with its spacing, control characters without a width.
void MeasureCharsProc(TextRecord& text, const StyleRecord& style, const FontRecord& font,
                      std::u16string_view characters, std::span<double> advances);
/// The width of the characters as MeasureCharsProc sets them.
[[nodiscard]] double GetRunWidth(TextRecord& text, const StyleRecord& style, const FontRecord& font,
                                 std::u16string_view characters);

} // namespace textengine
