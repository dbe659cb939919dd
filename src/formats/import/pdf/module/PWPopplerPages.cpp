// Everything that the program asks of the PDF library is here, in a module of its own that the program loads when it
// first opens a PDF.
#include "formats/import/pdf/PWPDFPages.h"

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace {

constexpr double kDotsPerInch = 72;
/// No page is wider or taller than this, in points: a damaged file's boxes beyond it are read as no box at all.
constexpr double kFarthest = 1e6;

bool IsOnSomePage(double coordinate) {
    return std::isfinite(coordinate) && std::abs(coordinate) <= kFarthest;
}

void InitializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        // Quiet and with no callback, the library drops a message before it formats it. A callback, even one that
        // ignores it, has every message formatted first, which was most of the time spent reading a damaged file.
        globalParams->setErrQuiet(true);
        globalParams->setTextEncoding("UTF-8");
    });
}

std::string TakeText(GooString* text) {
    const std::unique_ptr<GooString> owned(text);
    return owned ? owned->toStr() : std::string();
}

/// Out of memory inside the library gives the operation's empty value.
template <typename Result, typename Operation>
Result Guarded(Result empty, Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return empty;
    }
}

class PopplerPages final : public PWPDFPages {
public:
    explicit PopplerPages(std::unique_ptr<PDFDoc> document) : mDocument(std::move(document)) {}

    [[nodiscard]] bool IsCopyPermitted() const override {
        return Guarded(false, [&] { return mDocument->okToCopy(); });
    }

    [[nodiscard]] int GetPageCount() const override {
        return Guarded(0, [&] { return mDocument->getNumPages(); });
    }

    [[nodiscard]] double GetMediaBoxRight(int page) const override {
        const Page* found = FindPage(page);
        return found ? found->getMediaBox()->x2 : 0;
    }

    [[nodiscard]] double GetMediaBoxBottom(int page) const override {
        const Page* found = FindPage(page);
        return found ? found->getMediaBox()->y2 : 0;
    }

    [[nodiscard]] double GetCropWidth(int page) const override {
        const Page* found = FindPage(page);
        const double width = found ? found->getCropWidth() : 0;
        return IsOnSomePage(width) ? width : 0;
    }

    [[nodiscard]] std::vector<PWPDFWord> GetPageWords(int page, double x1, double y1, double x2, double y2) override;
    [[nodiscard]] std::string GetTextInRect(int page, double x1, double y1, double x2, double y2) override;

private:
    /// Null for a page that is not there or cannot be read.
    [[nodiscard]] Page* FindPage(int page) const {
        if (page < 1 || page > GetPageCount())
            return nullptr;
        // A damaged page tree has pages that cannot be had.
        return Guarded<Page*>(nullptr, [&] { return mDocument->getCatalog()->getPage(page); });
    }

    /// Lays the page out, unless it was the last one laid out.
    bool LayOut(int page);

    std::unique_ptr<PDFDoc> mDocument;
    std::unique_ptr<TextOutputDev> mOutput;
    int mLaidOutPage = 0;
};

bool PopplerPages::LayOut(int page) {
    if (!FindPage(page))
        return false;
    if (mLaidOutPage == page && mOutput)
        return true;
    return Guarded(false, [&] {
        mLaidOutPage = 0;
        // Physical layout in one column, diagonal text left out.
        auto output = std::make_unique<TextOutputDev>(nullptr, nullptr, true, 0, false, true);
        if (!output->isOk())
            return false;
        output->setTextEOL(eolUnix);
        output->setTextPageBreaks(false);
        mDocument->displayPage(output.get(), page, kDotsPerInch, kDotsPerInch, 0, false, true, false);
        mOutput = std::move(output);
        mLaidOutPage = page;
        return true;
    });
}

std::vector<PWPDFWord> PopplerPages::GetPageWords(int page, double x1, double y1, double x2, double y2) {
    std::vector<PWPDFWord> words;
    if (!LayOut(page))
        return words;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    Guarded(0, [&] {
        const std::unique_ptr<TextWordList> list = mOutput->makeWordList();
        for (int index = 0; index < list->getLength(); ++index) {
            const TextWord* word = list->get(index);
            PWPDFWord found;
            word->getBBox(&found.xMin, &found.yMin, &found.xMax, &found.yMax);
            if (!IsOnSomePage(found.xMin) || !IsOnSomePage(found.yMin) || !IsOnSomePage(found.xMax) ||
                !IsOnSomePage(found.yMax))
                continue;
            const double across = (found.xMin + found.xMax) / 2, down = (found.yMin + found.yMax) / 2;
            if (across < left || across > right || down < top || down > bottom)
                continue;
            found.text = TakeText(word->getText());
            words.push_back(std::move(found));
        }
        return 0;
    });
    std::ranges::stable_sort(words, [](const PWPDFWord& a, const PWPDFWord& b) {
        return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    return words;
}

std::string PopplerPages::GetTextInRect(int page, double x1, double y1, double x2, double y2) {
    if (!FindPage(page))
        return {};
    return Guarded(std::string(), [&] {
        // Only what lies in the slice reaches the text, which keeps the page's layout, blank lines and all.
        std::string text;
        const auto append = [](void* stream, const char* bytes, int length) {
            static_cast<std::string*>(stream)->append(bytes, static_cast<std::size_t>(std::max(length, 0)));
        };
        TextOutputDev output(append, &text, true, 0, false, true);
        if (!output.isOk())
            return std::string();
        output.setTextEOL(eolUnix);
        output.setTextPageBreaks(false);
        const auto clampToPage = [](double value) { return static_cast<int>(std::clamp(value, 0.0, 1e5)); };
        const int left = clampToPage(std::min(x1, x2)), top = clampToPage(std::min(y1, y2));
        // The right and lower edges belong to what lies beyond them, such as a column of revision marks.
        const int right = clampToPage(std::ceil(std::max(x1, x2)) - 1),
                  bottom = clampToPage(std::ceil(std::max(y1, y2)) - 1);
        mDocument->displayPageSlice(&output, page, kDotsPerInch, kDotsPerInch, 0, false, true, false, left, top,
                                    right - left, bottom - top);
        return text;
    });
}

PWPDFLibrary::Opened Check(std::unique_ptr<PDFDoc> document) {
    if (!document)
        return {nullptr, 1};
    if (!document->isOk())
        return {nullptr, document->getErrorCode() == errNone ? 1 : document->getErrorCode()};
    return {std::make_unique<PopplerPages>(std::move(document)), 0};
}

class PopplerLibrary final : public PWPDFLibrary {
public:
    [[nodiscard]] Opened OpenFile(const std::string& path) const override {
        InitializeLibrary();
        return Guarded(Opened{nullptr, 1},
                       [&] { return Check(std::make_unique<PDFDoc>(std::make_unique<GooString>(path))); });
    }

    [[nodiscard]] Opened OpenMemory(std::span<const char> bytes) const override {
        InitializeLibrary();
        return Guarded(Opened{nullptr, 1}, [&] {
            // The stream belongs to the document, the bytes to the caller.
            auto* stream = new MemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), Object(objNull));
            return Check(std::make_unique<PDFDoc>(stream));
        });
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) const PWPDFLibrary* PWGetPDFLibrary() {
    static const PopplerLibrary library;
    return &library;
}
