#include "navigator/shell/PWFloatingPalette.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>

namespace {

/// Where a palette's edge goes on one axis when it lies wholly outside the screen on that axis.
int PlaceOutside(int start, int size, int screenStart, int screenSize) {
    if (start < screenStart)
        return screenStart;
    if (start >= screenStart + screenSize)
        return screenStart + std::max(0, screenSize - size);
    return start;
}

/// Pulls the far edge back inside, shrinking to the screen when the palette is larger.
void PullBack(int& start, int& size, int screenStart, int screenSize) {
    if (start + size > screenStart + screenSize) {
        size = std::min(size, screenSize);
        start = screenStart + screenSize - size;
    }
}

} // namespace

void PWFloatingPalette::Prepare() {
    if (PWFloatingPaletteImp* imp = GetImp())
        imp->Prepare();
}

bool PWFloatingPalette::IsVisible() const {
    const PWFloatingPaletteImp* imp = GetImp();
    return imp && imp->IsVisible();
}

PWGenericRect<int> PWFloatingPalette::GetRect() const {
    const PWFloatingPaletteImp* imp = GetImp();
    return imp ? imp->GetRect() : PWGenericRect<int>();
}

void PWFloatingPalette::SetRect(const PWGenericRect<int>& rect) {
    if (PWFloatingPaletteImp* imp = GetImp())
        imp->SetRect(rect);
}

PWGenericRect<int> PWFloatingPalette::GetDefaultRect() const {
    const PWFloatingPaletteImp* imp = GetImp();
    return imp ? imp->GetDefaultRect() : PWGenericRect<int>();
}

void PWFloatingPalette::Show() {
    ConstrainToScreen();
    StoreVisibility(true);
    if (PWFloatingPaletteImp* imp = GetImp())
        imp->Show();
}

void PWFloatingPalette::Hide() {
    StoreVisibility(false);
    if (PWFloatingPaletteImp* imp = GetImp())
        imp->Hide();
}

void PWFloatingPalette::SaveVisibility() {
    StoreVisibility(IsVisible());
}

bool PWFloatingPalette::WasVisible() const {
    return PWPreference().Get(GetPreferenceKey(), false);
}

void PWFloatingPalette::StoreVisibility(bool visible) {
    PWPreference().Save(GetPreferenceKey(), visible);
}

void PWFloatingPalette::Focus() {
    if (PWFloatingPaletteImp* imp = GetImp())
        imp->Focus();
}

bool PWFloatingPalette::HasFocus() const {
    const PWFloatingPaletteImp* imp = GetImp();
    return imp && imp->HasFocus();
}

void PWFloatingPalette::ConstrainToScreen() {
    PWFloatingPaletteImp* imp = GetImp();
    if (!imp)
        return;
    const PWGenericRect<int> rect = imp->GetRect();
    const PWGenericRect<int> constrained = Constrain(rect, PWGraphics::GetBestMonitorRect(rect));
    if (constrained != rect)
        imp->SetRect(constrained);
}

PWGenericRect<int> PWFloatingPalette::Constrain(const PWGenericRect<int>& rect, const PWGenericRect<int>& screen) {
    if (screen.width <= 0 || screen.height <= 0)
        return PWGenericRect<int>::FromSize(0, 0, rect.width, rect.height);
    PWGenericRect<int> placed = rect;
    if (rect.Intersects(screen)) {
        placed.x = std::max(rect.x, screen.x);
        placed.y = std::max(rect.y, screen.y);
    } else {
        placed.x = PlaceOutside(rect.x, rect.width, screen.x, screen.width);
        placed.y = PlaceOutside(rect.y, rect.height, screen.y, screen.height);
    }
    PullBack(placed.x, placed.width, screen.x, screen.width);
    PullBack(placed.y, placed.height, screen.y, screen.height);
    return placed;
}
