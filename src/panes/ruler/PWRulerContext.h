#pragma once

#include "platform/graphics/GraphicsTypes.h"

class PWGraphics;

/// The measures of a ruler at one moment. Pixels count from the page's left edge, and positions are inches from there.
class PWRulerContext {
public:
    PWRulerContext(const PWRect& bounds, double pixelsPerInch, int pageWidth)
        : mBounds(bounds), mPixelsPerInch(pixelsPerInch), mPageWidth(pageWidth) {}

    /// One of the ruler's fixed lengths, in the screen's pixels.
    [[nodiscard]] static int Pixels(int length);

    [[nodiscard]] double PixelsToInches(int x) const { return x / mPixelsPerInch; }
    [[nodiscard]] int InchesToPixels(double inches) const;
    /// The nearest sixteenth of an inch.
    [[nodiscard]] double Snap(int x) const;
    /// Half an inch at either edge of the page takes no marks.
    [[nodiscard]] double ClampToPage(double inches) const;

    [[nodiscard]] const PWRect& GetBounds() const { return mBounds; }
    /// The strip with the numbers, and the shaded half inch on either side of it.
    [[nodiscard]] PWRect GetScaleBand() const;
    [[nodiscard]] PWRect GetLeftMarginArea() const;
    [[nodiscard]] PWRect GetRightMarginArea() const;

    void DrawScale(PWGraphics& graphics) const;

private:
    [[nodiscard]] PWRect GetBand(int left, int right) const;
    void DrawDivision(PWGraphics& graphics, int eighths) const;

    PWRect mBounds;
    double mPixelsPerInch;
    int mPageWidth;
};
