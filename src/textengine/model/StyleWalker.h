#pragma once

#include "textengine/Types.h"

namespace textengine {

/// A position in a text with the formats that hold there. Moving within a run costs nothing.
/// After an edit or a change of format it has to be set up again.
struct StyleWalkerRecord {
    StyleWalkerRecord(const TextRecord& walked, Offset start);

    const TextRecord* text;
    Offset offset = 0;
    OffsetRange styleRun;
    OffsetRange parRun;
    RecordIndex styleIndex = 0;
    RecordIndex parIndex = 0;
    SheetId appliedSheet = 0; ///< to merge into the style: a hot range's, or else the style's own

    [[nodiscard]] const StyleRecord& Style() const;
    [[nodiscard]] const ParRecord& Paragraph() const;
    [[nodiscard]] const FontRecord& Font() const;
    /// The next offset at which the style, the paragraph record or a hot range begins or ends, or the text's end.
    [[nodiscard]] Offset NextBoundary() const;
};

/// These return whether the formats in effect may have changed. The offset never goes below 0.
bool WalkerSetOffset(StyleWalkerRecord& walker, Offset offset);
bool WalkerMove(StyleWalkerRecord& walker, Offset delta);

/// To the start of the next run; false, without moving, in the last.
bool WalkerNextStyleRun(StyleWalkerRecord& walker);
bool WalkerNextParRun(StyleWalkerRecord& walker);
/// To the last unit of the previous run; false, without moving, in the first.
bool WalkerPrevStyleRun(StyleWalkerRecord& walker);
bool WalkerPrevParRun(StyleWalkerRecord& walker);
/// Forward over runs that take no room; true when it moved.
bool WalkerSkipHidden(StyleWalkerRecord& walker);

} // namespace textengine
