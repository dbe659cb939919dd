#pragma once

#include <string>
#include <string_view>

class PWTextInterface;

/// Whether a match of a word stands for that word, which spelling's Change All asks of every match.
namespace WordOccurrences {

/// The word without the marks that surround or join words: brackets, quotes, stops, slashes and the like, and blanks.
[[nodiscard]] std::string StripWordPunctuation(std::string_view word);
/// The match that ends at the offset is the word itself, its plural or possessive ("teh's"), or a contraction with
/// "'ll"; not a longer word that begins with it ("tehran").
[[nodiscard]] bool IsAcceptedOccurrence(const PWTextInterface& text, std::string_view word, int end);

} // namespace WordOccurrences
