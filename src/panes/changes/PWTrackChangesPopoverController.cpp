#include "panes/changes/PWTrackChangesPopoverController.h"

#include "core/messaging/PWNotificationNames.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/text/PWSPText.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"

#include <algorithm>

void PWTrackChangesPopoverController::SetAnchor(const PWRange& range) {
    const bool staysAtBlock =
        mCurrent.IsInsideBlock() && mCurrent.range.start <= range.start && range.end <= mCurrent.range.end;
    if (!staysAtBlock)
        mCurrent = {.range = range};
}

bool PWTrackChangesPopoverController::ShowAt(const PWSPText& text, const PWPoint& point) {
    // The nearest offset may lie on either side of the character under the pointer.
    const int offset = text.OffsetAtPoint(point);
    for (const PWTrackedChange& change : PWTrackedChange::FindAll(text, {std::max(offset - 1, 0), offset + 1})) {
        if (change.GetBounds(text).Contains(point))
            return ShowChangeAt(text, change, true);
    }
    Hide();
    return false;
}

bool PWTrackChangesPopoverController::ShowAgain(const PWSPText& text) {
    return IsShown() && ShowChangeAt(text, mCurrent, false);
}

bool PWTrackChangesPopoverController::ShowChangeAt(const PWSPText& text, const PWTrackedChange& change, bool delayed) {
    PWChangeRecord record{.change = change, .text = change.GetText(text), .rect = change.GetBounds(text)};
    if (const PWChangeTracker* tracker = text.GetChangeTracker())
        record.writer = tracker->GetWriterManager().GetWriter(static_cast<WriterNumber>(change.GetWriterNumber()));
    if (!Present(record, delayed))
        return false;
    mCurrent = record.change;
    return true;
}

std::optional<PWTrackedChange> PWTrackChangesPopoverController::FindNextChange(const PWSPText& text) const {
    const std::vector<PWTrackedChange> changes = PWTrackedChange::FindAll(text, text.GetWholeRange());
    if (changes.empty())
        return std::nullopt;
    const auto next = std::ranges::find_if(changes, [this](const PWTrackedChange& change) {
        return mCurrent.IsInsideBlock() && change.range == mCurrent.range ? change.inner.end > mCurrent.inner.end
                                                                          : change.range.end > mCurrent.range.end;
    });
    return next != changes.end() ? *next : changes.front();
}

std::optional<PWTrackedChange> PWTrackChangesPopoverController::FindPreviousChange(const PWSPText& text) const {
    const std::vector<PWTrackedChange> changes = PWTrackedChange::FindAll(text, text.GetWholeRange());
    if (changes.empty())
        return std::nullopt;
    const auto previous = std::find_if(changes.rbegin(), changes.rend(), [this](const PWTrackedChange& change) {
        return mCurrent.IsInsideBlock() && change.range == mCurrent.range ? change.inner.start < mCurrent.inner.start
                                                                          : change.range.start < mCurrent.range.start;
    });
    return previous != changes.rend() ? *previous : changes.back();
}

void PWTrackChangesPopoverController::GoToChange(PWSPText& text, WalkDirection direction) {
    // Folding a block moves every offset behind it, so that has to happen before the search.
    if (text.EndEditDualDialogue() != PWSPText::kNotFound || mCurrent.range.IsNull())
        mCurrent = {.range = text.GetSelectionOffsets()};
    const bool forward = direction == WalkDirection::Forward;
    const std::optional<PWTrackedChange> change = forward ? FindNextChange(text) : FindPreviousChange(text);
    if (!change)
        return;

    const int edge = forward ? change->range.start : change->range.end;
    text.SetSelection(change->IsInsideBlock() ? PWRange(edge, edge) : change->range);
    text.Post(notifications::kSelectionChanged);
    text.Post(notifications::kScrollPositionChanged);
    text.ScrollRangeIntoView(RevealMode::WithMargin, change->range);
    ShowChangeAt(text, *change, false);
}

void PWTrackChangesPopoverController::HideIfSelectionOutside(const PWRange& selection) {
    if (selection.start < mCurrent.range.start || mCurrent.range.end < selection.end)
        Hide();
}

void PWTrackChangesPopoverController::AcceptChange(PWSPText& text) {
    PWAnalytics::TrackEvent("TCAccept", {});
    text.AcceptTrackedChange(mCurrent.range, mCurrent.inner);
    CollapseInnerChange();
}

void PWTrackChangesPopoverController::RejectChange(PWSPText& text) {
    PWAnalytics::TrackEvent("TCReject", {});
    text.RejectTrackedChange(mCurrent.range, mCurrent.inner);
    CollapseInnerChange();
}

void PWTrackChangesPopoverController::CollapseInnerChange() {
    if (mCurrent.IsInsideBlock())
        mCurrent.inner.end = mCurrent.inner.start;
}

bool PWTrackChangesPopoverController::IsOutsideHoverCorridor(const PWPoint& point, const PWRect& change,
                                                             const PWPoint& attachment) const {
    if (!IsShown())
        return true;
    if (change.Contains(point))
        return false;

    const int right = change.x + change.width;
    const int bottom = change.y + change.height;
    const bool isOnRight = change.x < attachment.x;
    if (point.x < std::min(change.x, attachment.x) || point.x > (isOnRight ? attachment.x : right))
        return true;
    const bool isLevel = isOnRight ? attachment.y >= change.y : attachment.y > change.y;
    if (isLevel && (point.y < change.y || point.y > bottom))
        return true;

    // The corridor widens evenly, upward and downward, from one side of the change to the popover.
    const int edge = isOnRight != isLevel ? change.x : right;
    const double slope =
        attachment.x == edge ? 0 : static_cast<double>(attachment.y - change.y) / (attachment.x - edge);
    const double rise = slope * (point.x - edge);
    return point.y < change.y + rise || point.y > bottom - rise;
}

bool PWTrackChangesPopoverController::ShouldHideOnMouseMove(const PWPoint& point, const PWRect& change,
                                                            const PWRect& placed) const {
    const int x = change.x < placed.GetLeft() ? change.x + change.width : change.x;
    const int y = static_cast<int>(change.y + change.height / 2 - placed.height * 0.5);
    return IsOutsideHoverCorridor(point, change, {x, y});
}
