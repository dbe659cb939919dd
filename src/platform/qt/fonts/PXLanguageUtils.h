#pragma once

#include "core/fonts/PWLanguageUtils.h"

#include <string>

/// Knows the keyboard's language, and which characters a font has.
class PXLanguageUtils : public PWLanguageUtils {
public:
    [[nodiscard]] InputLanguage GetInputLanguage() const override;

    /// Whether the family itself, without a fallback face, has the character.
    [[nodiscard]] static bool FontHasGlyph(const std::string& family, char32_t character);
};
