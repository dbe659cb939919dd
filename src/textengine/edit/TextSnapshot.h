#pragma once

#include <string>
#include <vector>

#include "textengine/model/FontRecord.h"
#include "textengine/model/HotRange.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"

namespace textengine {

/// A range of a text as it once was, with the formats of its paragraphs; one with content, or an empty one, also
/// holds the paragraph that starts at its end. It holds records by value, so it depends on nothing that the text may
/// purge meanwhile, and notes which of their fields followed a sheet, so that they follow the sheet as it is when
/// they are put back.
class TextSnapshot {
public:
    [[nodiscard]] static TextSnapshot OfFormats(TextRecord& text, OffsetRange range);
    [[nodiscard]] static TextSnapshot OfContent(TextRecord& text, OffsetRange range);
    /// An empty range whose formats are not known yet.
    [[nodiscard]] static TextSnapshot OfNothing(Offset offset);

    [[nodiscard]] OffsetRange Range() const { return mRange; }
    [[nodiscard]] bool HasContent() const { return mHasContent; }

    /// Inserts the characters, if it has them, and puts the formats back.
    void Restore(TextRecord& text) const;

private:
    struct StylePiece {
        OffsetRange range;
        StyleRecord style;
        FontRecord font;
        StyleMask followsSheet;
    };
    struct ParPiece {
        Offset begin = 0;
        ParRecord paragraph;
        ParMask followsSheet;
    };

    [[nodiscard]] static TextSnapshot Capture(TextRecord& text, OffsetRange range, bool withContent);
    /// The offsets whose paragraphs it holds.
    [[nodiscard]] OffsetRange ParagraphSpan() const;
    void RestoreParagraphs(TextRecord& text) const;

    OffsetRange mRange;
    bool mHasContent = false;
    std::u16string mCharacters;
    std::vector<StylePiece> mStyles;
    std::vector<ParPiece> mParagraphs;
    HotRangeList mSourceRanges;
    HotRangeList mTargetRanges;
};

} // namespace textengine
