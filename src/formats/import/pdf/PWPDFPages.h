#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// A word of a PDF page, in points from the page's top left corner, y growing downwards.
struct PWPDFWord {
    std::string text; ///< UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// What the reading of a page left out.
struct PWPDFLeftOut {
    /// Characters set at an angle, which no line of text can hold.
    int slantedCharacters = 0;
    /// The first of them, UTF-8, a blank between runs.
    std::string slantedSample;
};

/// The PDF library's side of an open PDF. It lives in the module kPDFModule, with the library and the many that the
/// library brings, so that only a program that opens a PDF loads them. Only standard types cross between the two.
/// Pages are counted from 1; whatever the library cannot do answers the empty value.
///
/// A page is read turned so that most of its text runs from left to right, whatever turn the file gives the page or
/// its text: every box, word and line is of the page so turned.
class PWPDFPages {
public:
    virtual ~PWPDFPages() = default;

    [[nodiscard]] virtual bool IsCopyPermitted() const = 0;
    [[nodiscard]] virtual int GetPageCount() const = 0;
    [[nodiscard]] virtual double GetMediaBoxRight(int page) = 0;
    [[nodiscard]] virtual double GetMediaBoxBottom(int page) = 0;
    [[nodiscard]] virtual double GetCropWidth(int page) = 0;
    /// The words of the page whose middle lies inside the rectangle, sorted by their top edges and then by their
    /// left ones; the corners may come in any order.
    [[nodiscard]] virtual std::vector<PWPDFWord> GetPageWords(int page, double x1, double y1, double x2, double y2) = 0;
    /// The text inside the rectangle laid out as lines, each ended by "\n", with the indentation of the page.
    [[nodiscard]] virtual std::string GetTextInRect(int page, double x1, double y1, double x2, double y2) = 0;
    /// What reading the page left out.
    [[nodiscard]] virtual PWPDFLeftOut GetLeftOut(int page) = 0;
    /// Asked now and then while a page is read, which stops when it answers true. It may be empty.
    virtual void SetAbortCheck(std::function<bool()> check) = 0;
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
