#include "tests/platform/support/RecordingGraphics.h"

#include "core/geometry/PWRegion.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>

RecordingGraphics::RecordingGraphics(int width, int height) : PWGraphics(std::make_shared<RecordingGraphicsImp>()) {
    GetImp()->CreateOffscreen(PWRect::FromSize(0, 0, width, height));
}

std::vector<std::string> RecordingGraphicsImp::GetTexts() const {
    std::vector<std::string> texts;
    for (const Run& run : runs)
        texts.push_back(run.text);
    return texts;
}

const RecordingGraphicsImp::Run* RecordingGraphicsImp::FindRun(std::string_view text) const {
    const auto found = std::ranges::find_if(runs, [&](const Run& run) { return run.text.find(text) != text.npos; });
    return found == runs.end() ? nullptr : &*found;
}

bool RecordingGraphicsImp::CreateOffscreen(const PWRect& bounds) {
    mBounds = bounds;
    mView.clip = PWRectF::From(PWRect::FromSize(0, 0, bounds.width, bounds.height));
    return HasDevice();
}

void RecordingGraphicsImp::RestoreClip() {
    mView = mSaved.back();
    mSaved.pop_back();
}

void RecordingGraphicsImp::ClipTo(const PWRectF& rect) {
    const PWRectF added = GetState().mapping.ToDevice(rect);
    PWRectF& clip = mView.clip;
    const double left = std::max(clip.x, added.x);
    const double top = std::max(clip.y, added.y);
    clip = {left, top, std::max(0.0, std::min(clip.x + clip.width, added.x + added.width) - left),
            std::max(0.0, std::min(clip.y + clip.height, added.y + added.height) - top)};
}

void RecordingGraphicsImp::SetClipRegion(const PWRegion& region) {
    mView.clip = GetState().mapping.ToDevice(PWRectF::From(region.GetBounds()));
}

PWRect RecordingGraphicsImp::GetClipRect() const {
    const auto& [window, scroll, scale] = GetState().mapping;
    const PWRectF& clip = mView.clip;
    return PWRectF{(clip.x + scroll.x) / scale + window.x, (clip.y + scroll.y) / scale + window.y, clip.width / scale,
                   clip.height / scale}
        .GetEnclosingRect();
}

void RecordingGraphicsImp::Add(ShapeKind kind, const PWRectF& bounds, const PWColor& color) {
    shapes.push_back({kind, GetState().mapping.ToDevice(bounds), color});
}

void RecordingGraphicsImp::Add(ShapeKind kind, const PWRect& bounds, const PWPenSpec& pen, const PWFillSpec& fill) {
    Add(kind, PWRectF::From(bounds), fill.noFill ? pen.GetColor() : fill.color);
}

void RecordingGraphicsImp::DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) {
    Add(ShapeKind::Line, PWRect::FromSize(from.x, from.y, to.x - from.x, to.y - from.y), pen, PWFillSpec::None());
}

void RecordingGraphicsImp::DrawPolyline(std::span<const PWPointF> points, double, const PWColor& color) {
    if (points.empty())
        return;
    const PWPointF from = points.front();
    Add(ShapeKind::Line, {from.x, from.y, points.back().x - from.x, points.back().y - from.y}, color);
}

void RecordingGraphicsImp::FrameRect(const PWRect& rect, const PWPenSpec& pen) {
    Add(ShapeKind::Frame, rect, pen, PWFillSpec::None());
}

void RecordingGraphicsImp::GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor&) {
    FillRect(PWRectF::From(rect), left);
}

void RecordingGraphicsImp::FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) {
    Add(ShapeKind::Oval, rect, pen, fill);
}

void RecordingGraphicsImp::FrameAndFillRoundRect(const PWRect& rect, const PWPoint&, const PWPenSpec& pen,
                                                 const PWFillSpec& fill) {
    Add(fill.noFill ? ShapeKind::Frame : ShapeKind::Fill, rect, pen, fill);
}

void RecordingGraphicsImp::FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) {
    Add(ShapeKind::Region, region.GetBounds(), pen, fill);
}

void RecordingGraphicsImp::InvertRegion(const PWRegion& region) {
    Add(ShapeKind::Inversion, PWRectF::From(region.GetBounds()), {});
}

void RecordingGraphicsImp::DrawStockImage(PWStockImage, const PWRect& rect) {
    Add(ShapeKind::StockImage, PWRectF::From(rect), {});
}

void RecordingGraphicsImp::DrawRotatedStockImage(PWStockImage, const PWRect& rect, const PWColor& color, double) {
    Add(ShapeKind::StockImage, PWRectF::From(rect), color);
}

void RecordingGraphicsImp::DrawFrom(const PWGraphicsImp&, const PWRect&, const PWRect& to, const PWColor&) {
    Add(ShapeKind::Bitmap, PWRectF::From(to), {});
}

void RecordingGraphicsImp::DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions,
                                   PWPointF origin, const PWColor& color) {
    if (!positions.empty())
        origin.x += positions.front();
    runs.push_back({PWStringUtils::GetUTF8FromWideChars(text), GetState().mapping.ToDevice(origin), font.GetRequest(),
                    color, mView.degrees});
}
