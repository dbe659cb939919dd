#pragma once

#include "text/TextTypes.h"

#include <string>
#include <string_view>

class PWStyledText;

/// The rules by which a stretch of a styled text counts as a match, and by which it is replaced.
namespace TextMatching {

/// The brackets that stand for an embedded object read as spaces.
[[nodiscard]] char16_t GetSearchedCharAt(const PWStyledText& text, int offset);
/// Every unit of the text as `GetSearchedCharAt` reads it, into a buffer that keeps its room from one text to the next.
void ReadSearchedText(const PWStyledText& text, std::u16string& units);

/// White space and punctuation, but not apostrophes.
[[nodiscard]] bool IsWordSeparator(char16_t unit);
[[nodiscard]] bool IsWholeWordMatch(const PWStyledText& text, const PWRange& range);

/// Whether the range holds the words, whatever their case and quotes, with no object and nothing struck out.
[[nodiscard]] bool IsReplaceable(const PWStyledText& text, const PWRange& range, std::string words);
/// "BOB" gives "ROBERT" and "Bob" gives "Robert". A replacement that only changes the case stays as typed.
[[nodiscard]] std::string AdaptReplacementCase(std::string_view found, std::string replacement);

} // namespace TextMatching
