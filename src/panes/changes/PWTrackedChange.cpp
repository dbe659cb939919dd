#include "panes/changes/PWTrackedChange.h"

#include "core/strings/PWStringUtils.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/text/PWSPText.h"
#include "text/display/ViewScale.h"
#include "text/styled/PWStyleWalker.h"

namespace {

constexpr int kFullZoom = 100;

/// Adds the change that a run is part of, unless an earlier run has.
void AddChangeAt(const PWStyledText& text, int offset, std::vector<PWTrackedChange>& changes) {
    if (!changes.empty() && changes.back().range.Contains(offset))
        return;
    PWTrackedChange change;
    change.range = text.GetTrackedChangeRangeAt(offset, &change.marks);
    if (!change.range.IsEmpty())
        changes.push_back(change);
}

void AddChangesInBlock(const PWSPText& text, const PWRange& range, std::vector<PWTrackedChange>& changes) {
    const PWEmbeddedDualDialogue block(&text, text.GetEmbedRefAt(range.start));
    int columnStart = 0;
    for (const PWStyledText* column : {block.GetLeftText(), block.GetRightText()}) {
        std::vector<PWTrackedChange> own;
        for (PWStyleWalker run(*column, column->GetWholeRange()); run.Current();)
            AddChangeAt(*column, run.GetRunRange().start, own);
        for (const PWTrackedChange& change : own)
            changes.push_back({range, {columnStart + change.range.start, columnStart + change.range.end}, change.marks});
        columnStart += column->GetLength();
    }
}

/// The column that holds an inner range, and the range there.
std::pair<DualColumn, PWRange> Locate(const PWEmbeddedDualDialogue& block, const PWRange& inner) {
    const int leftLength = block.GetLeftText()->GetLength();
    if (inner.start < leftLength)
        return {DualColumn::Left, inner};
    return {DualColumn::Right, {inner.start - leftLength, inner.end - leftLength}};
}

} // namespace

std::vector<PWTrackedChange> PWTrackedChange::FindAll(const PWSPText& text, const PWRange& range) {
    std::vector<PWTrackedChange> changes;
    const PWRange searched = text.GetRangeOffsets(range);
    for (PWStyleWalker run(text, searched); !searched.IsEmpty() && run.Current();) {
        const PWRange whole = run.GetStyleRunRange();
        const bool isBlock = PWEmbeddedRef(run.GetStyleRef()).GetKind() == EmbedKind::DualDialogue;
        if (isBlock && !text.IsWholeTrackedDualDialogue(whole))
            AddChangesInBlock(text, whole, changes);
        else if (isBlock || PWTrackedMarks::Of(run.GetStyle()).IsMarked())
            AddChangeAt(text, whole.start, changes);
    }
    return changes;
}

std::string PWTrackedChange::GetText(const PWSPText& text) const {
    std::string words = text.GetText(range, kAsDisplayed);
    PWRange rest = range;
    if (const PWEmbeddedRef object = text.FindEmbeddedRefInRange(WalkDirection::Forward, rest, EmbedKind::DualDialogue);
        object.IsValid() && PWStringUtils::Trimmed(words).empty()) {
        const PWEmbeddedDualDialogue block(&text, object);
        const auto [column, own] = Locate(block, IsInsideBlock() ? inner : block.GetLeftText()->GetWholeRange());
        words = block.GetText(column)->GetText(own, kAsDisplayed);
    }
    PWStringUtils::TrimLeft(words);
    return words;
}

PWRect PWTrackedChange::GetBounds(const PWSPText& text) const {
    const PWRect outer = text.GetRangeBounds(range);
    if (!IsInsideBlock())
        return outer;
    const PWEmbeddedDualDialogue block(&text, text.GetEmbedRefAt(range.start));
    const auto [column, own] = Locate(block, inner);
    const PWRect bounds = block.GetRangeBounds(column, own);
    const auto zoomed = [&](int points) { return points * GetViewScale(text) / kFullZoom; };
    return PWRect::FromSize(outer.x + zoomed(bounds.x), outer.y + zoomed(bounds.y), zoomed(bounds.width),
                            zoomed(bounds.height));
}
