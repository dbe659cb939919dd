#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/PageStrings.h"

#include <algorithm>

void PWLockedPageMgr::BeginCommand() const {
    mText->EndEditDualDialogue();
}

void PWLockedPageMgr::Repaginate() const {
    if (mText)
        mText->RelayoutRange(PWDocumentRangeSpec());
}

/// The run for a page that starts at the offset, so many pages after a locked one, with the label that it shows now.
PWPageRun PWLockedPageMgr::MakeRunAfter(std::size_t index, int offset, int pagesAfter) const {
    const std::string label = MakeOverflowLabel(index, pagesAfter);
    if (index + 1 == mRuns.size())
        return {offset, GetNextPlainIndex() + pagesAfter - 1, 0, label};
    PWPageRun run(offset, pagesAfter - 1, mRuns[index].lockLevel + 1, label);
    run.revisionIDAtPageCreation = mText->GetRevisionMgr().GetRevisionIdAt(GetRevisionInForce(GetPageAt(offset)));
    return run;
}

void PWLockedPageMgr::LockPages() {
    BeginCommand();
    std::vector<PWPageRun> runs = mRuns;
    for (int page = 0, count = mText->CountPages(); page < count; ++page) {
        const int start = mText->GetPageRangeOfLinked(page).start;
        if (mRuns.empty()) {
            runs.emplace_back(start, page, 0);
            continue;
        }
        const std::size_t holder = FindRunHolding(start);
        if (const int pagesAfter = page - GetPageAt(mRuns[holder].position); pagesAfter > 0)
            runs.push_back(MakeRunAfter(holder, start, pagesAfter));
    }
    SetPageRuns(std::move(runs));
}

void PWLockedPageMgr::RelockPages(const PWTextPosition& position) {
    BeginCommand();
    if (mRuns.empty())
        return;
    const int offset = mText->ResolvePosition(position);
    mRuns.resize(FindRunHolding(offset) + 1);
    Repaginate();

    std::vector<PWPageRun> runs = mRuns;
    const int page = GetPageAt(offset);
    for (int later = page + 1, count = mText->CountPages(); later < count; ++later)
        runs.push_back(MakeRunAfter(mRuns.size() - 1, mText->GetPageRangeOfLinked(later).start, later - page));
    SetPageRuns(std::move(runs));
}

void PWLockedPageMgr::UnlockPages(bool all) {
    BeginCommand();
    const int level = GetMaxLockLevel();
    if (std::erase_if(mRuns, [&](const PWPageRun& run) { return all || level <= 0 || run.lockLevel == level; }) > 0)
        Repaginate();
}

void PWLockedPageMgr::InsertLockedPageAt(const PWTextPosition& position) {
    BeginCommand();
    const int offset = mText->ResolvePosition(position);
    if (mRuns.empty() || IsLockedPageStart(offset))
        return;
    const std::size_t holder = FindRunHolding(offset);
    const int page = GetPageAt(offset);
    const bool splitsPage = mText->GetPageRangeOfLinked(page).start != offset;
    const int pagesAfter =
        holder + 1 == mRuns.size() ? 1 : page - GetPageAt(mRuns[holder].position) + (splitsPage ? 1 : 0);

    std::vector<PWPageRun> runs = mRuns;
    runs.push_back(MakeRunAfter(holder, offset, pagesAfter));
    SetPageRuns(std::move(runs));
}

void PWLockedPageMgr::RemoveLockedPageAt(const PWTextPosition& position) {
    BeginCommand();
    const std::size_t holder = FindRunHolding(mText->ResolvePosition(position));
    if (holder == 0) {
        PWDialogFactory::Message(strings::kNoLockedPageHere.GetString());
        return;
    }
    mRuns.erase(mRuns.begin() + holder);
    Repaginate();
}

void PWLockedPageMgr::AdjustLockedPage(const PWTextPosition& position, const PageChooser& choose) {
    BeginCommand();
    if (mRuns.empty())
        return;
    const int start = mText->GetParagraphRange(mText->ResolvePosition(position)).start;

    // Only the breaks on either side of the paragraph can come to it without passing another.
    const std::size_t first = FindRunHolding(start);
    const std::size_t last = std::min(IsLockedPageStart(start) ? first : first + 1, mRuns.size() - 1);
    std::vector<std::string> labels;
    for (std::size_t index = first; index <= last; ++index)
        labels.push_back(mRuns[index].pageNumber);

    const std::optional<int> choice = choose(labels);
    if (!choice || *choice < 0 || *choice >= std::ssize(labels))
        return;
    if (first + *choice == 0) {
        PWUserLiason::Get().Beep();
        return;
    }
    mRuns[first + *choice].position = start;
    Repaginate();
}

bool PWLockedPageMgr::SetPageNumberAt(const PWTextPosition& position, const std::string& label) {
    BeginCommand();
    if (mRuns.empty())
        return false;
    PWPageRun& run = mRuns[FindRunHolding(mText->ResolvePosition(position))];
    if (label != run.pageNumber && HasLabel(label))
        return false;
    run.pageNumber = label;
    RefreshPageNumbers();
    return true;
}
