#include "views/text/PXKeystrokeRepaint.h"

#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"
#include "views/text/PXTextWindow.h"

#include <algorithm>
#include <cmath>

namespace {
/// How far, in pixels, accents and the typewriter's frame reach beyond a line.
constexpr int kOverhang = 6;
/// How far, in the text's units, any ink of a line may reach beyond it: the band that a moved line keeps leaves
/// this much out at each edge, where the neighbours' ink may have changed.
constexpr int kInkReach = 16;
/// How far beyond the view's top and bottom, in the text's units, the lines are compared as well: a band that an
/// edit moved or left as it was that runs this far past an edge has no neighbour whose ink may reach into the view.
constexpr int kBeyondView = 2 * kInkReach;

/// Where the lines beyond the offset begin and stand, counted as they will be once the text has changed by delta.
std::vector<std::pair<int, int>> PlacesBeyond(const PWShownLines& shown, int from, int delta) {
    std::vector<std::pair<int, int>> places;
    for (const PWShownLine& line : shown.lines) {
        if (line.begin > from)
            places.emplace_back(line.begin + delta, line.viewTop);
    }
    return places;
}

/// The text that the lines show, from the first one's start to the last one's end.
PWRange RangeOf(const PWShownLines& shown) {
    return shown.lines.empty() ? PWRange(0, 0) : PWRange(shown.lines.front().begin, shown.lines.back().end);
}

bool IsWholeDevicePixels(int pixels, double ratio) {
    const double device = pixels * ratio;
    return std::abs(device - std::round(device)) < 1e-6;
}
} // namespace

PXKeystrokeRepaint::PXKeystrokeRepaint(PXTextWindow& window)
    : mWindow(window), mPause([this] {
          mPauseDue.reset();
          mWindow.Invalidate();
          return true;
      }) {}

PWScopedHandler PXKeystrokeRepaint::BeginKey(bool types) {
    mTypes = types;
    mPlace = FindPlace();
    mLines = mPlace ? FindLines() : std::nullopt;
    return PWScopedHandler([this] { EndKey(); });
}

void PXKeystrokeRepaint::Invalidate(const QRect& rect) {
    if (mPlace)
        mRequested += rect;
    else
        mWindow.viewport()->update(rect);
}

void PXKeystrokeRepaint::EndKey() {
    const std::optional<Place> before = std::exchange(mPlace, std::nullopt);
    const std::optional<Lines> lines = std::exchange(mLines, std::nullopt);
    QRegion region = std::exchange(mRequested, {});
    const std::optional<Place> after = FindPlace();
    const std::optional<PWShownLines> now = lines && after && mWindow.HoldsText()
                                                ? std::optional(mWindow.GetStyledText()->GetShownLines(kBeyondView))
                                                : std::nullopt;
    const std::optional<PWSheetGround> ground =
        now && lines->ground ? mWindow.GetStyledText()->GetSheetGround(RangeOf(*now)) : std::nullopt;
    // A key can move the lines below and leave its paragraph as it was, as Delete does that joins an empty one.
    const auto stayed = [&] {
        return !now || PlacesBeyond(lines->shown, lines->paragraphEnd, now->length - lines->shown.length) ==
                           PlacesBeyond(*now, lines->paragraphEnd + now->length - lines->shown.length, 0);
    };
    if (before && before == after && !region.subtracted(before->band).isEmpty() && stayed()) {
        region &= before->band;
        mPauseDue = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(&mPause, kPause);
    } else if (now && mTypes && mWindow.GetStyledText()->GetLength() > lines->shown.length) {
        // Only a key that lengthened the text may keep the pixels of lines that it moved or left where they were.
        const std::optional<PWMovedLines> moved = FindMovedLines(*lines, *now);
        std::optional<PWMovedLines> still = before ? FindStillLines(*lines, *now, before->start) : std::nullopt;
        if (!still && before)
            still = FindPageTop(*lines, *now, before->start);
        if (moved || still) {
            const bool above = still && KeepsAbove(*lines, *now, ground, *still);
            region = KeepLines(moved, still, above, *lines, *now, now->length - lines->shown.length, region);
        }
    }
    if (now)
        region = WithinSheets(region, lines->ground, ground);
    mWindow.viewport()->update(region);
}

std::optional<PXKeystrokeRepaint::Place> PXKeystrokeRepaint::FindPlace() const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!mWindow.HoldsText() || !text->GetSelectionOffsets().IsEmpty())
        return std::nullopt;
    const PWRange paragraph = text->ResolveRange(pw::textinterface::range::PARAGRAPH_TEXT);
    const int top = text->GetLineRectAt(paragraph.start).y - kOverhang;
    const int bottom = text->GetLineRectAt(paragraph.end).GetBottom() + kOverhang;
    return Place{paragraph.start, QRect(0, top, mWindow.viewport()->width(), bottom - top),
                 text->GetScrollPosition().x};
}

std::optional<PXKeystrokeRepaint::Lines> PXKeystrokeRepaint::FindLines() const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!mWindow.HoldsText() || text->DrawsAcrossLines() || !mWindow.ShowsOnlyTheText())
        return std::nullopt;
    PWShownLines shown = text->GetShownLines(kBeyondView);
    std::optional<PWSheetGround> ground = text->GetSheetGround(RangeOf(shown));
    // Only a key that types can keep what lies above the lines.
    std::optional<PWPageDressing> dressing =
        ground && mTypes ? mWindow.GetStyledText()->GetPageDressing(*ground) : std::nullopt;
    return Lines{.shown = std::move(shown),
                 .paragraphEnd = text->ResolveRange(pw::textinterface::range::PARAGRAPH_TEXT).end,
                 .scroll = text->GetScrollPosition(),
                 .ground = std::move(ground),
                 .dressing = std::move(dressing),
                 .caretTop = FindCaretTop()};
}

std::optional<int> PXKeystrokeRepaint::FindCaretTop() const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!text->GetSelectionOffsets().IsEmpty())
        return std::nullopt;
    return text->GetCaretViewRect(pw::textinterface::range::SELECTION_START).y;
}

std::optional<PWMovedLines> PXKeystrokeRepaint::FindMovedLines(const Lines& before, const PWShownLines& now) const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!mWindow.HoldsText() || text->DrawsAcrossLines() || !mWindow.ShowsOnlyTheText() ||
        text->GetScrollPosition() != before.scroll)
        return std::nullopt;
    std::optional<PWMovedLines> moved =
        PWFindMovedLines(before.shown, now, before.paragraphEnd, text->GetSelectionOffsets().start);
    if (moved && !IsWholeDevicePixels(moved->distance, mWindow.viewport()->devicePixelRatioF()))
        return std::nullopt;
    return moved;
}

std::optional<PWMovedLines> PXKeystrokeRepaint::FindStillLines(const Lines& before, const PWShownLines& now,
                                                               int paragraphStart) const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!mWindow.HoldsText() || text->DrawsAcrossLines() || !mWindow.ShowsOnlyTheText() ||
        text->GetScrollPosition() != before.scroll)
        return std::nullopt;
    return PWFindStillLines(before.shown, now, paragraphStart);
}

std::optional<PWMovedLines> PXKeystrokeRepaint::FindPageTop(const Lines& before, const PWShownLines& now,
                                                            int paragraphStart) const {
    const PWStyledText* text = mWindow.GetStyledText();
    if (!before.dressing || !mWindow.HoldsText() || text->DrawsAcrossLines() || !mWindow.ShowsOnlyTheText() ||
        text->GetScrollPosition() != before.scroll || before.shown.scale != now.scale ||
        std::ranges::none_of(before.dressing->pages,
                             [&](const PWPageDressing::Page& page) { return page.top.offset == paragraphStart; }))
        return std::nullopt;
    // The paragraph's first line begins the page, on the same page after the key and at the same place.
    const auto first = std::ranges::lower_bound(before.shown.lines, paragraphStart, {}, &PWShownLine::begin);
    const auto firstNow = std::ranges::lower_bound(now.lines, paragraphStart, {}, &PWShownLine::begin);
    if (first == before.shown.lines.end() || first->begin != paragraphStart || firstNow == now.lines.end() ||
        firstNow->begin != paragraphStart || firstNow->area != first->area || firstNow->top != first->top ||
        firstNow->viewTop != first->viewTop)
        return std::nullopt;
    if (first != before.shown.lines.begin() && std::prev(first)->area == first->area)
        return std::nullopt;
    // No line from the paragraph on reaches above its top, before the key or after it.
    const auto below = [&](const PWShownLine& line) { return line.viewTop >= first->viewTop; };
    if (!std::all_of(first, before.shown.lines.end(), below) || !std::all_of(firstNow, now.lines.end(), below))
        return std::nullopt;
    return PWMovedLines{.top = first->viewTop,
                        .bottom = first->viewTop,
                        .distance = 0,
                        .area = first->area,
                        .begin = paragraphStart,
                        .end = paragraphStart};
}

QRect PXKeystrokeRepaint::MovedColumns(const PWMovedLines& moved, const QRect& rows, const PWShownLines& before,
                                       int delta) const {
    // Lines that move up land where the lines before them stood, whose ink beside them is not known here.
    if (!moved.area || moved.distance < 0)
        return rows;
    // The lines land where others stood below them, whose ink beside the moved lines' columns must go as well.
    int end = moved.end;
    for (const PWShownLine& line : before.lines) {
        if (line.viewBottom > moved.bottom && line.viewTop < rows.bottom() + 1 && line.begin + delta >= moved.end)
            end = std::max(end, line.end + delta);
    }
    const std::optional<PWRect> ink = mWindow.GetStyledText()->GetInkBounds(PWRange(moved.begin, end), *moved.area);
    if (!ink)
        return rows;
    // A little to either side, for what is drawn at the edges with antialiasing.
    const QRect bounds = QRect(ink->x, ink->y, ink->width, ink->height).adjusted(-kOverhang, 0, kOverhang, 0);
    if (rows.top() < bounds.top() || rows.bottom() > bounds.bottom())
        return rows;
    return QRect(QPoint(std::max(rows.left(), bounds.left()), rows.top()),
                 QPoint(std::min(rows.right(), bounds.right()), rows.bottom()));
}

bool PXKeystrokeRepaint::KeepsAbove(const Lines& before, const PWShownLines& now,
                                    const std::optional<PWSheetGround>& after, const PWMovedLines& still) const {
    if (!before.ground || !before.dressing || !after || !after->SameGround(*before.ground) ||
        !PWSameLinesBefore(before.shown, now, still.begin))
        return false;
    const std::optional<PWPageDressing> dressing = mWindow.GetStyledText()->GetPageDressing(*after);
    if (!dressing || dressing->changeCount != before.dressing->changeCount ||
        dressing->pages.size() != before.dressing->pages.size() || after->pages.size() != dressing->pages.size())
        return false;
    // The sheets are where they were, so the pages above the still lines' top are the same pages: each of them must
    // draw the same at both ends, and the page of the still lines the same at its top.
    for (std::size_t index = 0; index < after->pages.size(); ++index) {
        const PWRect& sheet = after->pages[index].sheet;
        const PWPageDressing::Page& was = before.dressing->pages[index];
        const PWPageDressing::Page& is = dressing->pages[index];
        if (sheet.y >= still.top)
            break;
        const bool bottom = sheet.GetBottom() < still.top;
        if (was.number != is.number || was.top != is.top || is.top.outdated ||
            (bottom && (was.bottom != is.bottom || is.bottom.outdated)))
            return false;
    }
    return true;
}

QRegion PXKeystrokeRepaint::WithinSheets(const QRegion& region, const std::optional<PWSheetGround>& before,
                                         const std::optional<PWSheetGround>& after) const {
    if (!before || !after || !after->SameGround(*before))
        return region;
    // What was drawn beyond the sheets before the key goes as well as what is drawn there now, with a little to
    // either side for what is drawn at the edges with antialiasing.
    const int left = std::min(before->left, after->left) - kOverhang;
    const int right = std::max(before->right, after->right) + kOverhang;
    return region & QRect(left, 0, right - left, mWindow.viewport()->height());
}

QRegion PXKeystrokeRepaint::KeepLines(const std::optional<PWMovedLines>& moved,
                                      const std::optional<PWMovedLines>& still, bool above, const Lines& lines,
                                      const PWShownLines& now, int delta, const QRegion& requested) {
    const PWShownLines& before = lines.shown;
    const double scale = before.scale;
    QWidget& view = *mWindow.viewport();
    const QRect shown = view.rect();
    // Only a key that has all of the view painted again can keep what it shows: the rest is the text's own.
    if (!QRegion(shown).subtracted(requested).isEmpty())
        return requested;
    const int margin = static_cast<int>(std::ceil(kInkReach * scale)) + 1;
    // What a band keeps of its pixels leaves out a strip at each edge where a neighbour's ink may reach; an edge that
    // lies beyond the view's by the strip or more has no neighbour in view, and the band keeps its pixels up to the
    // view's edge there.
    // A band no taller than the two strips keeps nothing; Qt would take the strips' overlap for a rectangle.
    const auto inner = [&](const QRect& band, int bottomStrip) {
        return band.height() > margin + bottomStrip ? band.adjusted(0, margin, 0, -bottomStrip) & shown : QRect();
    };
    QRegion painted = requested;
    if (moved) {
        const QRect band(0, moved->top, shown.width(), moved->bottom - moved->top);
        const QRect source = band & shown;
        const QRect target = source.translated(0, moved->distance) & shown;
        // Only the pixels that were in view can be moved.
        const QRect kept = inner(band.translated(0, moved->distance), margin) & target;
        if (!kept.isEmpty()) {
            // Only the pixels kept need moving: the strips at the band's edges are painted again.
            const QRect rows = kept.united(kept.translated(0, -moved->distance));
            view.scroll(0, moved->distance, MovedColumns(*moved, rows, before, delta));
            painted -= kept;
        }
    }
    // The lines above the paragraph that the key left where they were keep their pixels as they are, and with them,
    // when nothing there changed either, all that lies above them.
    if (still) {
        const int top = above ? std::min(still->top, shown.top() - margin) : still->top;
        // Below them lie the caret's paragraph and the lines that it opens. When the lines whose ink may reach up
        // into the still ones are the same lines where they were, as those that an Enter leaves above itself are,
        // and the caret stood and stands below, no pixel of the strip at their bottom changes either.
        const std::optional<int> caretTop = FindCaretTop();
        const bool quietBelow = lines.caretTop && caretTop && std::min(*lines.caretTop, *caretTop) >= still->bottom &&
                                PWSameLinesBeside(before, now, *still, still->bottom - margin, still->bottom + margin);
        painted -= inner(QRect(0, top, shown.width(), still->bottom - top), quietBelow ? 0 : margin);
    }
    return painted;
}
