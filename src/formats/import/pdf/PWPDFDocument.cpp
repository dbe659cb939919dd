// Everything that the program asks of the PDF library is here.
#include "formats/import/pdf/PWPDFDocument.h"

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
/// Wider than any page, for the text of a whole page.
constexpr double kEverywhere = 1e6;

void InitializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        globalParams->setErrQuiet(true);
        setErrorCallback([](ErrorCategory, Goffset, const char*) {});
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

PWPDFDocument::OpenResult Check(std::unique_ptr<PDFDoc> document, auto make) {
    if (!document)
        return {nullptr, 1};
    if (!document->isOk())
        return {nullptr, document->getErrorCode() == errNone ? 1 : document->getErrorCode()};
    return {make(std::move(document)), PWPDFDocument::Opened};
}

} // namespace

struct PWPDFDocument::Library {
    std::unique_ptr<PDFDoc> document;
    std::unique_ptr<TextOutputDev> output;
    int laidOutPage = 0;
};

PWPDFDocument::PWPDFDocument(std::unique_ptr<Library> library) : mLibrary(std::move(library)) {}

PWPDFDocument::~PWPDFDocument() = default;

PWPDFDocument::OpenResult PWPDFDocument::OpenFile(const std::string& path) {
    InitializeLibrary();
    return Guarded(OpenResult{nullptr, 1}, [&] {
        return Check(std::make_unique<PDFDoc>(std::make_unique<GooString>(path)), [](std::unique_ptr<PDFDoc> document) {
            return std::unique_ptr<PWPDFDocument>(new PWPDFDocument(std::make_unique<Library>(Library{std::move(document)})));
        });
    });
}

PWPDFDocument::OpenResult PWPDFDocument::OpenMemory(std::span<const char> bytes) {
    InitializeLibrary();
    return Guarded(OpenResult{nullptr, 1}, [&] {
        // The stream belongs to the document, the bytes to the caller.
        auto* stream = new MemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), Object(objNull));
        return Check(std::make_unique<PDFDoc>(stream), [](std::unique_ptr<PDFDoc> document) {
            return std::unique_ptr<PWPDFDocument>(new PWPDFDocument(std::make_unique<Library>(Library{std::move(document)})));
        });
    });
}

bool PWPDFDocument::IsCopyPermitted() const {
    return Guarded(false, [&] { return mLibrary->document->okToCopy(); });
}

int PWPDFDocument::GetPageCount() const {
    return Guarded(0, [&] { return mLibrary->document->getNumPages(); });
}

Page* PWPDFDocument::FindPage(int page) const {
    if (page < 1 || page > GetPageCount())
        return nullptr;
    // A damaged page tree has pages that cannot be had.
    return Guarded<Page*>(nullptr, [&] { return mLibrary->document->getCatalog()->getPage(page); });
}

double PWPDFDocument::GetMediaBoxRight(int page) const {
    const Page* found = FindPage(page);
    return found ? found->getMediaBox()->x2 : 0;
}

double PWPDFDocument::GetMediaBoxBottom(int page) const {
    const Page* found = FindPage(page);
    return found ? found->getMediaBox()->y2 : 0;
}

double PWPDFDocument::GetCropWidth(int page) const {
    const Page* found = FindPage(page);
    return found ? found->getCropWidth() : 0;
}

bool PWPDFDocument::LayOut(int page) {
    if (!FindPage(page))
        return false;
    if (mLibrary->laidOutPage == page && mLibrary->output)
        return true;
    return Guarded(false, [&] {
        mLibrary->laidOutPage = 0;
        // Physical layout in one column, diagonal text left out.
        auto output = std::make_unique<TextOutputDev>(nullptr, nullptr, true, 0, false, true);
        if (!output->isOk())
            return false;
        output->setTextEOL(eolUnix);
        output->setTextPageBreaks(false);
        mLibrary->document->displayPage(output.get(), page, kDotsPerInch, kDotsPerInch, 0, false, true, false);
        mLibrary->output = std::move(output);
        mLibrary->laidOutPage = page;
        return true;
    });
}

void PWPDFDocument::LoadPageWords(int page) {
    LoadPageWords(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
}

void PWPDFDocument::LoadPageWords(int page, double x1, double y1, double x2, double y2) {
    mWords.clear();
    if (!LayOut(page))
        return;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    Guarded(0, [&] {
        const std::unique_ptr<TextWordList> words = mLibrary->output->makeWordList();
        for (int index = 0; index < words->getLength(); ++index) {
            const TextWord* word = words->get(index);
            Word found;
            word->getBBox(&found.xMin, &found.yMin, &found.xMax, &found.yMax);
            const double across = (found.xMin + found.xMax) / 2, down = (found.yMin + found.yMax) / 2;
            if (across < left || across > right || down < top || down > bottom)
                continue;
            found.text = TakeText(word->getText());
            mWords.push_back(std::move(found));
        }
        return 0;
    });
    std::ranges::stable_sort(mWords, [](const Word& a, const Word& b) {
        return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
}

const PWPDFDocument::Word* PWPDFDocument::GetWordAt(int index) const {
    return index >= 0 && index < GetWordCount() ? &mWords[index] : nullptr;
}

std::string PWPDFDocument::GetTextInRect(int page, double x1, double y1, double x2, double y2) {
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
        const int right = clampToPage(std::ceil(std::max(x1, x2)) - 1), bottom = clampToPage(std::ceil(std::max(y1, y2)) - 1);
        mLibrary->document->displayPageSlice(&output, page, kDotsPerInch, kDotsPerInch, 0, false, true, false, left,
                                             top, right - left, bottom - top);
        return text;
    });
}

std::string PWPDFDocument::GetTextOfPages(int first, int last) {
    std::string text;
    for (int page = std::max(first, 1); page <= std::min(last, GetPageCount()); ++page)
        text += GetTextInRect(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
    return text;
}
