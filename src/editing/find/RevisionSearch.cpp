#include "editing/find/RevisionSearch.h"

#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWStyleWalker.h"

#include <ranges>

namespace {

bool IsOfRevision(int markedId, int wantedId) {
    return wantedId == kAnyRevision ? markedId != 0 : markedId == wantedId;
}

template <typename Marks>
PWRange FindFirstMark(Marks&& marks, int revisionId) {
    for (const PWDeletionRun& mark : marks) {
        if (IsOfRevision(mark.id, revisionId))
            return {mark.position, mark.position};
    }
    return kNoRange;
}

std::span<const PWDeletionRun> GetMarksIn(const PWSPText& text, const PWRange& range) {
    const PWDeletionMgr* deletions = text.GetDeletionMgr();
    return deletions && !range.IsEmpty() ? deletions->GetRunsIn(range, false) : std::span<const PWDeletionRun>();
}

} // namespace

PWRange FindRevisedRunFrom(const PWStyledText& text, int position, int revisionId) {
    if (position >= text.GetLength())
        return kNoRange;
    for (PWStyleWalker run(text, PWRange(position, text.GetLength())); run.Current();) {
        if (IsOfRevision(run.GetStyleKind(), revisionId))
            return run.GetClippedRange();
    }
    return kNoRange;
}

PWRange FindRevisedRunBefore(const PWStyledText& text, int position, int revisionId) {
    if (position <= 0)
        return kNoRange;
    for (PWStyleWalker run(text, PWRange(0, position)); run.Previous();) {
        if (IsOfRevision(run.GetStyleKind(), revisionId))
            return {run.GetStyleRunStart(), std::min(run.GetRunEnd(), text.GetLength())};
    }
    return kNoRange;
}

PWRange FindNextRevisedRun(const PWStyledText& text, int position, int& revisionId) {
    const PWRange run = FindRevisedRunFrom(text, position, kAnyRevision);
    if (!run.IsEmpty())
        revisionId = text.GetFontDesc(run).GetCustomStyle();
    return run;
}

PWRange FindDeletionMarkFrom(const PWSPText& text, int position, int revisionId) {
    return FindFirstMark(GetMarksIn(text, {position, text.GetLength()}), revisionId);
}

PWRange FindDeletionMarkBefore(const PWSPText& text, int position, int revisionId) {
    return FindFirstMark(GetMarksIn(text, {1, position - 1}) | std::views::reverse, revisionId);
}

PWRange FindNextRevisionRange(const PWSPText& text, int position, int revisionId) {
    const PWRange run = FindRevisedRunFrom(text, position, revisionId);
    const PWRange mark = FindDeletionMarkFrom(text, position, revisionId);
    PWRange found = mark.start <= run.start ? mark : run;
    while (!found.IsNull()) {
        const PWRange next = FindRevisedRunFrom(text, found.end, revisionId);
        if (next.IsNull() || next.start > found.end)
            break;
        found.end = next.end;
    }
    return found;
}

PWRange FindPreviousRevisionRange(const PWSPText& text, int position, int revisionId) {
    const PWRange run = FindRevisedRunBefore(text, position, revisionId);
    const PWRange mark = FindDeletionMarkBefore(text, position, revisionId);
    PWRange found = mark.end >= run.end ? mark : run;
    while (!found.IsNull()) {
        const PWRange previous = FindRevisedRunBefore(text, found.start, revisionId);
        if (previous.IsNull() || previous.end < found.start)
            break;
        found.start = previous.start;
    }
    return found;
}
