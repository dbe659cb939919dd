#include "editing/find/TextMatching.h"

#include "core/strings/PWStringUtils.h"
#include "text/PWStyledText.h"
#include "textengine/TextRecord.h"
#include "textengine/model/Blocks.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

using namespace PWStringUtils;

namespace TextMatching {

char16_t GetSearchedCharAt(const PWStyledText& text, int offset) {
    const char16_t unit = text.GetCharacterAt(offset);
    return (unit == u'[' || unit == u']') && text.GetEmbedRefAt(offset) ? u' ' : unit;
}

void ReadSearchedText(const PWStyledText& text, std::u16string& units) {
    units.clear();
    textengine::TextRecord& record = text.EngineRef();
    // A block at a time: finding the block of every unit on its own costs more than the search itself.
    while (static_cast<int>(units.size()) < record.size) {
        const std::u16string_view block = textengine::GetTextPointer(record, static_cast<int>(units.size()));
        if (block.empty())
            break;
        units += block.substr(0, record.size - units.size());
    }
    for (std::size_t at = 0; at < units.size(); ++at)
        if ((units[at] == u'[' || units[at] == u']') && text.GetEmbedRefAt(static_cast<int>(at)))
            units[at] = u' ';
}

bool IsWordSeparator(char16_t unit) {
    constexpr std::u16string_view kApostrophes = u"'‘’";
    return u_isspace(unit) || (u_ispunct(unit) && kApostrophes.find(unit) == kApostrophes.npos);
}

bool IsWholeWordMatch(const PWStyledText& text, const PWRange& range) {
    return IsWordSeparator(text.GetCharacterAt(range.start - 1)) && IsWordSeparator(text.GetCharacterAt(range.end));
}

bool IsReplaceable(const PWStyledText& text, const PWRange& range, std::string words) {
    if (range.IsEmpty())
        return false;
    std::string held = text.GetText(range, {.removeEmbeds = true, .omitted = OmittedText::PadAtEnd});
    if (held != text.GetText(range))
        return false;
    MakeStraightQuotes(held);
    MakeStraightQuotes(words);
    return EqualsNoCase(held, words);
}

std::string AdaptReplacementCase(std::string_view found, std::string replacement) {
    if (CompareNoCase(found, replacement) == 0)
        return replacement;
    // The capitals are those of the page, whatever the desktop's language: a Turkish desktop's would turn "ivan",
    // put in for TOBY or Toby, into "İVAN" or "İvan".
    if (IsUpperCase(found)) {
        ToShownUpper(replacement);
        return replacement;
    }
    const std::u16string units = GetWStringFromUTF8(found);
    if (units.size() > 1 && IsUpperCaseChar(units[0]) && !IsUpperCaseChar(units[1]) && !replacement.empty()) {
        std::int32_t first = 0;
        U8_FWD_1(replacement.data(), first, static_cast<std::int32_t>(replacement.size()));
        std::string capital = replacement.substr(0, static_cast<std::size_t>(first));
        ToShownUpper(capital);
        replacement.replace(0, static_cast<std::size_t>(first), capital);
    }
    return replacement;
}

} // namespace TextMatching
