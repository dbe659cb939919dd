#include "views/text/PXFieldKeyRepaint.h"

#include "core/ranges/PWTextPosition.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/qt/PXConversions.h"
#include "text/PWStyledText.h"
#include "views/text/PXTextWindow.h"

#include <algorithm>

namespace {
/// How far, in pixels, accents, a mark's wave and the caret reach beyond a line.
constexpr int kOverhang = 6;

/// Whether the line stands after the key as it stood before it, and so draws the same pixels: the same characters
/// in the same formats at the same place, where the text before it grew or shrank by `delta`, or did not.
bool IsSameLine(const PWShownLine& before, const PWShownLine& after, int delta) {
    const int shift = after.begin - before.begin;
    return (shift == 0 || shift == delta) && after.end - before.end == shift && before.area == after.area &&
           before.top == after.top && before.bottom == after.bottom && before.viewTop == after.viewTop &&
           before.viewBottom == after.viewBottom && before.viewLeft == after.viewLeft &&
           before.viewRight == after.viewRight && before.characters == after.characters && before.shape == after.shape;
}

bool HasSameLine(const std::vector<PWShownLine>& lines, const PWShownLine& line, int delta, bool lineIsBefore) {
    return std::ranges::any_of(lines, [&](const PWShownLine& other) {
        return lineIsBefore ? IsSameLine(line, other, delta) : IsSameLine(other, line, delta);
    });
}
} // namespace

PWScopedHandler PXFieldKeyRepaint::BeginKey() {
    mBefore = Snapshot();
    return PWScopedHandler([this] { EndKey(); });
}

void PXFieldKeyRepaint::Invalidate(const QRect& rect) {
    const QRect area = rect.isEmpty() ? mWindow.viewport()->rect() : rect;
    if (mBefore)
        mRequested += area;
    else
        mWindow.viewport()->update(area);
}

std::optional<PXFieldKeyRepaint::Before> PXFieldKeyRepaint::Snapshot() const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!text || !mWindow.HoldsText() || text->GetLength() == 0 || !text->GetSelectionOffsets().IsEmpty() ||
        text->DrawsAcrossLines() || !mWindow.ShowsOnlyTheText())
        return std::nullopt;
    return Before{.shown = text->GetShownLines(),
                  .scroll = text->GetScrollPosition(),
                  .caret = ToQRect(text->GetCaretViewRect(pw::textinterface::range::SELECTION_START))};
}

void PXFieldKeyRepaint::EndKey() {
    const std::optional<Before> before = std::exchange(mBefore, std::nullopt);
    QRegion region = std::exchange(mRequested, {});
    if (before) {
        if (const std::optional<QRegion> changed = FindChangedRows(*before))
            region &= *changed;
    }
    mWindow.viewport()->update(region);
}

std::optional<QRegion> PXFieldKeyRepaint::FindChangedRows(const Before& before) const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!text || !mWindow.HoldsText() || text->GetLength() == 0 || text->GetScrollPosition() != before.scroll ||
        !mWindow.ShowsOnlyTheText())
        return std::nullopt;
    const PWShownLines now = text->GetShownLines();
    const int delta = now.length - before.shown.length;
    QRegion changed;
    // The lines before the key that a line after it painted over from where the two first differ.
    std::vector<bool> overdrawn(before.shown.lines.size(), false);
    for (const PWShownLine& line : now.lines) {
        if (HasSameLine(before.shown.lines, line, delta, false))
            continue;
        const auto was = std::ranges::find_if(before.shown.lines, [&](const PWShownLine& other) {
            return other.viewTop == line.viewTop && other.viewBottom == line.viewBottom;
        });
        if (was == before.shown.lines.end()) {
            changed += Band(line);
            continue;
        }
        overdrawn[static_cast<std::size_t>(was - before.shown.lines.begin())] = true;
        changed += Band(line, ChangedFrom(*was, line));
    }
    // A line that the key took away leaves its rows to be painted over.
    for (std::size_t index = 0; index < before.shown.lines.size(); ++index) {
        const PWShownLine& line = before.shown.lines[index];
        if (!overdrawn[index] && !HasSameLine(now.lines, line, delta, true))
            changed += Band(line);
    }
    const QRect caret = ToQRect(text->GetCaretViewRect(pw::textinterface::range::SELECTION_START));
    for (const QRect& place : {before.caret, caret})
        changed += place.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang);
    return changed;
}

int PXFieldKeyRepaint::ChangedFrom(const PWShownLine& before, const PWShownLine& after) const {
    const int same = PWCountSameLeadingCharacters(before, after);
    if (same == 0)
        return after.viewLeft - kOverhang;
    // From the middle of the blank that ends what stayed, which no ink of the words on either side reaches.
    const PWStyledText& text = *mWindow.GetStyledText();
    const PWRect blank = text.GetCaretViewRect(PWTextPosition(after.begin + same - 1));
    const PWRect word = text.GetCaretViewRect(PWTextPosition(after.begin + same));
    const auto onLine = [&](const PWRect& place) { return place.y >= after.viewTop && place.y < after.viewBottom; };
    if (!onLine(blank) || !onLine(word) || word.x < blank.x)
        return after.viewLeft - kOverhang;
    return std::min((blank.x + word.x + 1) / 2, after.viewRight);
}

QRect PXFieldKeyRepaint::Band(const PWShownLine& line, std::optional<int> from) const {
    const int left = std::max(from.value_or(0), 0);
    return {left, line.viewTop - kOverhang, mWindow.viewport()->width() - left,
            line.viewBottom - line.viewTop + 2 * kOverhang};
}
