#include "tables/ScriptWords.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

constexpr std::string_view kEndWord = "END";

bool StartsWithLetterOrDigit(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    size_t offset = 0;
    UChar32 character = 0;
    U8_NEXT(text, offset, text.size(), character);
    return u_isalnum(character);
}

bool EndsWithLetterOrDigit(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    size_t last = text.size() - 1;
    while (last > 0 && U8_IS_TRAIL(text[last])) {
        --last;
    }
    return StartsWithLetterOrDigit(text.substr(last));
}

enum class Neighbour { Any, Blank };

bool HasWholeWord(std::string_view line, std::string_view word, Neighbour needed) {
    for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const std::string_view before = line.substr(0, at);
        const std::string_view after = line.substr(at + word.size());
        const bool isWhole = !EndsWithLetterOrDigit(before) && !StartsWithLetterOrDigit(after);
        if (isWhole && (needed == Neighbour::Any || before.ends_with(' ') || after.starts_with(' '))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool StartsWithTransitionWord(std::string_view line) {
    return std::ranges::any_of(kTransitionPrefixes, [line](std::string_view word) {
        return line.starts_with(word) && !StartsWithLetterOrDigit(line.substr(word.size()));
    });
}

std::optional<ActLine> ClassifyActLine(std::string_view line) {
    const auto isInLine = [line](std::string_view marker) { return HasWholeWord(line, marker, Neighbour::Blank); };
    if (!IsOneOf(line, kActBreakLines) && std::ranges::none_of(kActMarkers, isInLine)) {
        return std::nullopt;
    }
    return HasWholeWord(line, kEndWord, Neighbour::Any) ? ActLine::EndOfAct : ActLine::NewAct;
}
