#include "core/strings/PWWordScanner.h"

#include "core/ranges/PWRangeSpecAccessor.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace std::string_view_literals;

/// The four C1 controls are the dashes and double quotes of Windows-1252 text that was never converted.
constexpr auto kSeparators = u" \n\t/`~@#^&*()=+\"{}[]|\x96\x97\u2013\u2014\x93\x94\u201C\u201D\0"sv;
constexpr auto kSentencePunctuation = u"\r!,.;?"sv;

} // namespace

PWWordScanner::Word PWWordScanner::NextWord(int offset) const {
    const int length = mText.GetWholeRange().end;
    if (offset < 0 || offset >= length)
        return {.start = std::clamp(offset, 0, length), .end = std::clamp(offset, 0, length)};
    while (offset < length && IsSeparator(mText.GetCharAt(offset)))
        ++offset;

    const int start = offset;
    std::u16string units;
    for (; offset < length && offset - start < kMaxWordLength && !units.ends_with(u'\r'); ++offset) {
        const char16_t unit = mText.GetCharAt(offset);
        const bool wouldSplitPair = offset - start == kMaxWordLength - 1 && PWStringUtils::IsHighSurrogate(unit);
        if (IsSeparator(unit) || wouldSplitPair)
            break;
        units += unit;
    }
    PWStringUtils::MakeStraightQuotes(units);
    return {PWStringUtils::GetUTF8FromWideChars(units), start, offset, !units.empty()};
}

bool PWWordScanner::IsSeparator(char16_t character, bool withSentencePunctuation) {
    return kSeparators.find(character) != kSeparators.npos ||
           (withSentencePunctuation && kSentencePunctuation.find(character) != kSentencePunctuation.npos);
}
