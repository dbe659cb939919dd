#pragma once

#include "textengine/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace textengine {

/// The characters of one paragraph with their advances: all that breaking it into lines needs to know.
/// A paragraph is always measured whole, so its widths do not depend on where a line or a storage block begins.
class ParagraphMeasures {
public:
    /// What a style asks of a line's height.
    struct Height {
        int ascent = 0;
        int descent = 0;
        int leading = 0;
    };

    /// A stretch in one style and one direction.
    struct Piece {
        OffsetRange range;
        Height height;
        bool hidden = false;
        /// Control characters act as such; they do not within an object.
        bool plain = true;
        /// Of embedding, as the bidirectional algorithm counts it: odd levels run from right to left.
        std::uint8_t level = 0;
    };

    /// Measures the paragraph that holds the offset.
    ParagraphMeasures(TextRecord& text, Offset offset);

    [[nodiscard]] OffsetRange Range() const { return mRange; }
    [[nodiscard]] bool EndsWithBreak() const { return mEndsWithBreak; }
    [[nodiscard]] bool Holds(Offset offset) const {
        return mRange.Contains(offset) || (offset == mRange.end && !mEndsWithBreak);
    }

    [[nodiscard]] char16_t CharAt(Offset offset) const { return mCharacters[offset - mRange.begin]; }
    [[nodiscard]] double AdvanceAt(Offset offset) const { return mAdvances[offset - mRange.begin]; }
    [[nodiscard]] double Width(OffsetRange range) const;
    /// The piece that holds the offset, or the last one. Even an empty paragraph has one.
    [[nodiscard]] const Piece& PieceAt(Offset offset) const;
    /// Follows an edit before the paragraph that moved it by `delta`.
    void Shift(Offset delta);

private:
    void AddPiece(TextRecord& text, const StyleWalkerRecord& walker, Offset end, std::uint8_t level);

    OffsetRange mRange;
    std::u16string mCharacters;
    std::vector<double> mAdvances;
    std::vector<Piece> mPieces;
    bool mEndsWithBreak;
};

} // namespace textengine
