#pragma once

/// The vertical measures of a font in whole logical units.
struct PWFontMetrics {
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    /// The part of the ascent that line spacing leaves out. Only the screenplay face has any.
    int internalLeading = 0;

    [[nodiscard]] int GetDescent() const { return descent; }
    [[nodiscard]] int GetLineHeight() const { return ascent + descent - internalLeading; }

    bool operator==(const PWFontMetrics&) const = default;
};
