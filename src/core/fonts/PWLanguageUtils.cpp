#include "core/fonts/PWLanguageUtils.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWCharsetDetector.h"

#include <optional>

namespace {

using enum InputLanguage;

std::optional<std::string> GetOwnFontName(InputLanguage language) {
    if (language == Chinese || language == Russian)
        return fontnames::kCJK;
    if (language == Hindi || language == Tamil)
        return fontnames::kDevanagari;
    return std::nullopt;
}

/// The font to change to when the keyboard is set to a language, if the current one does not suit it.
std::optional<std::string> GetKeyboardFontName(InputLanguage language, std::string_view currentFontName,
                                               const std::string& latinFontName) {
    switch (language) {
    case Chinese:
    case Russian:
    case Hindi:
        return currentFontName == fontnames::kArial ? GetOwnFontName(language) : std::nullopt;
    case Czech:
    case English:
    case Polish:
    case Portuguese:
    case Turkish:
        if (currentFontName == fontnames::kCJK || currentFontName == fontnames::kDevanagari)
            return latinFontName;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string PWLanguageUtils::GetDefaultFontName(InputLanguage language) {
    return GetOwnFontName(language).value_or(fontnames::kArial);
}

std::string PWLanguageUtils::GetElementFontName(InputLanguage language, const PWFontSpec* elementFont) {
    return GetOwnFontName(language).value_or(elementFont ? elementFont->GetName() : fontnames::kCourier);
}

bool PWLanguageUtils::ApplyLanguageFont(std::string_view text, bool forElement, PWFontDesc& font, bool byInputLanguage,
                                        const Target& target, std::string_view currentFontName,
                                        const PWFontSpec* elementFont) const {
    if (byInputLanguage) {
        const std::string latinFontName =
            forElement ? GetElementFontName(English, elementFont) : GetDefaultFontName(English);
        const auto name = GetKeyboardFontName(GetInputLanguage(), currentFontName, latinFontName);
        if (!name)
            return false;
        font.SetName(*name);
    } else {
        if (text.empty())
            return false;
        const PWCharsetDetector detector(text, forElement ? PWScripts::ForScreenplay : PWScripts::ForProportionalText);
        font = detector.GetAttributedString().GetAttr().front().second;
    }
    target(font);
    return true;
}
