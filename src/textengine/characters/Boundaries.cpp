#include "textengine/characters/Boundaries.h"

#include "textengine/TextRecord.h"
#include "textengine/model/Blocks.h"
#include "textengine/model/Runs.h"
#include "textengine/selection/Selection.h"

#include <algorithm>

namespace textengine {
namespace {

using namespace charinfo;

bool Is(TextRecord& text, Offset offset, CharInfo bits) {
    return GetCharInfo(text, offset, bits) != 0;
}

bool IsInUnitStyle(const TextRecord& text, Offset offset) {
    return GetStyleRecordAt(text, offset).extraUnits > 0;
}

OffsetRange ClusterAround(TextRecord& text, Offset offset) {
    return {SkipClusterBackward(text, offset), SkipClusterForward(text, std::min(offset + 1, text.size))};
}

/// The stretch around the offset that has no separator in it.
OffsetRange ScanBounds(TextRecord& text, Offset offset, CharInfo separator) {
    const bool words = separator == kWordSeparator;
    const auto stopsAt = [&](Offset at) { return (words && IsInUnitStyle(text, at)) || Is(text, at, separator); };

    OffsetRange range{SkipClusterBackward(text, offset), offset};
    while (range.begin > 0 && !stopsAt(SkipClusterBackward(text, range.begin - 1))) {
        range.begin = SkipClusterBackward(text, range.begin - 1);
    }
    while (range.end < text.size && !stopsAt(range.end)) {
        ++range.end;
    }
    if (range.end < text.size && (!words || (!IsInUnitStyle(text, range.end) && Is(text, range.end, kBelongsToWord)))) {
        ++range.end;
    }
    range.end = SkipClusterForward(text, range.end);
    return range;
}

OffsetRange AtLeastOneCharacter(TextRecord& text, OffsetRange range, bool backward) {
    if (!range.IsEmpty()) {
        return range;
    }
    return ClusterAround(text, backward && range.begin > 0 ? range.begin - 1 : range.begin);
}

bool IsSkipped(TextRecord& text, Offset offset) {
    if (text.attributes.Has(TextAttribute::CrLfPairs) && CharAt(text, offset) == chars::kLineBreak) {
        return true;
    }
    return TakesNoRoom(text, GetStyleRecordAt(text, offset)) || Is(text, offset, kContinuation);
}

} // namespace

Offset SkipClusterForward(TextRecord& text, Offset offset) {
    while (Is(text, offset, kContinuation)) {
        ++offset;
    }
    return offset;
}

Offset SkipClusterBackward(TextRecord& text, Offset offset, Offset lowest) {
    while (offset > lowest && Is(text, offset, kContinuation)) {
        --offset;
    }
    return offset;
}

CharInfo GetCharInfo(TextRecord& text, Offset offset, CharInfo asked) {
    offset = NormalizeOffset(text, offset);
    if (offset == text.size) {
        return 0;
    }
    const StyleRun run = LocateStyleRun(text, offset);
    const StyleRecord& style = GetStyleRecord(text, run.record);
    const Offset placeInRun = offset - run.range.begin;
    // Within its storage block the character is asked about with the whole block around it, so that a cluster
    // that needs more than one neighbour to be seen (a run of flags) is seen; at a block's edge, with one each side.
    const int block = FindTextBlock(text, offset);
    const std::u16string_view blockText = GetBlockText(text, block);
    const auto index = static_cast<std::size_t>(offset - GetBlockRange(text, block).begin);
    if (index > 0 && index + 1 < blockText.size()) {
        return style.procs.charInfo(text, {style, blockText, index, placeInRun}, asked);
    }
    const char16_t neighbourhood[] = {CharAt(text, offset - 1), CharAt(text, offset), CharAt(text, offset + 1)};
    return style.procs.charInfo(text, {style, {neighbourhood, std::size(neighbourhood)}, 1, placeInRun}, asked);
}

std::optional<Offset> FindCharWithInfo(TextRecord& text, CharInfo bits, Offset from) {
    for (Offset offset = NormalizeOffset(text, from); offset < text.size; ++offset) {
        if (Is(text, offset, bits)) {
            return offset;
        }
    }
    return std::nullopt;
}

std::u16string GetCharCluster(TextRecord& text, Offset offset) {
    return CopyText(text, ClusterAround(text, NormalizeOffset(text, offset)));
}

OffsetRange FindWordBounds(TextRecord& text, Offset offset, bool backward, bool withBlanks) {
    offset = NormalizeOffset(text, offset);
    if (offset < text.size && IsInUnitStyle(text, offset)) {
        return ClusterAround(text, offset);
    }
    OffsetRange word = ScanBounds(text, offset, kWordSeparator);
    while (withBlanks && GetCharInfo(text, word.end, kBlank | kControl) == kBlank) {
        word.end = SkipClusterForward(text, word.end + 1);
    }
    return AtLeastOneCharacter(text, word, backward);
}

OffsetRange GetUnitBounds(TextRecord& text, Offset offset, bool backward) {
    return AtLeastOneCharacter(text, ScanBounds(text, NormalizeOffset(text, offset), kControl), backward);
}

OffsetRange FindParagraphBounds(TextRecord& text, Offset offset) {
    return text.hooks.paragraphBounds(text, NormalizeOffset(text, offset));
}

Offset MoveByCluster(TextRecord& text, Offset offset, int direction) {
    offset = std::clamp(offset, 0, text.size);
    while (offset < text.size && (offset > 0 || direction > 0) && IsSkipped(text, offset)) {
        offset += direction;
    }
    return offset;
}

} // namespace textengine
