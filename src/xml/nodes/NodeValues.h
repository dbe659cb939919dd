#pragma once

#include "core/color/PWColor.h"
#include "core/styles/PWAttributedString.h"
#include "core/values/PWUUID.h"

#include <optional>
#include <string_view>

class PWXML;

// Values that several nodes share. Each concerns the tree's current element.

/// The fallback unless the attribute holds a colour, which may be the unset one.
[[nodiscard]] PWColor ReadColor(const PWXML& xml, std::string_view attribute, const PWColor& fallback);
/// The "Color" of a scene, a beat or a note, moved onto the current palette; unset when there is none.
[[nodiscard]] PWColor ReadPaletteColor(const PWXML& xml);
/// Writes "Color" unless the colour is unset.
void WriteColorIfSet(PWXML& xml, const PWColor& color);

/// Nil unless the attribute holds an identifier.
[[nodiscard]] PWUUID ReadUUID(const PWXML& xml, std::string_view attribute);
/// The fallback for an attribute that is missing or empty.
[[nodiscard]] std::string ReadTextOr(const PWXML& xml, std::string_view attribute, std::string_view fallback);
/// In points; nothing unless the attribute is a length of 0 or more.
[[nodiscard]] std::optional<int> ReadDistance(const PWXML& xml, std::string_view attribute);

/// A number of pages, to three decimals; 0 when there is none.
[[nodiscard]] double ReadPages(const PWXML& xml, std::string_view attribute);
void WritePages(PWXML& xml, std::string_view attribute, double pages);

/// A styled text, as the element's plain paragraphs.
[[nodiscard]] PWAttributedString ReadAttributedString(PWXML& xml);
void WriteAttributedString(PWXML& xml, const PWAttributedString& string);

/// The font, changed by whatever the element's "FontSpec" gives.
[[nodiscard]] PWFontSpec ReadFontOver(PWXML& xml, PWFontSpec font);
