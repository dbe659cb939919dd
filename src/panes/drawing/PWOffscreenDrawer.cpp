#include "panes/drawing/PWOffscreenDrawer.h"

#include "core/geometry/PWRegion.h"
#include "platform/graphics/PWGraphics.h"

#include <algorithm>

PWOffscreenDrawer::PWOffscreenDrawer(double scale, const PWPoint& size)
    : mArea(0, 0, 0, 0), mGraphics(PWGraphics::CreateBitmapGraphics(PWRect(0, 0, size.x, size.y))), mScale(scale),
      mSize(size) {
    if (mGraphics)
        mGraphics->SetScale(scale);
}

PWOffscreenDrawer::~PWOffscreenDrawer() = default;

PWGraphics* PWOffscreenDrawer::BeginDraw(const PWRect& rect, const PWColor& color) {
    if (!mGraphics)
        return nullptr;
    mArea = PWRect(rect.x, rect.y, std::min(rect.GetRight(), mSize.x), std::min(rect.GetBottom(), mSize.y));
    mGraphics->SetClipRegion(PWRegion(mArea));
    mGraphics->FillRect(PWRect(rect.x - kSpill, rect.y - kSpill, rect.GetRight() + 2 * kSpill,
                               rect.GetBottom() + 2 * kSpill),
                        color);
    return mGraphics.get();
}

void PWOffscreenDrawer::CopyTo(PWGraphics& target, const PWRect& rect) const {
    if (mGraphics)
        target.CopyFrom(*mGraphics, rect, rect);
}
