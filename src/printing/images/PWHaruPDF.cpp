#include "printing/images/PWHaruPDF.h"

#include "core/color/PWColor.h"
#include "core/files/PWAtomicFile.h"
#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"

#include <hpdf.h>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSmallestPageSide = 3;
constexpr int kLargestPageSide = 14400;

/// An image of the picture's top left corner, as 8-bit RGB rows; what the picture lacks stays black.
std::vector<HPDF_BYTE> ToRGBRows(const PWBitmap& bitmap, int width, int height) {
    const std::vector<std::uint32_t> pixels = bitmap.CopyPixels();
    const PWPoint size = bitmap.GetSize();
    std::vector<HPDF_BYTE> rows(static_cast<std::size_t>(width) * height * 3, 0);
    if (pixels.size() != static_cast<std::size_t>(size.x) * size.y)
        return rows;
    const int across = std::min(width, size.x);
    for (int row = 0; row < std::min(height, size.y); ++row) {
        const std::uint32_t* source = &pixels[static_cast<std::size_t>(row) * size.x];
        HPDF_BYTE* target = &rows[static_cast<std::size_t>(row) * width * 3];
        for (int column = 0; column < across; ++column) {
            const std::uint32_t value = source[column];
            *target++ = static_cast<HPDF_BYTE>(value >> 16);
            *target++ = static_cast<HPDF_BYTE>(value >> 8);
            *target++ = static_cast<HPDF_BYTE>(value);
        }
    }
    return rows;
}

} // namespace

bool IsValidPDFPageSize(const PWGenericPoint<int>& size) {
    const auto fits = [](int side) { return side >= kSmallestPageSide && side <= kLargestPageSide; };
    return fits(size.x) && fits(size.y);
}

void PWHaruPDF::FreeDocument::operator()(Handle document) const {
    HPDF_Free(static_cast<HPDF_Doc>(document));
}

PWHaruPDF::PWHaruPDF(const PWGenericPoint<int>& requestedSize, const PWGenericPoint<int>& fallbackSize)
    : mDocument(HPDF_New(nullptr, nullptr)), mRequestedSize(requestedSize),
      mFallbackSize(std::clamp(fallbackSize.x, kSmallestPageSide, kLargestPageSide),
                    std::clamp(fallbackSize.y, kSmallestPageSide, kLargestPageSide)),
      mPageSize(IsValidPDFPageSize(requestedSize) ? requestedSize : mFallbackSize) {
    if (mDocument)
        (void)HPDF_SetCompressionMode(static_cast<HPDF_Doc>(mDocument.get()), HPDF_COMP_ALL);
    EnsurePage();
}

PWHaruPDF::~PWHaruPDF() = default;

void PWHaruPDF::EnsurePage() {
    if (!mPages.empty() || !mDocument)
        return;
    const HPDF_Page page = HPDF_AddPage(static_cast<HPDF_Doc>(mDocument.get()));
    if (!page)
        return;
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(mPageSize.x));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(mPageSize.y));
    mPages.push_back(page);
    mCurrentPage = page;
}

PWGenericPoint<int> PWHaruPDF::GetPageSize() {
    EnsurePage();
    if (!mCurrentPage)
        return {};
    return {static_cast<int>(HPDF_Page_GetWidth(static_cast<HPDF_Page>(mCurrentPage))),
            static_cast<int>(HPDF_Page_GetHeight(static_cast<HPDF_Page>(mCurrentPage)))};
}

PWHaruPDF::Handle PWHaruPDF::CaptureImage(PWGraphics& graphics, int width, int height) {
    const std::shared_ptr<const PWBitmap> bitmap = graphics.CopyBitmap();
    if (!bitmap || width <= 0 || height <= 0 || !mDocument)
        return nullptr;
    const std::vector<HPDF_BYTE> rows = ToRGBRows(*bitmap, width, height);
    // The library copies the pixels into the document.
    return HPDF_LoadRawImageFromMem(static_cast<HPDF_Doc>(mDocument.get()), rows.data(), static_cast<HPDF_UINT>(width),
                                    static_cast<HPDF_UINT>(height), HPDF_CS_DEVICE_RGB, 8);
}

void PWHaruPDF::PlaceImage(Handle image, const PWGenericRect<int>& rect) {
    const int pageHeight = GetPageSize().y;
    HPDF_Page_DrawImage(static_cast<HPDF_Page>(mCurrentPage), static_cast<HPDF_Image>(image),
                        static_cast<HPDF_REAL>(rect.x), static_cast<HPDF_REAL>(pageHeight - (rect.y + rect.height)),
                        static_cast<HPDF_REAL>(rect.width), static_cast<HPDF_REAL>(rect.height));
}

void PWHaruPDF::DrawGraphics(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const PWGenericPoint<int> page = GetPageSize();
    if (!rect.Intersects(PWGenericRect<int>::FromSize(0, 0, page.x, page.y)))
        return;
    if (const Handle image = CaptureImage(graphics, rect.width, rect.height))
        PlaceImage(image, rect);
}

void PWHaruPDF::DrawGraphicsWithColorMask(PWGraphics& graphics, const PWGenericRect<int>& rect,
                                          const PWColor& maskColor) {
    const PWGenericPoint<int> page = GetPageSize();
    if (!rect.Intersects(PWGenericRect<int>::FromSize(0, 0, page.x, page.y)))
        return;
    const Handle image = CaptureImage(graphics, rect.width, rect.height);
    if (!image)
        return;
    const auto red = static_cast<HPDF_UINT>(maskColor.GetRed());
    const auto green = static_cast<HPDF_UINT>(maskColor.GetGreen());
    const auto blue = static_cast<HPDF_UINT>(maskColor.GetBlue());
    if (HPDF_Image_SetColorMask(static_cast<HPDF_Image>(image), red, red, green, green, blue, blue) != HPDF_OK)
        return;
    PlaceImage(image, rect);
}

bool PWHaruPDF::SaveToFile(const std::string& path) {
    const auto document = static_cast<HPDF_Doc>(mDocument.get());
    if (!HPDF_HasDoc(document) || HPDF_SaveToStream(document) != HPDF_OK)
        return false;
    // Written to memory first: the library's own file writing truncates the old file before it knows it can succeed.
    std::string bytes(HPDF_GetStreamSize(document), '\0');
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    const HPDF_STATUS read = HPDF_ReadFromStream(document, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size())
        return false;
    try {
        PWAtomicFile::Replace(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
