#pragma once

#include "core/styles/PWFontSpec.h"

/// The fonts in which scene panes, printed cards and outlines show a scene's fields. Each is a copy of a base font,
/// the pane's or the card font, with its style and colour replaced; a placeholder font draws the hint of an empty
/// field.
namespace scenefonts {

/// "Arial" 11 in the window's colours: a new pane's font, and what scene items fall back to.
[[nodiscard]] PWFontSpec DefaultCardFont();

[[nodiscard]] PWFontSpec HeadingFont(const PWFontSpec& base);
[[nodiscard]] PWFontSpec HeadingPlaceholderFont(const PWFontSpec& base);
[[nodiscard]] PWFontSpec TitleFont(const PWFontSpec& base);
[[nodiscard]] PWFontSpec TitlePlaceholderFont(const PWFontSpec& base);
/// The summary and the action are in the base font itself.
[[nodiscard]] PWFontSpec SummaryPlaceholderFont(const PWFontSpec& base);
[[nodiscard]] PWFontSpec PageNumberFont(const PWFontSpec& base);
[[nodiscard]] PWFontSpec SceneNumberFont(const PWFontSpec& base);

/// A field is edited a third larger than it is shown.
[[nodiscard]] PWFontSpec EditingFont(const PWFontSpec& field);

} // namespace scenefonts
