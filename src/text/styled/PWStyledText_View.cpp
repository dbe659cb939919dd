#include "text/PWStyledText.h"

#include "core/messaging/PWNotificationNames.h"
#include "platform/themes/PWThemes.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/display/PWSurfaceWindow.h"
#include "text/display/ViewScale.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWParagraphRunWalk.h"
#include "text/styled/PWStyledTextInternals.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Device.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/view/Coordinates.h"
#include "textengine/view/Scrolling.h"

#include <algorithm>

using textengine::DrawMode;
using textengine::TextAttribute;

namespace {

constexpr int kFullSize = 100;
constexpr int kMaxZoomPercent = 0x7FFF;
constexpr int kScrollStep = 32;
constexpr int kGapAbovePage = 14;
/// The view can be scrolled past the end of the text by this part of its height.
constexpr int kOverscrollDivisor = 3;

bool HasAttribute(const PWStyledText& text, TextAttribute attribute) {
    return text.EngineRef().attributes.Has(attribute);
}

void SetAttribute(PWStyledText& text, TextAttribute attribute, bool on) {
    textengine::TextAttributes attributes = text.EngineRef().attributes;
    attributes.Set(attribute, on);
    textengine::SetAttributes(text.EngineRef(), attributes);
}

} // namespace

void PWStyledText::SetDisplay(const PWPaintSurface& surface, bool force) {
    if (surface == mSurface && !force)
        return;
    textengine::TextRecord& text = EngineRef();
    // Each surface keeps its own scroll position, for when the text comes back to it.
    mSurface.SetOrigin(GetScrollPosition());
    mSurface = surface;
    text.device.window = surface.IsValid() ? std::make_shared<PWSurfaceWindow>(surface) : nullptr;
    ScaleForSurface(*this, surface);
    if (!surface.IsValid())
        return;
    SetVisibleArea(surface.GetRect());
    FitViewToSurface();
    if (const PWPoint origin = surface.GetOrigin(); origin != GetScrollPosition())
        textengine::SetScrollValues(text, origin.x, origin.y, false, DrawMode::None);
}

void PWStyledText::BeginDrawPrep() {
    if (mDrawContext && !IsUpdateSuspended())
        mDrawContext->PrepareToDraw();
}

PWRect PWStyledText::GetPageAreaRect() const {
    return PWEngineRectToRect(EngineRef().pageArea.Bounds());
}

void PWStyledText::SetViewRect(const PWRect& pageArea) {
    const PWRect former = GetPageAreaRect();
    if (pageArea == former)
        return;
    textengine::TextRecord& text = EngineRef();
    if (pageArea.width == former.width && pageArea.height == former.height) {
        const PWPoint distance = pageArea.GetTopLeft() - former.GetTopLeft();
        textengine::MoveAreasAndBlocks(text, PWPointToEnginePoint(distance), true, false, true);
    } else {
        textengine::SetPageAndVisibleRects(text, PWRectToEngineRect(pageArea), std::nullopt);
    }
    InvalidateAll();
}

void PWStyledText::SetVisibleArea(const PWRect& rect) {
    textengine::SetPageAndVisibleRects(EngineRef(), std::nullopt, PWRectToEngineRect(rect));
    textengine::SetScrollParams(EngineRef(), {.horizontalUnit = kScrollStep,
                                              .verticalUnit = kScrollStep,
                                              .verticalExtra = rect.height / kOverscrollDivisor});
}

void PWStyledText::FitViewToSurface() {
    if (!mSurface.IsValid())
        return;
    PWRect view = mSurface.GetRect();
    view.width = view.width * kFullSize / GetViewScale(*this);
    view.height = view.height * kFullSize / GetViewScale(*this);
    if (mData.fitViewToDisplay)
        SetViewRect(view);
    if (mData.centrePageInView) {
        PWRect page = GetPageAreaRect();
        page.x = std::max((view.width - page.width) / 2, 0);
        const bool hasPages = textengine::PagesRepeat(EngineRef());
        if (hasPages)
            page.y = kGapAbovePage;
        SetViewRect(page);
        // All of the last page can be scrolled to, however little it holds.
        EngineRef().docInfo.flags.Set(textengine::DocFlag::ScrollPageBounds, hasPages);
    }
}

int PWStyledText::GetZoomPercent() const {
    return mInternals->zoomPercent;
}

void PWStyledText::SetZoomPercent(int percent) {
    BeginDrawPrep();
    mInternals->zoomPercent = std::clamp(percent, 1, kMaxZoomPercent);
    ScaleForSurface(*this, mSurface);
    Post(notifications::kAppearanceChanged);
    HandleScrollRequest(TextUpdate::Appearance);
    FitViewToSurface();
    if (!IsUpdateSuspended())
        Redraw();
}

bool PWStyledText::ShowsHiddenText() const {
    return !HasAttribute(*this, TextAttribute::HideHiddenText);
}

void PWStyledText::SetShowHiddenText(bool show) {
    SetAttribute(*this, TextAttribute::HideHiddenText, !show);
    PWMoveCaretBeforeMarkedRuns(*this);
    Redraw();
    HandleScrollRequest(TextUpdate::Appearance);
}

bool PWStyledText::GetShowInvisibles() const {
    return HasAttribute(*this, TextAttribute::ShowInvisibles);
}

void PWStyledText::SetShowInvisibles(bool show) {
    SetAttribute(*this, TextAttribute::ShowInvisibles, show);
    InvalidateAll();
    HandleScrollRequest(TextUpdate::Appearance);
}

bool PWStyledText::GetShowImages() const {
    return !HasAttribute(*this, TextAttribute::HidePictures);
}

void PWStyledText::SetShowImages(bool show) {
    SetAttribute(*this, TextAttribute::HidePictures, !show);
}

bool PWStyledText::GetSmartQuotes() const {
    return HasAttribute(*this, TextAttribute::SmartQuotes);
}

void PWStyledText::SetSmartQuotes(bool on) {
    SetAttribute(*this, TextAttribute::SmartQuotes, on);
}

PWColor PWStyledText::GetPageColor() const {
    return PWEngineColorToColor(textengine::GetPageColor(EngineRef()));
}

void PWStyledText::SetPageColor(const PWColor& color) {
    textengine::SetPageColor(EngineRef(), PWColorToEngineColor(color));
}

std::string PWStyledText::SwitchTheme(const std::string& name) {
    PWThemes& themes = PWThemes::GetInstance();
    std::string former = themes.GetCurrentThemeName();
    if (name != former)
        themes.SetCurrentTheme(name);
    ApplyColorsToEngine();
    return former;
}

void PWStyledText::ApplyColorsToEngine() {
    const textengine::Color page = PWColorToEngineColor(GetPageColor());
    textengine::SetPageColor(EngineRef(), page);
    mData.textColor = GetTextColor();
    // Runs with the page's own background are then left unpainted, on a page of any theme.
    textengine::SwapGlobalValuePair(EngineRef(), page);
}

void PWStyledText::ScrollToRect(const PWRect& rect) {
    const PWDrawPrepScope drawing(mDrawContext);
    SetVisibleArea(rect);
    UpdateScrollPosition();
}

void PWStyledText::UpdateScrollPosition() {
    const PWDrawPrepScope drawing(mDrawContext);
    mScroller->UpdateScrollPosition();
    mSurface.SetOrigin(GetScrollPosition());
}

void PWStyledText::ScrollBy(int dx, int dy) {
    mScroller->ScrollBy(dx, dy);
    Post(notifications::kScrollPositionChanged);
}

void PWStyledText::ScrollByParts(ScrollPart horizontal, ScrollPart vertical) {
    mScroller->ScrollByParts(horizontal, vertical);
    mSurface.SetOrigin(GetScrollPosition());
    HandleScrollRequest(TextUpdate::Scrolled);
    Post(notifications::kScrollPositionChanged);
}
