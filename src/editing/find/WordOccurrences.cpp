#include "editing/find/WordOccurrences.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "text/PWTextInterface.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

constexpr std::u16string_view kPunctuation = u"-[]{}()*+?.\u2018\u201C\u2019\u201D'\":;,/\\^$|#";

bool IsStripped(char16_t unit) {
    return kPunctuation.find(unit) != std::u16string_view::npos || u_isUWhiteSpace(unit);
}

} // namespace

namespace WordOccurrences {

std::string StripWordPunctuation(std::string_view word) {
    std::u16string units = PWStringUtils::GetWStringFromUTF8(word);
    std::erase_if(units, IsStripped);
    return PWStringUtils::GetUTF8FromWideChars(units);
}

bool IsAcceptedOccurrence(const PWTextInterface& text, std::string_view word, int end) {
    // The word of the text that holds the match's last character.
    const int inside = std::max(end - 1, 0);
    const PWRange around = text.ResolveRange(PWWordRangeSpec(PWRangeSpec(inside, inside)));
    const std::string found = PWStringUtils::Uppercased(StripWordPunctuation(text.GetText(around)));
    const std::string searched = PWStringUtils::Uppercased(word);
    // A word of marks alone strips to nothing, which the searched word holds like any part of it.
    return searched.find(found) != std::string::npos || found == searched + "S" || found == searched + "LL";
}

} // namespace WordOccurrences
