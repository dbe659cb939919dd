#include "platform/graphics/PWGraphics.h"

#include "core/color/PWColorUtils.h"
#include "core/geometry/PWRegion.h"
#include "core/geometry/PWShape.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/logs/PWLogStream.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMeasuringBitmapSide = 10;
constexpr double kPercent = 100;

bool gPrintRendering = false;

PWPointF ToFractional(const PWPoint& point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

PWPoint ToWhole(PWPointF point) {
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

} // namespace

PWGraphics::StateScope::StateScope(PWGraphics& graphics)
    : mImp(graphics.HasDevice() ? graphics.mImp : nullptr), mState(graphics.GetState()) {
    if (mImp)
        mImp->SaveClip();
}

PWGraphics::StateScope::~StateScope() {
    if (!mImp)
        return;
    mImp->RestoreClip();
    mImp->SetState(mState);
}

PWGraphics::PrintRenderingScope::PrintRenderingScope() : mPrevious(std::exchange(gPrintRendering, true)) {}

PWGraphics::PrintRenderingScope::~PrintRenderingScope() {
    gPrintRendering = mPrevious;
}

PWGraphics::PWGraphics() : PWGraphics(nullptr) {}

PWGraphics::PWGraphics(std::shared_ptr<PWGraphicsImp> imp) : mImp(std::move(imp)), mTransparentColor(PWColor::kBlack) {}

std::unique_ptr<PWGraphics> PWGraphics::CreateBitmapGraphics(const PWRect& bounds) {
    auto graphics = std::make_unique<PWGraphics>(PWGraphicsFactory::Get().NewGraphicsImp());
    if (!graphics->mImp->CreateOffscreen(bounds))
        return nullptr;
    graphics->SetOSBounds(bounds.GetTopLeft());
    return graphics;
}

std::unique_ptr<PWGraphics> PWGraphics::CreateMeasuringGraphics() {
    return CreateBitmapGraphics(PWRect::FromSize(0, 0, kMeasuringBitmapSide, kMeasuringBitmapSide));
}

bool PWGraphics::HasDevice() const {
    return mImp && mImp->HasDevice();
}

bool PWGraphics::IsPrinting() const {
    return gPrintRendering || (HasDevice() && mImp->IsPrinting());
}

int PWGraphics::GetColorDepth() const {
    return HasDevice() ? mImp->GetColorDepth() : 0;
}

PWRect PWGraphics::GetDeviceSize() const {
    return HasDevice() ? mImp->GetDeviceSize() : PWRect();
}

std::shared_ptr<const PWBitmap> PWGraphics::CopyBitmap() const {
    return HasDevice() ? mImp->CopyBitmap() : nullptr;
}

PWGraphicsImp::State PWGraphics::GetState() const {
    return HasDevice() ? mImp->GetState() : PWGraphicsImp::State();
}

template <typename Change>
void PWGraphics::ChangeState(Change change) {
    if (!HasDevice())
        return;
    PWGraphicsImp::State state = mImp->GetState();
    change(state);
    mImp->SetState(state);
}

PWPoint PWGraphics::GetWindowOrigin() const {
    return ToWhole(GetState().mapping.windowOrigin);
}

void PWGraphics::SetWindowOrigin(const PWPoint& origin) {
    ChangeState([&](auto& state) { state.mapping.windowOrigin = ToFractional(origin); });
}

void PWGraphics::SetOSBounds(const PWPoint& origin) {
    if (!HasDevice())
        PWLogStream::WriteLine("! Cannot SetOSBounds with null DC");
    SetWindowOrigin(origin);
}

void PWGraphics::Translate(double dx, double dy) {
    ChangeState([&](auto& state) {
        state.mapping.windowOrigin.x -= dx;
        state.mapping.windowOrigin.y -= dy;
    });
}

PWPoint PWGraphics::GetScrollOrigin() const {
    return ToWhole(GetState().mapping.scrollOrigin);
}

void PWGraphics::SetScrollOrigin(const PWPoint& origin) {
    ChangeState([&](auto& state) { state.mapping.scrollOrigin = ToFractional(origin); });
}

double PWGraphics::GetScale() const {
    return GetState().mapping.scale;
}

void PWGraphics::SetScale(double scale) {
    ChangeState([&](auto& state) { state.mapping.scale = scale; });
}

int PWGraphics::GetZoomPercent() const {
    return static_cast<int>(std::lround(GetScale() * kPercent));
}

void PWGraphics::SetZoomPercent(int percent) {
    SetScale(percent / kPercent);
}

PWRect PWGraphics::GetClipRect() const {
    return HasDevice() ? mImp->GetClipRect() : PWRect();
}

PWDrawMode PWGraphics::GetDrawMode() const {
    return GetState().drawMode;
}

void PWGraphics::SetDrawMode(PWDrawMode mode) {
    ChangeState([&](auto& state) { state.drawMode = mode; });
}

bool PWGraphics::UsesStandardQuality() const {
    return GetState().standardQuality;
}

void PWGraphics::SetStandardQuality(bool standard) {
    ChangeState([&](auto& state) { state.standardQuality = standard; });
}

void PWGraphics::SetClipRegion(const PWRegion& region) {
    if (HasDevice())
        mImp->SetClipRegion(region);
}

void PWGraphics::ClipTo(const PWRectF& rect) {
    if (HasDevice())
        mImp->ClipTo(rect);
}

void PWGraphics::DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color) {
    if (HasDevice())
        mImp->DrawPolyline(points, thickness, color);
}

void PWGraphics::FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen,
                                       const PWFillSpec& fill) {
    if (HasDevice())
        mImp->FrameAndFillRoundRect(rect, corner, pen, fill);
}

void PWGraphics::FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) {
    if (HasDevice())
        mImp->FrameAndFillOval(rect, pen, fill);
}

void PWGraphics::FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) {
    if (HasDevice())
        mImp->FrameAndFillRegion(region, pen, fill);
}

void PWGraphics::GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right) {
    if (HasDevice())
        mImp->GradientFillRect(rect, left, right);
}

void PWGraphics::InvertRegion(const PWRegion& region) {
    if (HasDevice())
        mImp->InvertRegion(region);
}

void PWGraphics::DrawStockImage(PWStockImage image, const PWRect& rect) {
    if (HasDevice())
        mImp->DrawStockImage(image, rect);
}

void PWGraphics::DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color, double radians) {
    if (HasDevice())
        mImp->DrawRotatedStockImage(image, rect, color, radians);
}

void PWGraphics::DrawBitmap(const PWBitmap& bitmap, const PWRectF& rect, double opacity) {
    if (HasDevice())
        mImp->DrawBitmap(bitmap, rect, opacity);
}

void PWGraphics::DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions,
                         PWPointF origin, const PWColor& color) {
    if (HasDevice())
        mImp->DrawRun(font, text, positions, origin, color);
}

void PWGraphics::DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) {
    if (from == to)
        FillRect(PWRect::FromSize(from.x, from.y, pen.GetWidth(), pen.GetWidth()), pen.GetColor());
    else if (HasDevice())
        mImp->DrawLine(from, to, pen);
}

void PWGraphics::DrawLines(std::span<const std::pair<PWPoint, PWPoint>> lines, const PWPenSpec& pen) {
    for (const auto& [from, to] : lines)
        DrawLine(from, to, pen);
}

void PWGraphics::FillRect(const PWRect& rect, const PWColor& color) {
    FillRectF(PWRectF::From(rect), color);
}

void PWGraphics::FillRectF(const PWRectF& rect, const PWColor& color) {
    if (HasDevice() && rect.width > 0 && rect.height > 0)
        mImp->FillRect(rect, color);
}

void PWGraphics::FillRectBeneath(const PWRectF& area, const PWRectF& covered, const PWColor& color) {
    // The pieces stop this many device units inside `covered`, more than an edge moves to land on whole pixels, and
    // every piece is at least as thick, so that each edge that they share with the area lands where the area's does.
    constexpr double kInset = 4;
    const double inset = kInset / GetScale();
    const double left = std::max(covered.x, area.x) + inset;
    const double top = std::max(covered.y, area.y) + inset;
    const double right = std::min(covered.x + covered.width, area.x + area.width) - inset;
    const double bottom = std::min(covered.y + covered.height, area.y + area.height) - inset;
    if (right - left < inset || bottom - top < inset) {
        FillRectF(area, color);
        return;
    }
    FillRectF({area.x, area.y, area.width, top - area.y}, color);
    FillRectF({area.x, bottom, area.width, area.y + area.height - bottom}, color);
    FillRectF({area.x, top, left - area.x, bottom - top}, color);
    FillRectF({right, top, area.x + area.width - right, bottom - top}, color);
}

void PWGraphics::FrameAndFillRect(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) {
    if (!fill.noFill)
        FillRect(rect, fill.color);
    if (HasDevice() && pen.IsVisible())
        mImp->FrameRect(rect, pen);
}

void PWGraphics::FrameAndFillShape(const PWShape& shape, const PWPenSpec& pen, const PWFillSpec& fill) {
    FrameAndFillRegion(shape.GetRegion(), pen, fill);
}

void PWGraphics::FrameRect3D(const PWRect& rect, bool light) {
    FrameAndFillRect(rect, PWPenSpec(light ? PWColorUtils::GetLightColor() : PWColorUtils::GetDarkShadowColor()),
                     PWFillSpec::None());
}

void PWGraphics::Draw3dRect(const PWRect& rect, const PWColor& topLeft, const PWColor& bottomRight) {
    FillRect(PWRect::FromSize(rect.x, rect.y, rect.width - 1, 1), topLeft);
    FillRect(PWRect::FromSize(rect.x, rect.y, 1, rect.height - 1), topLeft);
    FillRect(PWRect::FromSize(rect.GetRight() - 1, rect.y, 1, rect.height), bottomRight);
    FillRect(PWRect::FromSize(rect.x, rect.GetBottom() - 1, rect.width, 1), bottomRight);
}

void PWGraphics::DrawSunkenPanel(const PWRect& rect, bool flat) {
    if (flat) {
        FrameAndFillRect(rect, PWPenSpec(PWColor::kBlack), PWFillSpec::None());
        return;
    }
    FillRect(rect, PWColorUtils::GetButtonFaceColor());
    Draw3dRect(rect, PWColorUtils::GetDarkShadowColor(), PWColorUtils::GetLightColor());
}

void PWGraphics::DrawStockImageAt(PWStockImage image, const PWPoint& point) {
    DrawStockImage(image, PWRect::FromSize(point.x, point.y, 0, 0));
}

void PWGraphics::CopyFrom(const PWGraphics& source, const PWRect& from, const PWRect& to) {
    DrawFrom(source, PWRect::FromSize(from.x, from.y, to.width, to.height), to, PWColor::kInvalid);
}

void PWGraphics::DrawFrom(const PWGraphics& source, const PWRect& from, const PWRect& to, const PWColor& key) {
    if (HasDevice() && source.HasDevice())
        mImp->DrawFrom(*source.mImp, from, to, key);
}

void PWGraphics::DrawTransparentFrom(const PWGraphics& source, const PWRect& from, const PWRect& to) {
    DrawFrom(source, from, to, mTransparentColor);
}
