#include "script/PWScript.h"

#include "script/text/PWSPText.h"
#include "text/styled/PWStyleRunDiver.h"

namespace {

constexpr PWScript::TagNumber kNoTag = 0;

PWScript::TagNumber TagOf(const PWStyleWalker& run) {
    return static_cast<PWScript::TagNumber>(run.GetStyleClass());
}

/// Visits the tagged runs that have characters in the range.
template <typename Visitor>
void ForEachTaggedRun(const PWStyledText& text, const PWRangeSpec& range, Visitor visitor) {
    const PWRange offsets = text.GetRangeOffsets(range);
    if (offsets.IsEmpty())
        return;
    for (PWStyleWalker run(text, offsets); run.Current();) {
        if (TagOf(run) != kNoTag && !run.GetClippedRange().IsEmpty())
            visitor(run);
    }
}

bool StepToExactRun(PWStyleWalker& run, const PWRange& range) {
    return !range.IsEmpty() && run.Current() && run.GetStyleRunRange() == range;
}

} // namespace

std::set<PWScript::TagNumber> PWScript::CollectTagUsage(const PWRangeSpec& range) const {
    std::set<TagNumber> tags;
    for (const auto& [tag, offset] : CollectTagPositions(range))
        tags.insert(tag);
    return tags;
}

std::map<PWScript::TagNumber, int> PWScript::CollectTagPositions(const PWRangeSpec& range) const {
    std::map<TagNumber, int> positions;
    const PWRange offsets = mText->GetRangeOffsets(range);
    if (offsets.IsEmpty())
        return positions;
    PWStyleRunDiver::DiveRange(mText.get(), offsets, [&](PWStyleRun& run, PWStyledText&, int offset) {
        if (TagOf(run) != kNoTag)
            positions.try_emplace(TagOf(run), offset);
        return PWDiverStatus::Continue;
    });
    return positions;
}

std::vector<PWScript::TaggedRun> PWScript::CollectTagRuns(const PWRangeSpec& range) const {
    std::vector<TaggedRun> runs;
    ForEachTaggedRun(*mText, range, [&](const PWStyleWalker& run) { runs.push_back({TagOf(run), run.GetStyleRunRange()}); });
    return runs;
}

int PWScript::CountTaggedRuns(const PWRangeSpec& range) const {
    return static_cast<int>(CollectTagRuns(range).size());
}

PWScript::TagNumber PWScript::GetTagOfExactRange(const PWRangeSpec& range) const {
    PWStyleWalker run(*mText, range);
    return StepToExactRun(run, mText->GetRangeOffsets(range)) ? TagOf(run) : kNoTag;
}

void PWScript::SetTagOfExactRange(const PWRangeSpec& range, TagNumber tag) {
    if (PWStyleWalker run(*mText, range); StepToExactRun(run, mText->GetRangeOffsets(range)))
        SetRunTag(run, tag);
}

void PWScript::RemoveTagsFromRange(const PWRangeSpec& range, const std::set<TagNumber>& tags) {
    ForEachTaggedRun(*mText, range, [&](PWStyleWalker& run) {
        if (tags.contains(TagOf(run)))
            SetRunTag(run, kNoTag);
    });
}

void PWScript::SetRunTag(PWStyleWalker& run, TagNumber tag) {
    PrepareUndo(PrepareKind::RunTag, TaggedRun{TagOf(run), run.GetClippedRange()});
    run.SetStyleClass(tag);
}
