#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"

#include <memory>
#include <string>
#include <vector>

class PWColor;
class PWGraphics;

/// Whether a PDF page may have that size, {width, height} in points: 3 to 14400 each way.
[[nodiscard]] bool IsValidPDFPageSize(const PWGenericPoint<int>& size);

/// Writes a PDF whose pages hold nothing but pictures: what an off-screen graphics has drawn is pasted onto a page,
/// one pixel to a point. Every page has one size. Coordinates are points from the page's top left corner.
/// Failures of the library show only in `SaveToFile`'s answer; a picture that cannot be placed is left out.
class PWHaruPDF {
public:
    /// A requested size that no page may have gives way to the fallback, clamped into the limits.
    PWHaruPDF(const PWGenericPoint<int>& requestedSize, const PWGenericPoint<int>& fallbackSize);
    PWHaruPDF(const PWHaruPDF&) = delete;
    PWHaruPDF& operator=(const PWHaruPDF&) = delete;
    virtual ~PWHaruPDF();

    /// {width, height} of the current page.
    [[nodiscard]] PWGenericPoint<int> GetPageSize();

    /// Pastes the graphics' bitmap at the rectangle, when that reaches onto the page.
    void DrawGraphics(PWGraphics& graphics, const PWGenericRect<int>& rect);
    /// The same, with pixels of exactly the colour left transparent. Its channels are taken as 8-bit values.
    void DrawGraphicsWithColorMask(PWGraphics& graphics, const PWGenericRect<int>& rect, const PWColor& maskColor);

    /// Replaces the file whole, or leaves it as it was and answers false.
    [[nodiscard]] bool SaveToFile(const std::string& path);

private:
    /// The library's handles, as its public header gives them.
    using Handle = void*;
    struct FreeDocument {
        void operator()(Handle document) const;
    };

    void EnsurePage();
    /// Null when the graphics has no bitmap or the library refuses it.
    Handle CaptureImage(PWGraphics& graphics, int width, int height);
    void PlaceImage(Handle image, const PWGenericRect<int>& rect);

    std::unique_ptr<void, FreeDocument> mDocument;
    PWGenericPoint<int> mRequestedSize;
    PWGenericPoint<int> mFallbackSize;
    PWGenericPoint<int> mPageSize;
    std::vector<Handle> mPages; ///< The document owns them.
    Handle mCurrentPage = nullptr;
};
