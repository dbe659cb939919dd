#include "script/notes/PWScriptNoteRunsMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using Run = PWScriptNoteRunsMgr::Run;
using Runs = PWScriptNoteRunsMgr::Runs;

template <typename Predicate>
Runs SelectInOrder(const std::map<int, PWScriptNoteRunsMgr::Placed>& runs, Predicate isWanted) {
    // Runs of one range and one creation time keep the order in which they came, so that a file's notes are
    // written back as they were read.
    using Key = std::tuple<PWRange, PWDateTime, std::uint64_t>;
    std::vector<std::pair<Key, Run>> selected;
    for (const auto& [id, placed] : runs) {
        if (!isWanted(*placed.run))
            continue;
        const auto note = placed.run->GetNote();
        selected.emplace_back(Key(placed.run->GetRange(), note ? note->GetCreationDate() : kNotADateTime, placed.order),
                              placed.run);
    }
    std::ranges::sort(selected, [](const auto& a, const auto& b) { return a.first < b.first; });
    Runs ordered;
    ordered.reserve(selected.size());
    for (auto& [key, run] : selected)
        ordered.push_back(std::move(run));
    return ordered;
}

} // namespace

PWScriptNoteRunsMgr::PWScriptNoteRunsMgr(PWSPText* text) : mText(text) {
    if (mText) {
        pw::Notifications().AddObserver(this, notifications::kScriptNoteDeleted);
        pw::Notifications().AddObserver(this, notifications::kDidShowScriptNoteDialog);
    }
}

void PWScriptNoteRunsMgr::SetRun(const PWRange& range, int noteId) {
    mRuns[noteId] = {std::make_shared<PWScriptNoteRun>(range, noteId, mText ? mText->GetScriptNoteMgr() : nullptr),
                     mNextOrder++};
}

void PWScriptNoteRunsMgr::RemoveRun(int noteId) {
    mRuns.erase(noteId);
}

// ---- Finding

Run PWScriptNoteRunsMgr::GetRun(int noteId) const {
    const auto found = mRuns.find(noteId);
    return found == mRuns.end() ? nullptr : found->second.run;
}

Runs PWScriptNoteRunsMgr::GetRuns() const {
    return SelectInOrder(mRuns, [](const PWScriptNoteRun&) { return true; });
}

std::shared_ptr<PWScriptNote> PWScriptNoteRunsMgr::GetNoteAt(int index) const {
    return index >= 0 && index < std::ssize(mRuns) ? GetRuns()[index]->GetNote() : nullptr;
}

int PWScriptNoteRunsMgr::GetNeighbourId(int noteId, int step) const {
    Runs runs = GetRuns();
    if (runs.empty())
        return kNoNoteId;
    if (step < 0)
        std::ranges::reverse(runs);
    auto next = std::ranges::find(runs, noteId, &PWScriptNoteRun::GetNoteId);
    if (next == runs.end() || ++next == runs.end())
        next = runs.begin();
    return (*next)->GetNoteId();
}

int PWScriptNoteRunsMgr::GetNextNoteId(const PWScriptNote& note) const {
    return GetNeighbourId(note.GetId(), 1);
}

int PWScriptNoteRunsMgr::GetPreviousNoteId(const PWScriptNote& note) const {
    return GetNeighbourId(note.GetId(), -1);
}

Run PWScriptNoteRunsMgr::FindRunWithRange(const PWRange& range) const {
    const Runs runs = SelectInOrder(mRuns, [&](const PWScriptNoteRun& run) { return run.GetRange() == range; });
    return runs.empty() ? nullptr : runs.front();
}

bool PWScriptNoteRunsMgr::RunMatchesRange(const PWScriptNoteRun& run, const PWRange& range, bool lastParagraphRule,
                                          bool wholly) const {
    const PWRange& anchor = run.GetRange();
    if (range.IsEmpty())
        return anchor.start == range.start;
    if (range.Contains(anchor.start))
        return !wholly || anchor.end <= range.end;
    if (!mText || anchor.end != range.end || anchor.end != mText->GetLength())
        return false;
    if (lastParagraphRule)
        return anchor.start >= range.start && mText->GetParagraphRange(anchor.end) == range;
    return !wholly || anchor.start >= range.start;
}

Runs PWScriptNoteRunsMgr::GetRunsMatching(const PWRange& range, bool lastParagraphRule, bool wholly) const {
    return SelectInOrder(mRuns, [&](const PWScriptNoteRun& run) {
        return mText && RunMatchesRange(run, range, lastParagraphRule, wholly);
    });
}

Runs PWScriptNoteRunsMgr::GetVisibleRuns() const {
    if (!mText || mRuns.empty())
        return {};
    // A marker stands beside its paragraph's first line, wherever in the paragraph the note is.
    const PWRange visible = mText->GetVisibleRange();
    return GetRunsStartingIn(
        {mText->GetParagraphRange(visible.start).start, mText->GetParagraphRange(visible.end).end + 1}, false);
}

void PWScriptNoteRunsMgr::ForEachRun(const PWRangeSpec& range, const std::function<bool(const Run&)>& visitor) const {
    const bool visitsAll = !mText || dynamic_cast<const PWDocumentRangeSpec*>(&range);
    for (const Run& run : visitsAll ? GetRuns() : GetRunsStartingIn(mText->GetRange(range), false)) {
        if (visitor(run))
            return;
    }
}

bool PWScriptNoteRunsMgr::HighlightMarkerAt(const PWPoint& point) {
    const Runs visible = GetVisibleRuns();
    const auto hit = std::ranges::find_if(visible, [&](const Run& run) { return run->HitTest(*mText, point, 0); });
    const Run hovered = hit == visible.end() ? nullptr : *hit;
    if (const Run former = std::exchange(mHovered, hovered); former != hovered) {
        if (former)
            former->SetHighlighted(*mText, false);
        if (hovered)
            hovered->SetHighlighted(*mText, true);
    }
    return hovered != nullptr;
}

// ---- For undo

PWScriptNoteRunsMgr::Ranges PWScriptNoteRunsMgr::GetRanges() const {
    Ranges ranges;
    for (const auto& [id, placed] : mRuns)
        ranges.emplace_hint(ranges.end(), id, placed.run->GetRange());
    return ranges;
}

PWScriptNoteRunsMgr::Ranges PWScriptNoteRunsMgr::GetRangesIn(const PWRange& range) const {
    Ranges ranges;
    for (const Run& run : GetRunsStartingIn(range, true))
        ranges.emplace(run->GetNoteId(), run->GetRange());
    return ranges;
}

void PWScriptNoteRunsMgr::SetRanges(const Ranges& ranges) {
    std::erase_if(mRuns, [&](const auto& entry) { return !ranges.contains(entry.first); });
    for (const auto& [id, range] : ranges) {
        if (const Run run = GetRun(id))
            run->SetRange(range);
        else
            SetRun(range, id);
    }
}

PWScriptNoteRunsMgr::Orders PWScriptNoteRunsMgr::GetOrders() const {
    Orders orders;
    for (const auto& [id, placed] : mRuns)
        orders.emplace_hint(orders.end(), id, placed.order);
    return orders;
}

void PWScriptNoteRunsMgr::SetRanges(const Ranges& ranges, const Orders& orders) {
    SetRanges(ranges);
    // A run made anew above would otherwise follow every run of its range, wherever it stood among them.
    for (auto& [id, placed] : mRuns) {
        if (const auto order = orders.find(id); order != orders.end())
            placed.order = order->second;
    }
}

// ---- Following edits

bool PWScriptNoteRunsMgr::IsFrozen(const PWScriptNoteRun& run) const {
    const int start = run.GetRange().start;
    return std::ranges::any_of(mFrozenRanges,
                               [&](const PWRange& frozen) { return frozen.start <= start && start <= frozen.end; });
}

void PWScriptNoteRunsMgr::AdjustRuns(int position, int delta) {
    for (const auto& [id, placed] : mRuns) {
        if (placed.run->IsPlaced() && !IsFrozen(*placed.run))
            placed.run->AdjustForEdit(position, delta);
    }
}

void PWScriptNoteRunsMgr::Notify(const PWNotification& notification) {
    // The message reaches every open text and carries only the id, which documents may share. The text whose
    // manager erased the note no longer holds it; another text that holds a note of that id keeps its run.
    if (const auto* deleted = notification.GetMessageAs<PWScriptNoteDeletedMessage>()) {
        const auto& notes = mText->GetScriptNoteMgr();
        if (!notes || !notes->GetNote(deleted->GetNoteID()))
            RemoveRun(deleted->GetNoteID());
        return;
    }
    const auto* shown = notification.GetMessageAs<PWDidShowScriptNoteDialogMessage>();
    if (const Run run = shown ? GetRun(shown->GetNoteID()) : nullptr)
        run->SelectInText(*mText);
}
