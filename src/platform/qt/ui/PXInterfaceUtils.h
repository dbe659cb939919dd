#pragma once

#include <QFont>
#include <QPixmap>
#include <string>

class PWColor;
class PWFontSpec;
class QComboBox;

/// The font of a character format, for a control on the screen.
[[nodiscard]] QFont ToQFont(const PWFontSpec& spec);

/// A menu's picture of a symbol of the program's symbol face, centred on a background.
[[nodiscard]] QPixmap MakeGlyphBitmap(const std::string& text, int width, int size, const PWColor& background);
/// A menu's picture of a colour: an outlined chip within a clear margin. The unset colour gives a clear picture.
[[nodiscard]] QPixmap MakeColorSwatchBitmap(const PWColor& color, int width, int height, int inset);

namespace PXLanguageComboUtils {
/// The English name of a locale such as "en-US"; empty for an unknown one.
[[nodiscard]] std::string GetLanguageDisplayName(const std::string& locale);
/// Selects the first entry that starts with that name, if there is one.
void SelectLanguage(const std::string& locale, QComboBox& combo);
} // namespace PXLanguageComboUtils
