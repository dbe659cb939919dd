#include "tests/fuzz/MarkupMutation.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string_view>

namespace {

constexpr unsigned kMostChanges = 6;
constexpr std::string_view kOddValues[] = {
    "",      "0",     "-1",  "1",   "2",   "0.001", "40",  "999", "32768", "-32769",     "2147483647",  "-2147483648",
    "1e300", "-1e30", "nan", "inf", "Yes", "No",    "9,3", "😀",   "&#13;", "4294967295", "0,2147483647"};

class Mutator {
public:
    Mutator(std::string& xml, unsigned seed) : mXML(xml), mRandom(seed) {}

    void Run() {
        constexpr void (Mutator::*kChanges[])() = {&Mutator::SetOddValue, &Mutator::SetOddValue, &Mutator::CopyValue,
                                                   &Mutator::DropElement, &Mutator::CopyElement};
        for (auto count = 1 + mRandom() % kMostChanges; count > 0; --count)
            (this->*kChanges[mRandom() % std::size(kChanges)])();
    }

private:
    /// Empty, and at the end, when nothing was found.
    struct Piece {
        std::size_t start;
        std::size_t length;
    };

    std::size_t Find(std::string_view text, std::size_t from) const {
        return std::min(mXML.find(text, from), mXML.size());
    }
    std::size_t After(std::string_view text, std::size_t from) const {
        return std::min(Find(text, from) + text.size(), mXML.size());
    }
    std::size_t Anywhere() { return mRandom() % (mXML.size() + 1); }
    std::string TextOf(Piece piece) const { return mXML.substr(piece.start, piece.length); }
    void Replace(Piece piece, std::string_view text) { mXML.replace(piece.start, piece.length, text); }

    Piece AnyValue() {
        const std::size_t start = After("=\"", Anywhere());
        return {start, Find("\"", start) - start};
    }

    Piece AnyElement() {
        std::size_t start = Find("<", Anywhere());
        while (mXML.compare(start, 2, "</") == 0)
            start = Find("<", start + 1);
        std::size_t end = start;
        for (int depth = 0; end < mXML.size();) {
            const std::size_t tag = Find("<", end);
            end = After(">", tag);
            const std::string text = TextOf({tag, end - tag});
            depth += text.starts_with("</") ? -1 : text.ends_with("/>") ? 0 : 1;
            if (depth <= 0)
                break;
        }
        return {start, end - start};
    }

    void SetOddValue() { Replace(AnyValue(), kOddValues[mRandom() % std::size(kOddValues)]); }
    void DropElement() { Replace(AnyElement(), {}); }

    void CopyValue() {
        const std::string value = TextOf(AnyValue());
        Replace(AnyValue(), value);
    }

    void CopyElement() {
        const std::string element = TextOf(AnyElement());
        Replace({AnyElement().start, 0}, element);
    }

    std::string& mXML;
    std::mt19937 mRandom;
};

} // namespace

std::string MutateMarkup(std::string xml, unsigned seed) {
    Mutator(xml, seed).Run();
    return xml;
}
