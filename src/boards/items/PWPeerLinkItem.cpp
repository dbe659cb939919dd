#include "boards/items/PWPeerLinkItem.h"

#include "boards/board/PWDisplayBoard.h"
#include "core/attributes/PWAttributeValue.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/lists/PWListItem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace attributes;

namespace {

constexpr int kMargin = 10;
constexpr double kCapLength = 10.0;

[[nodiscard]] double Pi() {
    static const double pi = 4 * std::atan(1.0);
    return pi;
}

[[nodiscard]] double Distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

} // namespace

PWPeerLinkItem::PWPeerLinkItem() {
    SetType(kItemTypePeerLink);
}

PWGenericPoint<int> PWPeerLinkItem::CornerOf(int corner, const PWGenericRect<int>& rect) {
    switch (corner) {
    case kTopRight:
        return {rect.GetRight(), rect.y};
    case kBottomLeft:
        return {rect.x, rect.GetBottom()};
    case kBottomRight:
        return {rect.GetRight(), rect.GetBottom()};
    default:
        return {rect.x, rect.y};
    }
}

PWGenericPoint<int> PWPeerLinkItem::GetFrontEndCapPoint(const PWGenericRect<int>& rect) const {
    return CornerOf(mFrontCorner, rect);
}

PWGenericPoint<int> PWPeerLinkItem::GetBackEndCapPoint(const PWGenericRect<int>& rect) const {
    return CornerOf(mBackCorner, rect);
}

std::string PWPeerLinkItem::GetFrontEndCap() const {
    const auto* cap = GetListItem() ? GetListItem()->FindValue(kFrontCap) : nullptr;
    return cap ? cap->Get() : kNoCap;
}

std::string PWPeerLinkItem::GetBackEndCap() const {
    const auto* cap = GetListItem() ? GetListItem()->FindValue(kEndCap) : nullptr;
    return cap ? cap->Get() : kNoCap;
}

void PWPeerLinkItem::SetFrontEndCap(const std::string& cap) {
    if (auto* value = GetListItem() ? GetListItem()->FindValue(kFrontCap) : nullptr)
        value->Set(cap);
}

void PWPeerLinkItem::SetBackEndCap(const std::string& cap) {
    if (auto* value = GetListItem() ? GetListItem()->FindValue(kEndCap) : nullptr)
        value->Set(cap);
}

std::shared_ptr<PWItem> PWPeerLinkItem::FindLinkedItem(const PWUUID& id) const {
    const auto board = GetBoard();
    const auto listItem = board ? board->GetListItem(id) : nullptr;
    return listItem ? listItem->GetItem(board->GetListID()) : nullptr;
}

void PWPeerLinkItem::EnsureLayout() {
    if (IsLayoutValid())
        return;
    mSegment.reset();
    const auto* links = GetListItem() ? GetListItem()->FindValue(kPeerLinks) : nullptr;
    if (!GetBoard() || !links || links->Get().empty())
        return;
    const auto front = FindLinkedItem(links->Get().front());
    const auto back = FindLinkedItem(links->Get().back());
    if (!front || !back)
        return;
    const PWGenericPoint<int> ca = front->GetBounds().GetCenter();
    const PWGenericPoint<int> cb = back->GetBounds().GetCenter();
    // Cards that share a centre give the line no direction: it is left without a segment.
    if (ca == cb)
        return;
    mSegment = std::make_unique<Segment>(Segment{cb.x, cb.y, ca.x, ca.y});

    const PWGenericRect<int> box(std::min(ca.x, cb.x), std::min(ca.y, cb.y), std::max(ca.x, cb.x),
                                 std::max(ca.y, cb.y));
    mAngle = std::atan(static_cast<double>(cb.y - ca.y) / static_cast<double>(ca.x - cb.x));
    if (ca.x - cb.x < 0)
        mAngle += Pi();
    mCosine = std::cos(mAngle);
    mSine = std::sin(mAngle);
    mTangent = std::tan(mAngle);

    const PWGenericPoint<int> inFront = ComputeEdgeOffset(box, front->GetBounds());
    const PWGenericPoint<int> inBack = ComputeEdgeOffset(box, back->GetBounds());
    mFrontCorner = kTopLeft;
    mBackCorner = kBottomRight;
    int xoff = inFront.x;
    int yoff = inFront.y;
    if (cb.x < ca.x) {
        xoff = inBack.x;
        mFrontCorner = kTopRight;
        mBackCorner = kBottomLeft;
    }
    if (cb.y < ca.y) {
        mFrontCorner += 10;
        mBackCorner -= 10;
        yoff = inBack.y;
    }
    const PWGenericRect<int> bounds = PWGenericRect<int>::FromSize(
        box.x - kMargin + xoff, box.y - kMargin + yoff, box.width + 2 * kMargin - inFront.x - inBack.x,
        box.height + 2 * kMargin - inFront.y - inBack.y);
    SetRequestedBoundsValue(bounds);
    SetBoundsValue(bounds);
    Layout();
}

PWGenericPoint<int> PWPeerLinkItem::ComputeEdgeOffset(const PWGenericRect<int>& box,
                                                      const PWGenericRect<int>& card) const {
    // The part of the card between the two centres, normally a quarter of it.
    const PWGenericRect<int> overlap = box.Contains(card)   ? card
                                       : card.Contains(box) ? box
                                                            : box.Intersect(card);
    const double w = overlap.width;
    const double h = overlap.height;
    double dx = 0;
    double dy = 0;
    if (std::abs(h / mSine) <= std::sqrt(h * h + w * w)) {
        dy = h;
        dx = h / mSine * mCosine;
        if (mAngle == Pi()) {
            dx = w;
            dy = w / mCosine * mSine;
        }
    } else {
        dx = w;
        dy = w / mCosine * mSine;
    }
    return {static_cast<int>(std::abs(std::trunc(dx))), static_cast<int>(std::abs(std::trunc(dy)))};
}

PWGenericRect<int> PWPeerLinkItem::SetBounds(const PWGenericRect<int>& rect) {
    if (!GetListItem())
        return PWItem::SetBounds(rect);
    EnsureLayout();
    return GetBounds();
}

bool PWPeerLinkItem::HitTest(const PWGenericPoint<int>& point) {
    if (!mSegment)
        return false;
    const Segment& s = *mSegment;
    const double length = Distance(s.x0, s.y0, s.x1, s.y1);
    if (length == 0)
        return false;
    const double around = Distance(s.x0, s.y0, point.x, point.y) + Distance(point.x, point.y, s.x1, s.y1);
    return std::abs(around - length) < kHitTolerance / length;
}

void PWPeerLinkItem::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    EnsureLayout();
    if (!GetListItem() || !mSegment)
        return;
    const auto* links = GetListItem()->FindValue(kPeerLinks);
    if (!links || links->Get().empty() || !FindLinkedItem(links->Get().front()) ||
        !FindLinkedItem(links->Get().back()))
        return;
    // The view's zoom, from the height; a connector between cards that overlap may be no higher than a line.
    const PWGenericRect<int> bounds = GetBounds();
    const double scale = bounds.height != 0  ? static_cast<double>(rect.height) / bounds.height
                         : bounds.width != 0 ? static_cast<double>(rect.width) / bounds.width
                                             : 1.0;
    const PWColor color = GetBackgroundColor();
    const double margin = kMargin * scale;
    PWGenericRect<int> inner;
    inner.x = static_cast<int>(std::trunc(rect.x + margin));
    inner.y = static_cast<int>(std::trunc(rect.y + margin));
    inner.width = static_cast<int>(std::trunc(rect.x + rect.width - margin)) - inner.x;
    inner.height = static_cast<int>(std::trunc(rect.y + rect.height - margin)) - inner.y;

    PWGenericPoint<int> start = CornerOf(mFrontCorner, inner);
    PWGenericPoint<int> end = CornerOf(mBackCorner, inner);
    if (GetFrontEndCap() != kNoCap)
        start = DrawEndCap(graphics, start, -1, scale, inner, color);
    if (GetBackEndCap() != kNoCap)
        end = DrawEndCap(graphics, end, +1, scale, inner, color);
    const int pen = static_cast<int>(std::lround(scale));
    graphics.DrawLine(start, end, PWPenSpec(pen, pen, color));
}

PWGenericPoint<int> PWPeerLinkItem::DrawEndCap(PWGraphics& graphics, const PWGenericPoint<int>& point, int direction,
                                               double scale, const PWGenericRect<int>& inner,
                                               const PWColor& color) const {
    const int length = static_cast<int>(std::trunc(kCapLength * direction * scale));
    const int half = length / 2;
    const PWGenericPoint<int> corners[] = {{0, -half}, {length, -half}, {length, length - half}, {0, length - half}};
    int left = point.x;
    int top = point.y;
    int right = point.x;
    int bottom = point.y;
    for (const auto& corner : corners) {
        const int x = point.x + static_cast<int>(std::floor(corner.x * mCosine - corner.y * mSine));
        const int y = point.y + static_cast<int>(std::floor(corner.x * mSine + corner.y * mCosine));
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    PWGenericRect<int> cap(left, top, right, bottom);
    if (cap.GetBottom() > inner.GetBottom())
        cap.y = inner.GetBottom() - cap.height;
    else if (cap.y < inner.y)
        cap.y = inner.y;
    const double rotation = mAngle - Pi() / 2 + (direction > 0 ? Pi() : 0.0);
    graphics.DrawRotatedStockImage(PWStockImage::Arrowhead, cap, color, rotation);
    return cap.GetCenter();
}

void PWPeerLinkItem::DrawFrame(PWGraphics& /*graphics*/, const PWGenericRect<int>& /*rect*/) {}

PWRegion PWPeerLinkItem::GetBoundsRegion() const {
    throw std::domain_error("DEPRECATED");
}

int PWPeerLinkItem::GetMaxFrameWidth() const {
    return 0;
}

int PWPeerLinkItem::GetFrameWidth() const {
    return 0;
}

bool PWPeerLinkItem::IsSelectable() const {
    return false;
}

void PWPeerLinkItem::SetPointerEdges(int /*edges*/) {
    PWItem::SetPointerEdges(0);
}

bool PWPeerLinkItem::CanDrag() const {
    return false;
}

void PWPeerLinkItem::SetEditControlId(int /*id*/) {}

std::string PWPeerLinkItem::GetThemeColorKey() const {
    return "ConnectionBkgColor";
}

bool PWPeerLinkItem::WantsItemBox() const {
    return false;
}
