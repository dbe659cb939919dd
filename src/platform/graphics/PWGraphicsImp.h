#pragma once

#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWPenSpec.h"

#include <memory>
#include <span>
#include <string_view>

class PWBitmap;
class PWFont;
class PWRegion;

/// Takes logical coordinates to a device's: device = (logical - windowOrigin) * scale - scrollOrigin.
struct PWMapping {
    PWPointF windowOrigin;
    PWPointF scrollOrigin;
    double scale = 1;

    [[nodiscard]] PWPointF ToDevice(PWPointF logical) const;
    [[nodiscard]] PWRectF ToDevice(const PWRectF& logical) const;
};

/// What a device must be able to do for PWGraphics, which documents the operations and builds all text handling on
/// DrawRun. Coordinates are logical. PWGraphics asks nothing of an implementation that has no device.
class PWGraphicsImp {
public:
    PWGraphicsImp(const PWGraphicsImp&) = delete;
    PWGraphicsImp& operator=(const PWGraphicsImp&) = delete;
    virtual ~PWGraphicsImp() = default;

    /// The settings that stay in force from one operation to the next, besides the clip.
    struct State {
        PWMapping mapping;
        PWDrawMode drawMode = PWDrawMode::Copy;
        bool standardQuality = true;
    };
    [[nodiscard]] const State& GetState() const { return mState; }
    void SetState(const State& state) { mState = state; }

    [[nodiscard]] virtual bool HasDevice() const = 0;
    /// Gives an implementation without a device a bitmap of the rectangle's size.
    virtual bool CreateOffscreen(const PWRect& bounds) = 0;
    [[nodiscard]] virtual PWRect GetDeviceSize() const = 0;
    [[nodiscard]] virtual int GetColorDepth() const = 0;
    [[nodiscard]] virtual bool IsPrinting() const = 0;
    /// How many logical units a point of a font spec's size takes.
    [[nodiscard]] virtual double GetFontScale() const { return 1; }
    /// A copy of an off-screen bitmap; null for any other device.
    [[nodiscard]] virtual std::shared_ptr<const PWBitmap> CopyBitmap() const = 0;

    /// Remembers the clip and the rotation until the matching RestoreClip.
    virtual void SaveClip() = 0;
    virtual void RestoreClip() = 0;
    virtual void ClipTo(const PWRectF& rect) = 0;
    virtual void SetClipRegion(const PWRegion& region) = 0;
    [[nodiscard]] virtual PWRect GetClipRect() const = 0;
    /// Turns what follows clockwise about a point, until RestoreClip.
    virtual void Rotate(PWPointF pivot, double degrees) = 0;

    virtual void DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) = 0;
    virtual void DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color) = 0;
    virtual void FillRect(const PWRectF& rect, const PWColor& color) = 0;
    virtual void FrameRect(const PWRect& rect, const PWPenSpec& pen) = 0;
    virtual void GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right) = 0;
    virtual void FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) = 0;
    virtual void FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen,
                                       const PWFillSpec& fill) = 0;
    virtual void FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) = 0;
    virtual void InvertRegion(const PWRegion& region) = 0;

    virtual void DrawStockImage(PWStockImage image, const PWRect& rect) = 0;
    virtual void DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color,
                                       double radians) = 0;
    virtual void DrawBitmap(const PWBitmap& bitmap, const PWRectF& rect, double opacity) = 0;
    /// Draws part of an off-screen graphics, less the pixels of the key colour when that is valid.
    virtual void DrawFrom(const PWGraphicsImp& source, const PWRect& from, const PWRect& to, const PWColor& key) = 0;

    virtual void DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions,
                         PWPointF origin, const PWColor& color) = 0;

protected:
    PWGraphicsImp() = default;

private:
    State mState;
};
