#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/styles/PWAttributedString.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The bits that name writing systems, and the sets of them that callers look for.
struct PWScripts {
    enum : int {
        Unknown = 0,
        ScreenplayLatin = 1,
        ProportionalLatin = 2,
        CJK = 4,
        Devanagari = 8,
        Cyrillic = 16,
        Tamil = 32,
        Symbols = 64,
        Malayalam = 128,
        Bengali = 256,

        All = ~0,
        /// Latin goes into the screenplay font.
        ForScreenplay = ~ProportionalLatin,
        /// Latin goes into Arial.
        ForProportionalText = ~ScreenplayLatin,
        /// Latin keeps the font that it has.
        AllButLatin = ~(ScreenplayLatin | ProportionalLatin),
    };
};

/// A writing system and a font that covers it.
struct PWScriptDefinition {
    int bit = PWScripts::Unknown;
    std::string_view fontName;
    /// Code points, with both ends included.
    std::span<const PWGenericRange<int>> ranges;
};

/// Splits a text into runs by writing system, each with only a font name valid (or nothing, for an unknown one).
/// Spaces and punctuation join the run before them.
class PWCharsetDetector {
public:
    explicit PWCharsetDetector(int scripts = PWScripts::All) : PWCharsetDetector({}, scripts) {}
    explicit PWCharsetDetector(std::string_view text, int scripts = PWScripts::All);

    /// Replaces the result by that for another text.
    const PWAttributedString& Detect(std::string_view text);
    [[nodiscard]] const PWAttributedString& GetAttributedString() const { return mResult; }

    /// The first of the scripts looked for that covers the character, or the unknown one.
    [[nodiscard]] const PWScriptDefinition& FindScript(char32_t codePoint) const;
    [[nodiscard]] static const PWScriptDefinition& GetScriptDefinition(int bit);

private:
    [[nodiscard]] std::vector<PWAttributedString::Run> Analyze(std::u16string_view text) const;

    int mScripts;
    /// What FindScript answers for each ASCII character, which most texts are made of.
    std::array<const PWScriptDefinition*, 128> mAsciiScripts{};
    PWAttributedString mResult;
};
