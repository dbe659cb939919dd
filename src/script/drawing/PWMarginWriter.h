#pragma once

#include "core/styles/PWFontSpec.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string_view>

class PWGraphics;
class PWSPText;

/// Writes the words that stand beside a script's own: numbers, marks and continueds.
class PWMarginWriter {
public:
    /// A font that is black writes in the script's marker colour, as does any on a dark page or on plain paper.
    PWMarginWriter(const PWSPText& script, PWGraphics& graphics, PWFontSpec font);

    [[nodiscard]] int GetWidth(std::string_view words) const;
    [[nodiscard]] int GetLineHeight() const;
    [[nodiscard]] int GetDescent() const;
    /// The point is on the baseline, where the words start or end.
    void WriteFrom(std::string_view words, const PWPoint& start) const;
    void WriteUpTo(std::string_view words, const PWPoint& end) const;

private:
    PWGraphics& mGraphics;
    PWFontSpec mFont;
};
