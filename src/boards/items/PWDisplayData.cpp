#include "boards/items/PWDisplayData.h"

#include "boards/board/PWDisplayBoard.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"

#include <algorithm>

namespace {

constexpr int kMinCardWidth = 180;
constexpr int kMaxCardSize = 1000;
constexpr int kMinCardHeight = 36;
/// A plain 12-point Verdana line is 12 high; each line of a field adds 6 of leading, the field 4 of margin.
constexpr int kBodyLineHeight = 12 + 6;
constexpr int kBodyFieldMargin = 4;

/// The left or top edge moved when `start` differs from the old one: then the opposite edge stays where the
/// clamped size puts it.
int KeepFarEdge(int start, int oldStart, int length, int minimum, int maximum) {
    if (start == oldStart)
        return start;
    if (length < minimum)
        return start + (length - minimum);
    if (length > maximum)
        return start + (length - maximum);
    return start;
}

} // namespace

void PWDisplayData::Attach(const PWUUID& id, PWDisplayBoard& board) {
    mUUID = id;
    SetBoard(board);
}

void PWDisplayData::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    graphics.FillRect(rect, PWColor::kWhite);
}

void PWDisplayData::DrawBackground(PWGraphics& graphics) {
    DrawBackground(graphics, graphics.GetDeviceSize());
}

void PWDisplayData::DrawFrame(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}

void PWDisplayData::DrawFrame(PWGraphics& graphics) {
    DrawFrame(graphics, graphics.GetDeviceSize());
}

PWUUID PWDisplayData::GetUUID() const {
    return mUUID;
}

const PWRegion& PWDisplayData::GetShapeRegion() {
    mRegion = PWRegion(GetLocalBounds());
    return mRegion;
}

PWRegion PWDisplayData::GetLocalRegion() const {
    return PWRegion(GetLocalBounds());
}

PWRegion PWDisplayData::GetBoundsRegion() const {
    return PWRegion(mBounds);
}

int PWDisplayData::GetMaxFrameWidth() const {
    return GetFrameWidth();
}

int PWDisplayData::GetFrameWidth() const {
    return 0;
}

PWColor PWDisplayData::GetFrameColor() const {
    return PWColor::kBlack;
}

PWColor PWDisplayData::GetBackgroundColor() const {
    return PWColor::kBlack;
}

bool PWDisplayData::IsSelectable() const {
    const auto delegate = GetDelegate();
    return !delegate || !delegate->selectable || delegate->selectable(*this);
}

bool PWDisplayData::WantsMouseEvents() const {
    return true;
}

bool PWDisplayData::IsLassoSelectable() const {
    return false;
}

void PWDisplayData::OnMouseDown(const PWMouseEvent& /*event*/) {}

void PWDisplayData::OnMouseUp(const PWMouseEvent& /*event*/) {}

void PWDisplayData::OnMouseHook(const PWMouseEvent& /*event*/) {}

void PWDisplayData::SetPointerEdges(int edges) {
    if (const auto board = GetBoard())
        board->SetResizeEdges(edges);
}

bool PWDisplayData::IsMarked() const {
    return mMarked;
}

bool PWDisplayData::IsDetached() const {
    const auto board = GetBoard();
    return !board || !board->GetScript();
}

bool PWDisplayData::IsResizable() const {
    const auto board = GetBoard();
    return !board || !IsSelected() || board->GetSelectedItems(true).size() <= 1;
}

bool PWDisplayData::CanDrag() const {
    return true;
}

PWGenericRect<int> PWDisplayData::GetRequestedBounds() const {
    return mRequestedBounds;
}

PWGenericRect<int> PWDisplayData::GetBounds() const {
    return mBounds;
}

PWGenericRect<int> PWDisplayData::SetBounds(const PWGenericRect<int>& rect) {
    const PWGenericRect<int> bounds = mBounds;
    const PWGenericRect<int> requested = mRequestedBounds;
    const auto board = GetBoard();
    if (!board) {
        mBounds = rect;
        if (mBounds != bounds)
            NoteGeometryChange();
        return mBounds;
    }
    // Whatever the rules below make of it, the board's index of frames reads the bounds again.
    board->NoteItemFrameChanged(GetUUID());
    PWGenericRect<int> result = rect;
    switch (board->GetListType()) {
    case kSubscriberTypeNavigator:
        if (rect == PWGenericRect<int>())
            result = kDefaultBounds;
        mRequestedBounds = result;
        break;
    case kSubscriberTypeStoryMap:
        mRequestedBounds = rect;
        mRequestedBounds.height = rect.width;
        break;
    case kSubscriberTypeBeatBoard: {
        // A card on the free board keeps a sensible size whichever edge is dragged, and never leaves the board's
        // top or left. The height may not shrink below a grid step.
        int x = rect.x;
        int y = rect.y;
        int width = rect.width;
        int height = rect.height;
        if (x < 0) {
            width += x;
            x = 0;
        }
        if (y < 0) {
            height += y;
            y = 0;
        }
        const int minHeight = std::max(board->GetGridSize(), kMinCardHeight);
        x = KeepFarEdge(x, mBounds.x, width, kMinCardWidth, kMaxCardSize);
        y = KeepFarEdge(y, mBounds.y, height, kMinCardHeight, kMaxCardSize);
        result = PWGenericRect<int>::FromSize(x, y, std::clamp(rect.width, kMinCardWidth, kMaxCardSize),
                                              std::clamp(rect.height, minHeight, kMaxCardSize));
        mRequestedBounds = result;
        break;
    }
    default:
        mRequestedBounds = rect;
        break;
    }
    mBounds = result;
    if (mBounds != bounds || mRequestedBounds != requested)
        NoteGeometryChange();
    return mBounds;
}

void PWDisplayData::SetBoundsValue(const PWGenericRect<int>& bounds) {
    if (bounds != mBounds)
        NoteGeometryChange();
    mBounds = bounds;
    if (const auto board = GetBoard())
        board->NoteItemFrameChanged(GetUUID());
}

void PWDisplayData::OffsetBy(int ax, int ay, int bx, int by) {
    SetBounds(PWGenericRect<int>::FromSize(mBounds.x + ax + bx, mBounds.y + ay + by, mBounds.width, mBounds.height));
}

PWGenericRect<int> PWDisplayData::GetLocalBounds() const {
    return PWGenericRect<int>::FromSize(0, 0, mBounds.width, mBounds.height);
}

bool PWDisplayData::HitTest(const PWGenericPoint<int>& point) {
    const PWRegion region = GetBoundsRegion();
    return !region.IsEmpty() && region.ContainsPoint(point);
}

int PWDisplayData::GetHeightForLines(int lines) const {
    return lines * kBodyLineHeight + kBodyFieldMargin;
}

PWGenericRect<int> PWDisplayData::GetMoveMargins() const {
    return {};
}

bool PWDisplayData::IsGroupMember() const {
    if (IsResizable())
        return false;
    const PWGenericRect<int> margins = GetMoveMargins();
    return margins.width >= 0 && margins.height >= 0;
}

void PWDisplayData::Layout() {
    mLayoutValid = true;
}

void PWDisplayData::SetSelected(bool selected) {
    if (!IsSelectable())
        return;
    SetWasSelected(IsSelected());
    mFlags = selected ? mFlags | kSelected : mFlags & ~kSelected;
}

void PWDisplayData::SetWasSelected(bool was) {
    if (IsSelectable())
        mFlags = was ? mFlags | kWasSelected : mFlags & ~kWasSelected;
}

void PWDisplayData::SetFocus(bool focus) {
    if (focus != HasFocus())
        InvalidateLayout();
    mFlags = focus ? mFlags | kFocused : mFlags & ~kFocused;
}

void PWDisplayData::SetVisible(bool visible) {
    mFlags = visible ? mFlags | kVisible : mFlags & ~kVisible;
}

int PWDisplayData::GetPointerEdges() const {
    const auto board = GetBoard();
    return board ? board->GetResizeEdges() : -1;
}

void PWDisplayData::SetBoard(PWDisplayBoard& board) {
    mBoard = board.GetShared();
    board.NoteItemFrameChanged(GetUUID());
}

PWScript* PWDisplayData::GetScript() const {
    const auto board = GetBoard();
    return board ? board->GetScript() : nullptr;
}
