#include "script/undo/PWScriptSideData.h"

#include "script/pagination/PWLockedPageMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kEverything = std::numeric_limits<int>::max();

std::vector<PWDeletionRun> DeletionsOf(const PWSPText& text) {
    const PWDeletionMgr* deletions = text.GetDeletionMgr();
    return deletions ? deletions->GetRuns() : std::vector<PWDeletionRun>();
}

bool IsSameRun(const PWSPParagraphRun& before, const PWSPParagraphRun& now, int shift) {
    return before.SharesDataWith(now) && before.GetRange().start + shift == now.GetRange().start &&
           before.GetRange().end + shift == now.GetRange().end;
}

} // namespace

PWScriptSideData::PWScriptSideData(PWSPText& text, const PWRange& window)
    : mText(&text),
      mLength(text.GetLength()), mWindow{window.start, mLength - window.end}, mCovered{kEverything, kEverything},
      mRuns(text.GetParagraphRuns().CopyRuns(window)), mLockedPages(text.GetLockedPageMgr().GetPageRuns()),
      mDeletions(DeletionsOf(text)), mNotes(text.GetScriptNoteMgr()->GetNotesMap()),
      mNoteRanges(text.GetScriptNoteRunsMgr()->GetRanges()), mNoteOrders(text.GetScriptNoteRunsMgr()->GetOrders()),
      mAlternates(text.GetAltManager().GetTexts()) {}

PWRange PWScriptSideData::GetWindow() const {
    return {mWindow.before, mText->GetLength() - mWindow.behind};
}

void PWScriptSideData::Cover(const PWRange& range) {
    const int length = mText->GetLength();
    // A paragraph more on either side, since an edit can join its own to them.
    const int first = mText->GetParagraphRange(std::clamp(range.start, 0, length)).start;
    const int last = mText->GetParagraphRange(std::clamp(range.end, 0, length)).end;
    const PWRange wanted(mText->GetParagraphRange(std::max(first - 1, 0)).start, mText->GetParagraphRange(last).end);
    mCovered = {std::min(mCovered.before, wanted.start), std::min(mCovered.behind, length - wanted.end)};

    const PWSPParagraphDataMgr& runs = mText->GetParagraphRuns();
    const PWRange window = GetWindow();
    if (wanted.start < window.start) {
        const std::vector<PWSPParagraphRun> added = runs.CopyRuns({wanted.start, window.start - 1});
        mRuns.insert(mRuns.begin(), added.begin(), added.end());
        mWindow.before = wanted.start;
    }
    if (wanted.end > window.end) {
        for (PWSPParagraphRun& run : runs.CopyRuns({window.end + 1, wanted.end})) {
            run.ShiftBy(mLength - length);
            mRuns.push_back(run);
        }
        mWindow.behind = length - wanted.end;
    }
}

void PWScriptSideData::Settle() {
    NarrowToChanges();
    mChanged |= mLockedPages != mText->GetLockedPageMgr().GetPageRuns() || mDeletions != DeletionsOf(*mText) ||
                HaveNotesChanged() || mAlternates != mText->GetAltManager().GetTexts();
}

bool PWScriptSideData::HaveNotesChanged() const {
    return mNotes != mText->GetScriptNoteMgr()->GetNotesMap() ||
           mNoteRanges != mText->GetScriptNoteRunsMgr()->GetRanges() ||
           mNoteOrders != mText->GetScriptNoteRunsMgr()->GetOrders();
}

void PWScriptSideData::NarrowToChanges() {
    const int length = mText->GetLength();
    std::vector<PWSPParagraphRun> now = mText->GetParagraphRuns().CopyRuns(GetWindow());
    Margins changed = mCovered;
    const auto note = [&](const PWSPParagraphRun& run, int textLength) {
        changed = {std::min(changed.before, run.GetRange().start),
                   std::min(changed.behind, textLength - run.GetRange().start)};
        mChanged = true;
    };

    auto [oldBegin, newBegin] = std::ranges::mismatch(
        mRuns, now, [](const auto& before, const auto& after) { return IsSameRun(before, after, 0); });
    auto oldEnd = mRuns.end();
    auto newEnd = now.end();
    for (; oldEnd != oldBegin && newEnd != newBegin && IsSameRun(oldEnd[-1], newEnd[-1], length - mLength); --oldEnd)
        --newEnd;
    std::for_each(oldBegin, oldEnd, [&](const auto& run) { note(run, mLength); });
    std::for_each(newBegin, newEnd, [&](const auto& run) { note(run, length); });

    if (changed.before == kEverything)
        changed = {mWindow.before, mLength - mWindow.before};
    mWindow = {std::max(mWindow.before, changed.before), std::max(mWindow.behind, changed.behind)};
    mCovered = mWindow;
    std::erase_if(mRuns, [&](const PWSPParagraphRun& run) {
        return run.GetRange().start < mWindow.before || run.GetRange().start > mLength - mWindow.behind;
    });
    mRuns.shrink_to_fit();
}

PWScriptSideData PWScriptSideData::CaptureOpposite() const {
    PWScriptSideData opposite(*mText, GetWindow());
    opposite.mCovered = opposite.mWindow;
    opposite.mChanged = mChanged;
    return opposite;
}

void PWScriptSideData::Restore() const {
    mText->GetParagraphRuns().ReplaceRuns(GetWindow(), mRuns);
    if (PWLockedPageMgr& pages = mText->GetLockedPageMgr(); pages.GetPageRuns() != mLockedPages)
        pages.SetPageRuns(mLockedPages);
    if (PWDeletionMgr* deletions = mText->GetDeletionMgr())
        deletions->SetRuns(mDeletions);
    if (HaveNotesChanged())
        RestoreNotes();
    if (PWAltManager& alternates = mText->GetAltManager(); alternates.GetTexts() != mAlternates)
        alternates.SetTexts(mAlternates);
}

void PWScriptSideData::RestoreNotes() const {
    mText->GetScriptNoteMgr()->SetNotesMap(mNotes);
    PWScriptNoteRunsMgr& anchors = *mText->GetScriptNoteRunsMgr();
    anchors.SetRanges(mNoteRanges, mNoteOrders);
    MarkNotesInDualDialogue();
}

void PWScriptSideData::MarkNotesInDualDialogue() const {
    for (const PWScriptNoteRunsMgr::Run& run : mText->GetScriptNoteRunsMgr()->GetRuns())
        run->SetInDualDialogue(run->GetRange().IsEmpty() && mText->IsDualDialogueAt(run->GetRange().start));
}
