#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

/// A word of a PDF page, in points from the page's top left corner, y growing downwards.
struct PWPDFWord {
    std::string text; ///< UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// The PDF library's side of an open PDF. It lives in the module kPDFModule, with the library and the many that the
/// library brings, so that only a program that opens a PDF loads them. Only standard types cross between the two.
/// Pages are counted from 1; whatever the library cannot do answers the empty value.
class PWPDFPages {
public:
    virtual ~PWPDFPages() = default;

    [[nodiscard]] virtual bool IsCopyPermitted() const = 0;
    [[nodiscard]] virtual int GetPageCount() const = 0;
    [[nodiscard]] virtual double GetMediaBoxRight(int page) const = 0;
    [[nodiscard]] virtual double GetMediaBoxBottom(int page) const = 0;
    [[nodiscard]] virtual double GetCropWidth(int page) const = 0;
    /// The words of the page whose middle lies inside the rectangle, sorted by their top edges and then by their
    /// left ones; the corners may come in any order.
    [[nodiscard]] virtual std::vector<PWPDFWord> GetPageWords(int page, double x1, double y1, double x2, double y2) = 0;
    /// The text inside the rectangle laid out as lines, each ended by "\n", with the indentation of the page.
    [[nodiscard]] virtual std::string GetTextInRect(int page, double x1, double y1, double x2, double y2) = 0;
};

/// What the module's one entry point hands out: it opens PDFs.
class PWPDFLibrary {
public:
    struct Opened {
        std::unique_ptr<PWPDFPages> pages;
        int code = 0; ///< 0 when opened, else the library's reason.
    };

    [[nodiscard]] virtual Opened OpenFile(const std::string& path) const = 0;
    /// The bytes must outlive the pages.
    [[nodiscard]] virtual Opened OpenMemory(std::span<const char> bytes) const = 0;

protected:
    ~PWPDFLibrary() = default;
};

inline constexpr char kPDFModule[] = "penwick-pdf";
/// `const PWPDFLibrary* PWGetPDFLibrary()`, never null.
inline constexpr char kPDFLibraryEntry[] = "PWGetPDFLibrary";
using PWGetPDFLibraryEntry = const PWPDFLibrary*();
