#include "printing/images/PWHaruPDF.h"

#include "core/color/PWColor.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWLibraryFunctions.h"
#include "platform/graphics/PWBitmap.h"
#include "platform/graphics/PWGraphics.h"

#include <hpdf.h>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

/// The functions of libharu that a PDF of pictures calls, from its library loaded when the first such PDF is made:
/// a conversion makes none, and need not load it at its start.
struct Haru {
    decltype(&HPDF_New) newDocument = nullptr;
    decltype(&HPDF_Free) free = nullptr;
    decltype(&HPDF_HasDoc) hasDocument = nullptr;
    decltype(&HPDF_SetCompressionMode) setCompressionMode = nullptr;
    decltype(&HPDF_AddPage) addPage = nullptr;
    decltype(&HPDF_Page_SetWidth) setPageWidth = nullptr;
    decltype(&HPDF_Page_SetHeight) setPageHeight = nullptr;
    decltype(&HPDF_Page_GetWidth) getPageWidth = nullptr;
    decltype(&HPDF_Page_GetHeight) getPageHeight = nullptr;
    decltype(&HPDF_LoadRawImageFromMem) loadRawImage = nullptr;
    decltype(&HPDF_Page_DrawImage) drawImage = nullptr;
    decltype(&HPDF_Image_SetColorMask) setColorMask = nullptr;
    decltype(&HPDF_SaveToStream) saveToStream = nullptr;
    decltype(&HPDF_GetStreamSize) getStreamSize = nullptr;
    decltype(&HPDF_ReadFromStream) readFromStream = nullptr;
};

std::optional<Haru> LoadHaru() {
    Haru haru;
    PWLibraryFunctions functions("libhpdf-2.3.0.so");
    PW_BIND_LIBRARY_FUNCTION(functions, haru.newDocument, HPDF_New);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.free, HPDF_Free);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.hasDocument, HPDF_HasDoc);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.setCompressionMode, HPDF_SetCompressionMode);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.addPage, HPDF_AddPage);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.setPageWidth, HPDF_Page_SetWidth);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.setPageHeight, HPDF_Page_SetHeight);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.getPageWidth, HPDF_Page_GetWidth);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.getPageHeight, HPDF_Page_GetHeight);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.loadRawImage, HPDF_LoadRawImageFromMem);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.drawImage, HPDF_Page_DrawImage);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.setColorMask, HPDF_Image_SetColorMask);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.saveToStream, HPDF_SaveToStream);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.getStreamSize, HPDF_GetStreamSize);
    PW_BIND_LIBRARY_FUNCTION(functions, haru.readFromStream, HPDF_ReadFromStream);
    return functions.Finish(haru);
}

/// Null when the library, or one of its functions, cannot be had: no document is made then.
const Haru* GetHaru() {
    static const std::optional<Haru> haru = LoadHaru();
    return haru ? &*haru : nullptr;
}

/// Only ever called with a document, which the library made.
const Haru& Library() {
    return *GetHaru();
}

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
    Library().free(static_cast<HPDF_Doc>(document));
}

PWHaruPDF::PWHaruPDF(const PWGenericPoint<int>& requestedSize, const PWGenericPoint<int>& fallbackSize)
    : mDocument(GetHaru() ? GetHaru()->newDocument(nullptr, nullptr) : nullptr), mRequestedSize(requestedSize),
      mFallbackSize(std::clamp(fallbackSize.x, kSmallestPageSide, kLargestPageSide),
                    std::clamp(fallbackSize.y, kSmallestPageSide, kLargestPageSide)),
      mPageSize(IsValidPDFPageSize(requestedSize) ? requestedSize : mFallbackSize) {
    if (mDocument)
        (void)Library().setCompressionMode(static_cast<HPDF_Doc>(mDocument.get()), HPDF_COMP_ALL);
    EnsurePage();
}

PWHaruPDF::~PWHaruPDF() = default;

void PWHaruPDF::EnsurePage() {
    if (!mPages.empty() || !mDocument)
        return;
    const HPDF_Page page = Library().addPage(static_cast<HPDF_Doc>(mDocument.get()));
    if (!page)
        return;
    Library().setPageWidth(page, static_cast<HPDF_REAL>(mPageSize.x));
    Library().setPageHeight(page, static_cast<HPDF_REAL>(mPageSize.y));
    mPages.push_back(page);
    mCurrentPage = page;
}

PWGenericPoint<int> PWHaruPDF::GetPageSize() {
    EnsurePage();
    if (!mCurrentPage)
        return {};
    return {static_cast<int>(Library().getPageWidth(static_cast<HPDF_Page>(mCurrentPage))),
            static_cast<int>(Library().getPageHeight(static_cast<HPDF_Page>(mCurrentPage)))};
}

PWHaruPDF::Handle PWHaruPDF::CaptureImage(PWGraphics& graphics, int width, int height) {
    const std::shared_ptr<const PWBitmap> bitmap = graphics.CopyBitmap();
    if (!bitmap || width <= 0 || height <= 0 || !mDocument)
        return nullptr;
    const std::vector<HPDF_BYTE> rows = ToRGBRows(*bitmap, width, height);
    // The library copies the pixels into the document.
    return Library().loadRawImage(static_cast<HPDF_Doc>(mDocument.get()), rows.data(), static_cast<HPDF_UINT>(width),
                                  static_cast<HPDF_UINT>(height), HPDF_CS_DEVICE_RGB, 8);
}

void PWHaruPDF::PlaceImage(Handle image, const PWGenericRect<int>& rect) {
    const int pageHeight = GetPageSize().y;
    Library().drawImage(static_cast<HPDF_Page>(mCurrentPage), static_cast<HPDF_Image>(image),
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
    if (Library().setColorMask(static_cast<HPDF_Image>(image), red, red, green, green, blue, blue) != HPDF_OK)
        return;
    PlaceImage(image, rect);
}

bool PWHaruPDF::SaveToFile(const std::string& path) {
    const auto document = static_cast<HPDF_Doc>(mDocument.get());
    if (!document || !Library().hasDocument(document) || Library().saveToStream(document) != HPDF_OK)
        return false;
    // Written to memory first: the library's own file writing truncates the old file before it knows it can succeed.
    std::string bytes(Library().getStreamSize(document), '\0');
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    const HPDF_STATUS read = Library().readFromStream(document, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size())
        return false;
    try {
        PWAtomicFile::Replace(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
