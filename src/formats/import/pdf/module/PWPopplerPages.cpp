// Everything that the program asks of the PDF library is here, in a module of its own that the program loads when it
// first opens a PDF.
#include "formats/import/pdf/PWPDFPages.h"

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <new>

namespace {

constexpr double kDotsPerInch = 72;
/// No page is wider or taller than this, in points: a damaged file's boxes beyond it are read as no box at all.
constexpr double kFarthest = 1e6;

/// A character whose baseline leans more than this, as the tangent of its angle from the nearest side of the page,
/// is set at an angle: about six degrees.
constexpr double kMostLean = 0.1;
/// A quarter turn, in the degrees in which the library turns pages.
constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
/// Longest sample of the text that was left out.
constexpr std::size_t kLongestSample = 60;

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

void AppendUTF8(std::string& text, Unicode character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x110000) {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

/// Whether the character about to be drawn leans away from all four sides of the page.
bool IsSlanted(const GfxState& state) {
    std::array<double, 4> m{};
    state.getFontTransMat(&m[0], &m[1], &m[2], &m[3]);
    if (const std::shared_ptr<GfxFont>& font = state.getFont(); font && font->getType() == fontType3) {
        const double* f = font->getFontMatrix();
        m = {f[0] * m[0] + f[1] * m[2], f[0] * m[1] + f[1] * m[3], f[2] * m[0] + f[3] * m[2],
             f[2] * m[1] + f[3] * m[3]};
    }
    // The baseline runs along the first row.
    const double across = std::abs(m[0]), down = std::abs(m[1]);
    return std::isfinite(across) && std::isfinite(down) && std::min(across, down) > kMostLean * std::max(across, down);
}

/// The library's text layout, but for characters set at an angle, which it would otherwise drop only after they have
/// cost it the word that follows them. Those are counted instead.
class ReadingOutput final : public TextOutputDev {
public:
    ReadingOutput(TextOutputFunc func, void* stream) : TextOutputDev(func, stream, true, 0, false, false) {}

    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int nBytes, const Unicode* u, int uLen) override {
        if (!IsSlanted(*state)) {
            mAfterSlanted = false;
            TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
            return;
        }
        // The blanks between its words are no text that was lost.
        if (uLen != 1 || u[0] != ' ')
            ++mLeftOut.slantedCharacters;
        if (mLeftOut.slantedSample.size() >= kLongestSample)
            return;
        if (!mAfterSlanted && !mLeftOut.slantedSample.empty() && !mLeftOut.slantedSample.ends_with(' '))
            mLeftOut.slantedSample += ' ';
        mAfterSlanted = true;
        for (int index = 0; index < uLen; ++index)
            AppendUTF8(mLeftOut.slantedSample, u[index]);
    }

    [[nodiscard]] const PWPDFLeftOut& GetLeftOut() const { return mLeftOut; }

private:
    PWPDFLeftOut mLeftOut;
    bool mAfterSlanted = false;
};

/// For the library, which asks a plain function whether to stop.
bool AbortCheckTrampoline(void* data) {
    const auto& check = *static_cast<const std::function<bool()>*>(data);
    return check && check();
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

    [[nodiscard]] double GetMediaBoxRight(int page) override {
        const Page* found = FindPage(page);
        return !found ? 0 : IsTurnedSideways(page) ? found->getMediaBox()->y2 : found->getMediaBox()->x2;
    }

    [[nodiscard]] double GetMediaBoxBottom(int page) override {
        const Page* found = FindPage(page);
        return !found ? 0 : IsTurnedSideways(page) ? found->getMediaBox()->x2 : found->getMediaBox()->y2;
    }

    [[nodiscard]] double GetCropWidth(int page) override {
        const Page* found = FindPage(page);
        const double width = !found ? 0 : IsTurnedSideways(page) ? found->getCropHeight() : found->getCropWidth();
        return IsOnSomePage(width) ? width : 0;
    }

    [[nodiscard]] std::vector<PWPDFWord> GetPageWords(int page, double x1, double y1, double x2, double y2) override;
    [[nodiscard]] std::string GetTextInRect(int page, double x1, double y1, double x2, double y2) override;

    [[nodiscard]] PWPDFLeftOut GetLeftOut(int page) override { return LayOut(page) ? mLeftOut : PWPDFLeftOut(); }

    void SetAbortCheck(std::function<bool()> check) override { mAbortCheck = std::move(check); }

private:
    /// Null for a page that is not there or cannot be read.
    [[nodiscard]] Page* FindPage(int page) const {
        if (page < 1 || page > GetPageCount())
            return nullptr;
        // A damaged page tree has pages that cannot be had.
        return Guarded<Page*>(nullptr, [&] { return mDocument->getCatalog()->getPage(page); });
    }

    /// Lays the page out, unless it was the last one laid out, turned so that its text reads from left to right.
    bool LayOut(int page);
    /// Lays the page out with the turn given, on top of its own.
    [[nodiscard]] std::unique_ptr<ReadingOutput> LayOutTurned(int page, int turn);
    /// The turn, on top of the page's own, that makes most of its text run from left to right.
    [[nodiscard]] int GetReadingTurn(int page) { return LayOut(page) ? mTurns[page] : 0; }
    /// Whether the page is read a quarter turn from how its box is given.
    [[nodiscard]] bool IsTurnedSideways(int page) {
        const Page* found = FindPage(page);
        const int turn = GetReadingTurn(page) + (found ? found->getRotate() : 0);
        return ((turn % kFullTurn + kFullTurn) % kFullTurn) / kQuarterTurn % 2 == 1;
    }

    std::unique_ptr<PDFDoc> mDocument;
    std::unique_ptr<ReadingOutput> mOutput;
    int mLaidOutPage = 0;
    PWPDFLeftOut mLeftOut;
    /// By page, once it has been laid out.
    std::map<int, int> mTurns;
    std::function<bool()> mAbortCheck;
};

std::unique_ptr<ReadingOutput> PopplerPages::LayOutTurned(int page, int turn) {
    auto output = std::make_unique<ReadingOutput>(nullptr, nullptr);
    if (!output->isOk())
        return nullptr;
    output->setTextEOL(eolUnix);
    output->setTextPageBreaks(false);
    mDocument->displayPage(output.get(), page, kDotsPerInch, kDotsPerInch, turn, false, true, false,
                           AbortCheckTrampoline, &mAbortCheck);
    return output;
}

bool PopplerPages::LayOut(int page) {
    if (!FindPage(page))
        return false;
    if (mLaidOutPage == page && mOutput)
        return true;
    return Guarded(false, [&] {
        mLaidOutPage = 0;
        std::unique_ptr<ReadingOutput> output = LayOutTurned(page, 0);
        if (!output)
            return false;
        // A page given a quarter turn, or one whose text was set turned, reads as lines once it is turned back.
        std::array<int, 4> characters{};
        const std::unique_ptr<TextWordList> words = output->makeWordList();
        for (int index = 0; index < words->getLength(); ++index) {
            const TextWord* word = words->get(index);
            characters[static_cast<std::size_t>(word->getRotation() & 3)] += word->getLength();
        }
        const auto most = static_cast<int>(std::ranges::max_element(characters) - characters.begin());
        const int turn = most == 0 || characters[static_cast<std::size_t>(most)] == characters[0]
                             ? 0
                             : (kFullTurn - most * kQuarterTurn) % kFullTurn;
        if (turn != 0 && !(output = LayOutTurned(page, turn)))
            return false;
        mTurns[page] = turn;
        mLeftOut = output->GetLeftOut();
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
    const int turn = GetReadingTurn(page);
    return Guarded(std::string(), [&] {
        // Only what lies in the slice reaches the text, which keeps the page's layout, blank lines and all.
        std::string text;
        const auto append = [](void* stream, const char* bytes, int length) {
            static_cast<std::string*>(stream)->append(bytes, static_cast<std::size_t>(std::max(length, 0)));
        };
        ReadingOutput output(append, &text);
        if (!output.isOk())
            return std::string();
        output.setTextEOL(eolUnix);
        output.setTextPageBreaks(false);
        const auto clampToPage = [](double value) { return static_cast<int>(std::clamp(value, 0.0, 1e5)); };
        const int left = clampToPage(std::min(x1, x2)), top = clampToPage(std::min(y1, y2));
        // The right and lower edges belong to what lies beyond them, such as a column of revision marks.
        const int right = clampToPage(std::ceil(std::max(x1, x2)) - 1),
                  bottom = clampToPage(std::ceil(std::max(y1, y2)) - 1);
        mDocument->displayPageSlice(&output, page, kDotsPerInch, kDotsPerInch, turn, false, true, false, left, top,
                                    right - left, bottom - top, AbortCheckTrampoline, &mAbortCheck);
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
