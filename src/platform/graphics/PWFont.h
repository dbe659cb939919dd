#pragma once

#include "core/fonts/FontNames.h"

#include <compare>
#include <span>
#include <string>
#include <string_view>

/// What tells one font from another. Colours and lines through or under the text are no part of it.
struct PWFontRequest {
    std::string family;
    double size = 12; ///< In points.
    bool bold = false;
    bool italic = false;

    auto operator<=>(const PWFontRequest&) const = default;
};

/// The vertical measures of a font, in points.
struct PWLineMetrics {
    double ascent = 0;  ///< From the top of a line to its baseline.
    double descent = 0; ///< From the baseline to the bottom of the line.
    double leading = 0; ///< The gap that the font asks for between lines.

    [[nodiscard]] double GetHeight() const { return ascent + descent; }
};

/// A face at one size, measured in fractions of a point and for no device: zoom and pixel density never reach it.
/// Characters that the face lacks are measured, and drawn, in a face that has them.
/// Fonts come from PWGraphicsFactory::GetFont and belong to the UI thread.
class PWFont {
public:
    PWFont(const PWFont&) = delete;
    PWFont& operator=(const PWFont&) = delete;
    virtual ~PWFont() = default;

    [[nodiscard]] const PWFontRequest& GetRequest() const { return mRequest; }
    [[nodiscard]] const PWLineMetrics& GetMetrics() const { return mMetrics; }

    /// Fills one advance for each UTF-16 unit. A surrogate pair, or a cluster that is shaped as one, carries its whole
    /// advance on its first unit and 0 on the others. A control character is as wide as a space.
    virtual void GetAdvances(std::u16string_view text, std::span<double> advances) const = 0;
    /// The sum of the text's advances.
    [[nodiscard]] double GetWidth(std::u16string_view text) const;
    /// Whether the face itself, without help from another, has the character.
    [[nodiscard]] virtual bool HasGlyph(char32_t character) const = 0;

    /// How far below the baseline the middle of an underline lies.
    [[nodiscard]] double GetUnderlineOffset() const;
    /// How far above the baseline the middle of a strike-out line lies.
    [[nodiscard]] double GetStrikeOutOffset() const;
    /// The thickness of both lines.
    [[nodiscard]] double GetLineThickness() const;

protected:
    PWFont(PWFontRequest request, const PWLineMetrics& metrics);

    /// The screenplay face sets ten characters and six lines to the inch at twelve points.
    static constexpr double kScreenplayPitch = 0.6;
    [[nodiscard]] static PWLineMetrics GetScreenplayMetrics(double size);

private:
    PWFontRequest mRequest;
    PWLineMetrics mMetrics;
};
