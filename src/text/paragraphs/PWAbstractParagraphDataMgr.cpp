#include "text/paragraphs/PWAbstractParagraphDataMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/PWTextPosition.h"
#include "text/PWStyledText.h"
#include "text/styled/PWStyledTextDelegate.h"

#include <algorithm>

using Run = PWAbstractParagraphRun;

void PWAbstractParagraphDataMgr::NotifyRunsChanged() {
    if (mNotifies)
        pw::Notifications().PostGenericNotification(notifications::kParagraphRunsChanged, mText);
}

int PWAbstractParagraphDataMgr::Resolve(const PWTextPosition& position) const {
    return position.GetOffset(*mText);
}

int PWAbstractParagraphDataMgr::FindFirstReachingPast(int offset) const {
    return mRuns.FindFirst([&](const Run& run) { return run.ReachesPast(offset); });
}

Run* PWAbstractParagraphDataMgr::FindData(const PWTextPosition& position) const {
    if (!mText || GetRunCount() == 0)
        return nullptr;
    int offset = Resolve(position);
    // The end of the text belongs to the last paragraph, although no range holds it.
    if (offset >= mText->GetLength())
        offset = mText->GetParagraphRange(mText->GetLength()).start;
    Run* run = GetRunByIndex(FindFirstReachingPast(offset));
    return run && run->GetRange().start <= offset ? run : nullptr;
}

std::pair<Run*, bool> PWAbstractParagraphDataMgr::FindOrCreateData(const PWTextPosition& position) {
    if (Run* found = FindData(position); found || !mText)
        return {found, false};
    std::unique_ptr<Run> run = NewRun();
    Run* created = run.get();
    RefitRun(*created, Resolve(position));
    mRuns.Insert(FindFirstReachingPast(created->GetRange().start), std::move(run));
    return {created, true};
}

void PWAbstractParagraphDataMgr::SetRunAt(const PWTextPosition& position, const Run& run) {
    if (Run* target = FindOrCreateData(position).first) {
        const PWGenericRange<int> paragraph = target->GetRange();
        AssignRun(*target, run);
        target->SetRange(paragraph);
    }
}

Run* PWAbstractParagraphDataMgr::GetRunByIndex(int index) const {
    return index >= 0 && index < GetRunCount() ? &mRuns.At(index) : nullptr;
}

int PWAbstractParagraphDataMgr::FindRunIndex(const PWTextPosition& position, bool forward) const {
    if (!mText)
        return -1;
    const int offset = Resolve(position);
    if (!forward)
        return mRuns.FindFirst([&](const Run& run) { return run.GetRange().start > offset; }) - 1;
    const int index = FindFirstReachingPast(offset);
    return index < GetRunCount() ? index : -1;
}

std::vector<Run*> PWAbstractParagraphDataMgr::GetRunsInRange(const PWGenericRange<int>& range) const {
    std::vector<Run*> runs;
    for (int index = FindFirstReachingPast(range.start); index < GetRunCount(); ++index) {
        Run& run = mRuns.At(index);
        if (run.GetRange().start > range.start && run.GetRange().start >= range.end)
            break;
        runs.push_back(&run);
    }
    return runs;
}

void PWAbstractParagraphDataMgr::RemoveEmptyRuns() {
    if (mRuns.RemoveIf(0, GetRunCount(), [](const Run& run) { return run.IsEmpty(); }) > 0)
        NotifyRunsChanged();
}

void PWAbstractParagraphDataMgr::RefitRuns() {
    if (!mText)
        return;
    for (int index = 0; index < GetRunCount(); ++index)
        RefitRun(mRuns.At(index), mRuns.At(index).GetRange().start);
    if (CollapseDuplicateRuns(0, GetRunCount()) > 0)
        NotifyRunsChanged();
}

void PWAbstractParagraphDataMgr::RefitRun(Run& run, int offset) const {
    run.SetRange(mText->GetParagraphRange(std::clamp(offset, 0, mText->GetLength())));
    run.SetChanged(false);
}

void PWAbstractParagraphDataMgr::OnTextChanged(int delta, int offset) {
    if (!mText || GetRunCount() == 0)
        return;
    if (delta > 0)
        ShiftRunsForInsertion(delta, offset);
    else
        FollowDeletion({offset, offset - delta});
}

void PWAbstractParagraphDataMgr::ShiftRunsForInsertion(int count, int offset) {
    const int index = std::min(FindFirstReachingPast(offset), GetRunCount() - 1);
    Run& run = mRuns.At(index);
    // Data follows its paragraph's first character. An empty last paragraph has none, and takes in what arrives.
    const PWGenericRange<int> range = run.GetRange();
    const bool pushed = offset < range.start || (offset == range.start && !range.IsEmpty());
    RefitRun(run, pushed ? range.start + count : range.start);
    run.TextChanged(count, offset);
    mRuns.ShiftFrom(index + 1, count);
}

void PWAbstractParagraphDataMgr::FollowDeletion(const PWGenericRange<int>& deleted) {
    const int first = mRuns.FindFirst([&](const Run& run) { return run.GetRange().end >= deleted.start; });
    int last = mRuns.FindFirst([&](const Run& run) { return run.GetRange().start > deleted.end; });
    int dropped = RemoveRunsInDeletion(first, last, deleted);
    last -= dropped;

    mRuns.ShiftFrom(last, -deleted.GetLength());
    for (int index = first; index < last; ++index) {
        Run& run = mRuns.At(index);
        // A paragraph that starts where the deletion ends lost none of its own text, only the mark before it, and one
        // that ends where the deletion starts lost nothing: their data keep their offsets, although the deletion's
        // start now lies at the paragraph's start or end.
        const bool touched =
            deleted.IsEmpty() || (run.GetRange().start < deleted.end && run.GetRange().end > deleted.start);
        RefitRun(run, Run::MapOffsetAfterDeletion(run.GetRange().start, deleted));
        if (touched)
            run.TextChanged(-deleted.GetLength(), deleted.start);
    }
    mRuns.ReleaseChangedMarks();
    dropped += CollapseDuplicateRuns(first, last);
    if (dropped > 0)
        NotifyRunsChanged();
}

int PWAbstractParagraphDataMgr::RemoveRunsInDeletion(int first, int last, const PWGenericRange<int>& deleted) {
    // A copy, since a hook may replace the text's hooks.
    const std::shared_ptr<PWStyledTextDelegate> delegate = mText->GetDelegate();
    const PWStyledTextDelegate hooks = delegate ? *delegate : PWStyledTextDelegate();
    const int oldLength = mText->GetLength() + deleted.GetLength();

    return mRuns.RemoveIf(first, last, [&](Run& run) {
        if (!(hooks.removesRun ? hooks.removesRun(run, oldLength, deleted) : run.IsInsideRange(oldLength, deleted)))
            return false;
        if (hooks.willRemoveRun)
            hooks.willRemoveRun(run, oldLength, deleted);
        else
            run.WillBeRemoved();
        return true;
    });
}

int PWAbstractParagraphDataMgr::CollapseDuplicateRuns(int first, int last) {
    const Run* kept = nullptr;
    return mRuns.RemoveIf(first, last, [&](const Run& run) {
        if (kept && kept->HasSameRange(run))
            return true;
        kept = &run;
        return false;
    });
}
