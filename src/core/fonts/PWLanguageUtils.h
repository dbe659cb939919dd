#pragma once

#include <functional>
#include <string>
#include <string_view>

class PWFontDesc;
class PWFontSpec;

/// Keyboard languages by their primary language identifiers. Those not named here need no font of their own.
enum class InputLanguage : unsigned {
    Other = 0,
    Chinese = 4,
    Czech = 5,
    English = 9,
    Polish = 21,
    Portuguese = 22,
    Russian = 25,
    Turkish = 31,
    Hindi = 57,
    Tamil = 73,
};

/// Switches to the program's own fonts for languages that the script fonts do not cover, and back again.
/// The instance is in PWAbstractSingleton<PWLanguageUtils>.
class PWLanguageUtils {
public:
    /// Applies a font to the selection of a text.
    using Target = std::function<void(const PWFontDesc&)>;

    virtual ~PWLanguageUtils() = default;

    /// The language of the keyboard.
    [[nodiscard]] virtual InputLanguage GetInputLanguage() const { return InputLanguage::English; }

    [[nodiscard]] static std::string GetDefaultFontName(InputLanguage language);
    /// The element's font, which may be null, serves unless the language needs one of its own.
    [[nodiscard]] static std::string GetElementFontName(InputLanguage language, const PWFontSpec* elementFont);

    /// Chooses a font for typed text, by the keyboard's language or else by the text's first characters.
    /// If a change is called for, puts it into font, applies that to the target and answers true.
    bool ApplyLanguageFont(std::string_view text, bool forElement, PWFontDesc& font, bool byInputLanguage,
                           const Target& target, std::string_view currentFontName, const PWFontSpec* elementFont) const;
    bool ApplyLanguageFontForElement(std::string_view text, PWFontDesc& font, bool byInputLanguage,
                                     const Target& target, std::string_view currentFontName,
                                     const PWFontSpec* elementFont) const {
        return ApplyLanguageFont(text, true, font, byInputLanguage, target, currentFontName, elementFont);
    }
    bool ApplyLanguageFontDefault(std::string_view text, PWFontDesc& font, bool byInputLanguage, const Target& target,
                                  std::string_view currentFontName) const {
        return ApplyLanguageFont(text, false, font, byInputLanguage, target, currentFontName, nullptr);
    }
};
