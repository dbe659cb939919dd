#include "script/tags/TagRuns.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWStyleWalker.h"
#include "textengine/Types.h"

#include <algorithm>

namespace {

constexpr DualColumn kColumns[] = {DualColumn::Left, DualColumn::Right};

/// Each style run of the range that holds something, with the part of it inside the range.
template <typename Visit>
void ForEachStyleRun(const PWStyledText& text, const PWRange& range, Visit visit) {
    if (range.IsEmpty())
        return;
    for (PWStyleWalker run(text, range); run.Current();)
        if (const PWRange clipped = run.GetClippedRange(); !clipped.IsEmpty())
            visit(run, clipped);
}

bool IsDualDialogue(const textengine::EmbedRef& record) {
    return PWEmbeddedRef(record).GetKind() == EmbedKind::DualDialogue;
}

void AppendColumnRuns(const PWStyledText& owner, const textengine::EmbedRef& record, int blockOffset,
                      std::vector<PWTagRun>& runs) {
    const auto block = LookIntoDualDialogue(owner, record);
    for (const DualColumn column : kColumns) {
        const PWStyledText& text = *block->GetText(column);
        for (PWTagRun run : GetTagRuns(text, text.GetWholeRange())) {
            run.column = {blockOffset, static_cast<int>(column)};
            runs.push_back(run);
        }
    }
}

TagElementId ExchangeElement(PWStyledText& text, const PWTagRun& run) {
    const PWFontDesc before = text.GetFontDesc(run.range);
    text.SetFontSpec(PWFontDesc::TagNumber(run.element), run.range, false);
    return before.HasTagNumber() ? static_cast<TagElementId>(before.GetTagNumber()) : kNoTagElement;
}

} // namespace

bool HoldsWords(const PWStyledText& text, const PWRange& range) {
    const std::u16string characters = text.GetWideText(PWRangeSpec(range));
    return std::ranges::any_of(characters, [](char16_t unit) { return unit != textengine::chars::kParagraphBreak; });
}

std::vector<PWTagRun> GetTagRuns(const PWStyledText& text, const PWRange& range) {
    std::vector<PWTagRun> runs;
    ForEachStyleRun(text, range, [&](const PWStyleWalker& run, const PWRange& clipped) {
        if (!run.GetStyleRef())
            runs.push_back({static_cast<TagElementId>(run.GetStyleClass()), clipped});
        else if (IsDualDialogue(run.GetStyleRef()))
            AppendColumnRuns(text, run.GetStyleRef(), run.GetStyleRunStart(), runs);
    });
    return runs;
}

std::vector<PWTagRun> GetObjectTagRuns(const PWStyledText& text, const PWRange& range) {
    std::vector<PWTagRun> runs;
    ForEachStyleRun(text, range, [&](const PWStyleWalker& run, const PWRange& clipped) {
        if (run.GetStyleRef() && !IsDualDialogue(run.GetStyleRef()))
            runs.push_back({static_cast<TagElementId>(run.GetStyleClass()), clipped});
    });
    return runs;
}

TagElementId WriteTagRun(PWStyledText& text, const PWTagRun& run) {
    if (!run.column)
        return ExchangeElement(text, run);

    TagElementId before = kNoTagElement;
    const auto retag = [&](PWEmbeddedDualDialogue& block) {
        before = ExchangeElement(*block.GetText(static_cast<DualColumn>(run.column->index)), run);
    };
    if (auto* script = dynamic_cast<PWSPText*>(&text)) {
        script->ChangeDualDialogue(run.column->blockOffset, retag);
    } else {
        PWEmbeddedDualDialogue block(nullptr, text.GetEmbedRefAt(run.column->blockOffset));
        retag(block);
        block.StoreInTextEngine();
    }
    return before;
}

void CollectElementIds(const PWStyledText& text, std::set<TagElementId>& ids) {
    const PWRange whole = text.GetWholeRange();
    if (whole.IsEmpty())
        return;
    for (PWStyleWalker run(text, whole); run.Current();) {
        const PWRange clipped = run.GetClippedRange();
        if (clipped.IsEmpty())
            continue;
        if (!run.GetStyleRef()) {
            if (const auto element = static_cast<TagElementId>(run.GetStyleClass());
                element != kNoTagElement && HoldsWords(text, clipped))
                ids.insert(element);
        } else if (IsDualDialogue(run.GetStyleRef())) {
            const auto block = LookIntoDualDialogue(text, run.GetStyleRef());
            for (const DualColumn column : kColumns)
                CollectElementIds(*block->GetText(column), ids);
        }
    }
    text.ForEachEmbeddedRef(WalkDirection::Forward, whole, [&](const PWEmbeddedRef& object, int) {
        if (object.GetKind() == EmbedKind::OmittedScene)
            CollectElementIds(*LookIntoOmittedScene(text, object.GetEngineRecord())->GetText(), ids);
    });
}
