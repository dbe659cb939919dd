#include "textengine/model/StyleWalker.h"

#include <algorithm>

#include "textengine/TextRecord.h"
#include "textengine/model/Runs.h"

namespace textengine {
namespace {

SheetId AppliedSheetAt(const StyleWalkerRecord& walker) {
    const TextRecord& text = *walker.text;
    const HotRange* hot = HotRangeAt(text.sourceRanges, walker.offset);
    if (!hot && !text.attributes2.Has(TextAttribute2::IgnoreTargetStyles)) {
        hot = HotRangeAt(text.targetRanges, walker.offset);
    }
    return hot ? hot->currentStyle : walker.Style()[StyleAttribute::AppliedSheet];
}

/// Looks up the runs that do not hold the walker's offset.
void Refresh(StyleWalkerRecord& walker) {
    if (!walker.styleRun.Contains(walker.offset)) {
        const StyleRun run = LocateStyleRun(*walker.text, walker.offset);
        walker.styleRun = run.range;
        walker.styleIndex = run.record;
    }
    if (!walker.parRun.Contains(walker.offset)) {
        const StyleRun run = LocateParRun(*walker.text, walker.offset);
        walker.parRun = run.range;
        walker.parIndex = run.record;
    }
    walker.appliedSheet = AppliedSheetAt(walker);
}

bool MoveIf(bool possible, StyleWalkerRecord& walker, Offset offset) {
    if (possible) {
        WalkerSetOffset(walker, offset);
    }
    return possible;
}

} // namespace

StyleWalkerRecord::StyleWalkerRecord(const TextRecord& walked, Offset start)
    : text(&walked), offset(std::max(start, 0)) {
    Refresh(*this);
}

const StyleRecord& StyleWalkerRecord::Style() const {
    return text->records->styles[styleIndex];
}

const ParRecord& StyleWalkerRecord::Paragraph() const {
    return text->records->paragraphs[parIndex];
}

const FontRecord& StyleWalkerRecord::Font() const {
    return GetFontRecord(*text, Style().fontIndex);
}

Offset StyleWalkerRecord::NextBoundary() const {
    Offset boundary = std::min(styleRun.end, parRun.end);
    for (const HotRangeList* list : {&text->sourceRanges, &text->targetRanges}) {
        if (const std::size_t index = FindHotRange(*list, offset); index < list->size()) {
            const OffsetRange range = (*list)[index].range;
            boundary = std::min(boundary, range.begin > offset ? range.begin : range.end);
        }
    }
    return boundary;
}

bool WalkerSetOffset(StyleWalkerRecord& walker, Offset offset) {
    const StyleWalkerRecord before = walker;
    walker.offset = std::max(offset, 0);
    Refresh(walker);
    return walker.styleRun != before.styleRun || walker.parRun != before.parRun ||
           walker.appliedSheet != before.appliedSheet;
}

bool WalkerMove(StyleWalkerRecord& walker, Offset delta) {
    return WalkerSetOffset(walker, walker.offset + delta);
}

bool WalkerNextStyleRun(StyleWalkerRecord& walker) {
    return MoveIf(walker.styleRun.end < walker.text->size, walker, walker.styleRun.end);
}

bool WalkerNextParRun(StyleWalkerRecord& walker) {
    const RunList& runs = walker.text->parRuns;
    return MoveIf(walker.parRun.begin < runs.OffsetAt(runs.Count() - 1), walker, walker.parRun.end);
}

bool WalkerPrevStyleRun(StyleWalkerRecord& walker) {
    return MoveIf(walker.styleRun.begin > 0, walker, walker.styleRun.begin - 1);
}

bool WalkerPrevParRun(StyleWalkerRecord& walker) {
    return MoveIf(walker.parRun.begin > 0, walker, walker.parRun.begin - 1);
}

bool WalkerSkipHidden(StyleWalkerRecord& walker) {
    const Offset start = walker.offset;
    // A last run that takes no room is left where it starts: there is no run beyond it to stop at.
    while (TakesNoRoom(*walker.text, walker.Style()) && WalkerNextStyleRun(walker)) {
    }
    return walker.offset != start;
}

} // namespace textengine
