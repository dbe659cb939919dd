// How a board lays its selected items out: on the grid, in a column or a row, or cascaded. Each arrangement is one
// undo step, and every item moves through SetItemRect, so that the views and a shared session hear of it.

#include "boards/board/PWDisplayBoard.h"

#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kSnapToGridPreference[] = "Snap To Grid";
constexpr char kAnalyticsCategory[] = "BeatBoard";
constexpr char kColumnEdgeMessage[] =
    "Not all beats could be arranged because the column encountered the edge of the beat board.";
constexpr char kRowEdgeMessage[] =
    "Not all beats could be arranged because the row encountered the edge of the beat board.";
/// How far from the view's edges a column's or a row's first item is brought into view.
constexpr int kRevealMargin = 100;
const PWGenericPoint<int> kNoPoint{-1, -1};

bool Inside(const PWGenericRect<int>& rect, const PWGenericRect<int>& bounds) {
    return rect.x >= bounds.x && rect.GetRight() <= bounds.GetRight() && rect.y >= bounds.y &&
           rect.GetBottom() <= bounds.GetBottom();
}

} // namespace

PWGenericPoint<int> PWDisplayBoard::SnapPoint(const PWGenericPoint<int>& point) const {
    return IsSnapToGrid() ? SnapPointToGrid(point) : point;
}

void PWDisplayBoard::ToggleSnapToGrid() {
    SetSnapToGrid(!IsSnapToGrid());
    PWAnalytics::TrackEvent(IsSnapToGrid() ? "SnapToGridOn" : "SnapToGridOff", kAnalyticsCategory);
    PWPreference().Save(kSnapToGridPreference, IsSnapToGrid());
}

void PWDisplayBoard::SetSnapToGrid(bool on) {
    if (PWBoardToken<const bool&> token(*this, board_tokens::kToggleSnapToGrid, on); token.IsAccepted())
        mSnapToGrid = on;
}

namespace {

/// Records the item's rectangle for the open undo step, then moves it with its size kept.
void MoveItemTo(PWDisplayBoard& board, const PWUUID& id, const PWGenericPoint<int>& topLeft) {
    const std::optional<PWGenericRect<int>> bounds = board.GetItemBounds(id);
    if (!bounds)
        return;
    board.PrepareUndo(preparekinds::kItemFrame, PWBoardItemFrame{*bounds, id});
    board.SetItemRect(id, PWGenericRect<int>::FromSize(topLeft.x, topLeft.y, bounds->width, bounds->height), false);
}

/// The frame that every arrangement shares: an undo step of its kind, with the board named in it, and its usage
/// event.
class ArrangementStep {
public:
    ArrangementStep(PWDisplayBoard& board, UndoKind kind, const char* event) : mBoard(board), mStep(board, kind) {
        PWAnalytics::TrackEvent(event, kAnalyticsCategory);
        board.PrepareUndo(preparekinds::kBoardId, board.GetListID());
    }
    ~ArrangementStep() {
        const PWGenericRect<int> bounds = mBoard.GetBounds();
        mBoard.ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(mBoard, bounds); });
    }
    ArrangementStep(const ArrangementStep&) = delete;
    ArrangementStep& operator=(const ArrangementStep&) = delete;

private:
    PWDisplayBoard& mBoard;
    PWUndoRecorder mStep;
};

std::vector<PWUUID> PlacedItems(PWDisplayBoard& board, const std::deque<PWUUID>& selection) {
    std::vector<PWUUID> placed;
    for (const PWUUID& id : selection) {
        if (board.GetListItem(id) && board.GetItemBounds(id))
            placed.push_back(id);
    }
    return placed;
}

/// Stacks the selection from its first item along one axis, half a grid step apart, stopping at the board's edge.
void ArrangeInLine(PWDisplayBoard& board, const PWGenericPoint<int>& point, bool column, UndoKind kind) {
    std::vector<PWUUID> items = PlacedItems(board, board.GetSelectedItems(true));
    if (items.size() < 2)
        return;
    const ArrangementStep step(board, kind, column ? "AlignBeatsAsCol" : "AlignBeatsAsRow");
    std::ranges::stable_sort(items, [&](const PWUUID& a, const PWUUID& b) {
        const PWGenericRect<int> ra = *board.GetItemBounds(a);
        const PWGenericRect<int> rb = *board.GetItemBounds(b);
        return column ? std::pair(ra.y, ra.x) < std::pair(rb.y, rb.x) : std::pair(ra.x, ra.y) < std::pair(rb.x, rb.y);
    });
    if (point != kNoPoint)
        MoveItemTo(board, items.front(), board.SnapPoint(point));

    const PWGenericRect<int> first = *board.GetItemBounds(items.front());
    const PWGenericRect<int> visible = board.GetViewVisibleRect();
    if (!Inside(first, visible)) {
        board.ScrollBy(std::max(first.x - kRevealMargin, 0) - visible.x, std::max(first.y - kRevealMargin, 0) - visible.y,
                       nullptr, true);
    }

    const int gap = board.GetGridSize() / 2;
    std::vector<PWUUID> moved;
    for (std::size_t index = 1; index < items.size(); ++index) {
        const PWGenericRect<int> previous = *board.GetItemBounds(items[index - 1]);
        const PWGenericRect<int> own = *board.GetItemBounds(items[index]);
        const PWGenericPoint<int> next = column ? PWGenericPoint<int>{previous.x, previous.GetBottom() + gap}
                                                : PWGenericPoint<int>{previous.GetRight() + gap, previous.y};
        board.PrepareUndo(preparekinds::kItemFrame, PWBoardItemFrame{own, items[index]});
        if (!Inside(PWGenericRect<int>::FromSize(next.x, next.y, own.width, own.height), board.GetBounds())) {
            PWDialogFactory::Message(column ? kColumnEdgeMessage : kRowEdgeMessage);
            break;
        }
        board.SetItemRect(items[index], PWGenericRect<int>::FromSize(next.x, next.y, own.width, own.height), false);
        moved.push_back(items[index]);
    }
    // The lower items lie behind the ones above them.
    for (auto id = moved.rbegin(); id != moved.rend(); ++id)
        board.BringItemToFrontInOrder(*id);
}

} // namespace

void PWDisplayBoard::AlignToGrid() {
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    if (selection.empty())
        return;
    const ArrangementStep step(*this, undokinds::kArrangeBeats, "AlignBeatsToGrid");
    for (const PWUUID& id : selection) {
        if (const auto bounds = GetListItem(id) ? GetItemBounds(id) : std::nullopt)
            MoveItemTo(*this, id, SnapPointToGrid(bounds->GetTopLeft()));
    }
    DeselectAll();
}

void PWDisplayBoard::ArrangeAsColumn(const PWGenericPoint<int>& point) {
    ArrangeInLine(*this, point, true, undokinds::kMakeColumn);
}

void PWDisplayBoard::ArrangeAsRow(const PWGenericPoint<int>& point) {
    ArrangeInLine(*this, point, false, undokinds::kMakeRow);
}

void PWDisplayBoard::CascadeItems(const PWGenericPoint<int>& point) {
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    if (selection.size() < 2)
        return;
    const ArrangementStep step(*this, undokinds::kArrangeBeats, "CascadeBeats");
    const int stride = GetGridSize() / 2;
    PWGenericPoint<int> position = SnapPoint(point);
    // The last selected item lands at the point, at the back; the first furthest along, in front.
    for (auto id = selection.rbegin(); id != selection.rend(); ++id) {
        BringItemToFrontInOrder(*id);
        if (GetListItem(*id) && GetItemBounds(*id))
            MoveItemTo(*this, *id, position);
        position += PWGenericPoint<int>{stride, stride};
    }
}
