#pragma once

#include "platform/graphics/PWFont.h"

#include <QPointF>
#include <QRawFont>
#include <memory>
#include <vector>

class PXTypeface;
class QPainter;

/// A typeface at one size. It is the program's one glyph painter, for screens, printers and PDF files alike.
class PXFont : public PWFont {
public:
    PXFont(const PWFontRequest& request, std::shared_ptr<PXTypeface> typeface);

    void GetAdvances(std::u16string_view text, std::span<double> advances) const override;
    [[nodiscard]] bool HasGlyph(char32_t character) const override;

    /// Draws as PWGraphics::DrawRun says, in the colour of the painter's pen.
    void Draw(QPainter& painter, std::u16string_view text, std::span<const double> positions, QPointF origin) const;

private:
    class GlyphBatch;

    /// Calls `onGlyph(offset, glyph)` or `onShaped(offset, shapedText)` for each piece of the text, in order.
    template <typename OnGlyph, typename OnShaped>
    void ForEachPiece(std::u16string_view text, OnGlyph onGlyph, OnShaped onShaped) const;
    [[nodiscard]] double ToPoints(double advance) const;
    [[nodiscard]] const QRawFont& GetSizedFace(int face) const;

    std::shared_ptr<PXTypeface> mTypeface;
    bool mIsScreenplay;
    mutable std::vector<QRawFont> mSizedFaces;
};
