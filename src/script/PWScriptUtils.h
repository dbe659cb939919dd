#pragma once

#include "core/ranges/PWTextPosition.h"
#include "core/styles/PWAttributedString.h"
#include "text/TextTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PWElementList;
class PWMultiPageText;
class PWScript;
class PWStyledText;

/// Operations on a script that need nothing but its public face.
namespace PWScriptUtils {

// ---- Lengths

inline constexpr int kEighthsPerPage = 8;

/// The height of the range's lines over that of a page's text.
[[nodiscard]] double GetLengthInPages(const PWRange& range, const PWMultiPageText& text);
/// Where the offset falls, in pages from the start of the text: its page, and the part of that page before it.
/// Only that page's lines are measured, so the cost does not grow with the length of the text.
[[nodiscard]] double GetPagePosition(const PWMultiPageText& text, int offset);
/// `GetPagePosition` of each offset, found in one walk of the lines they span, whatever their order.
[[nodiscard]] std::vector<double> GetPagePositions(const PWMultiPageText& text, std::span<const int> offsets);
/// All that page positions are measured from: while it stays equal, so does every position, and positions measured
/// before may be kept. It differs from one text to another.
struct PagePositionSource {
    std::uint64_t layout = 0;
    /// The layout that pages come from, where the text shares another's.
    std::uint64_t pagesLayout = 0;
    int length = 0;
    double paperHeight = 0;
    int topMargin = 0;
    int bottomMargin = 0;

    bool operator==(const PagePositionSource&) const = default;
};
/// Lays nothing out.
[[nodiscard]] PagePositionSource GetPagePositionSource(const PWMultiPageText& text);
[[nodiscard]] std::string GetLengthInEighthsText(const PWRange& range, const PWMultiPageText& text);
/// Rounded up: "0", "3/8", "2", "2 3/8".
[[nodiscard]] std::string FormatEighths(int height, int pageHeight);
[[nodiscard]] double GetPagesFromLengthText(std::string_view length);
/// A word is a stretch of letters with their accents, digits and joiners; a hyphen inside it joins its parts.
[[nodiscard]] int CountWords(const PWStyledText& text);
/// The words of the range alone. Those of whole paragraphs add up to the text's, since no word runs over a paragraph
/// mark.
[[nodiscard]] int CountWords(const PWStyledText& text, const PWRangeSpec& range);

// ---- Names

struct UniqueName {
    std::string name;
    bool changed = false;
};

/// A name that the list has already becomes "Action New", then "Action New 2".
[[nodiscard]] UniqueName MakeUniqueElementName(const PWElementList& elements, const std::string& name);
/// The base, followed by the next free number if one of the names begins with it.
[[nodiscard]] std::string MakeNumberedName(const std::vector<std::string>& names, std::string_view base);

// ---- Paragraphs

[[nodiscard]] bool IsLastParagraph(const PWStyledText& text, const PWRange& paragraph);
/// Gives every paragraph of one element the other, if both exist.
void ReplaceElement(const std::string& fromName, const std::string& toName, PWScript& script);
/// Gives the paragraph its element's left indent again.
void ReapplyElementIndent(PWScript& script, const PWTextPosition& position);
/// One undo step. Returns the new text's range, or no range when the paragraph reads so already.
PWRange SetParagraphText(PWScript& script, const PWTextPosition& position, const PWAttributedString& text);
/// Deletes text that has just been copied, whose notes leave with it unless it is only struck out.
/// With `tidy`, a blank that this would double goes too. Returns how many units went.
int RemoveCopiedText(PWStyledText& text, const PWRange& range, bool tidy = false);
/// One undo step. Returns where the text now lies, or no range when the destination is inside it.
PWRange MoveText(PWStyledText& text, const PWRangeSpec& source, int destination);

// ---- Summaries: the unbroken run of Summary paragraphs under a heading

/// Without the last mark.
[[nodiscard]] PWAttributedString GetSummaryFromOutline(const PWScript& script, int headingOffset);
/// An empty summary removes them. Returns the range written.
PWRange WriteSummary(PWScript& script, int headingOffset, const PWAttributedString& summary);
/// Moves the summaries that older documents keep in objects into their scenes' data.
void StoreEmbeddedSummaries(PWScript& script);
/// Writes the scenes' stored summaries into the script where it shows none, and tells the user. True if any were.
bool ConvertLegacySummaries(PWScript& script);

} // namespace PWScriptUtils
