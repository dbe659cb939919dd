#pragma once

#include <string>

#include "textengine/Types.h"

/// A copy of a range is a text of its own, with the formats, fonts, sheets and hot ranges of that range.
namespace textengine {

/// Null when the range or the selection is empty.
[[nodiscard]] TextRef CopyRangeToRef(TextRecord& text, RangeOrSelection range = kSelection);
/// Appends to the destination; false when there was nothing to copy.
bool CopyRangeInto(TextRecord& text, TextRecord& destination, RangeOrSelection range = kSelection);
[[nodiscard]] TextRef CutRangeToRef(TextRecord& text, RangeOrSelection range, DrawMode draw);

/// Which style runs `CopyPlainText` keeps.
enum class PlainTextFilter : std::int16_t {
    Everything = 0,
    SingleUnits = 1,      ///< runs whose characters are one unit each
    NoIdeographs = 2,     ///< runs without ideographs or characters of several units
    TakingRoom = 3,       ///< runs that the text does not hide
    TakingRoomSingle = 4, ///< both of 1 and 3
    TakingRoomNoIdeographs = 5,
};

/// The characters of the range, or of the selection's ranges one after the other, from the runs that pass.
[[nodiscard]] std::u16string CopyPlainText(TextRecord& text, RangeOrSelection range, PlainTextFilter filter);

/// Deletes a selected range, then inserts the source at the offset. The paragraphs that lie wholly in the pasted
/// text keep their formats. With `textOnly` the characters take the formats at the offset.
void PasteRef(TextRecord& text, TextRecord& source, Offset offset, bool textOnly, DrawMode draw);
/// With `exactStart` the paragraph pasted into also takes the source's first format.
void PasteRefEx(TextRecord& text, TextRecord& source, Offset offset, bool textOnly, DrawMode draw, bool exactStart);

/// Where the pieces of the source will lie, one after the other, when it is pasted at the offset of a text of that size.
/// A copy of several ranges keeps their distances as far as the text reaches.
[[nodiscard]] RangeList GetPasteRanges(const TextRecord& source, Offset offset, Offset textSize);

/// Gives a range of the destination the character and paragraph formats that the source has at the same offsets.
/// For keeping two texts with the same characters alike: objects and paragraph identities stay the same ones.
void CopyFormats(TextRecord& source, TextRecord& destination, OffsetRange range);

/// The destination's index for one of the source's records; its font and its sheet are brought along.
RecordIndex AddForeignStyle(TextRecord& destination, TextRecord& source, RecordIndex style, RecordMessage message);
RecordIndex AddForeignParagraph(TextRecord& destination, TextRecord& source, RecordIndex paragraph,
                                RecordMessage message);

} // namespace textengine
