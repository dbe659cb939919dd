#pragma once

#include "platform/PWWindowHandle.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>

/// The part of a window in which a text is shown. This base class is the surface that no screen shows.
class PWPaintSurfaceImp {
public:
    PWPaintSurfaceImp() = default;
    PWPaintSurfaceImp(PWWindowHandle window, const PWRect& rect, const PWPoint& origin, double scale)
        : mWindow(window), mRect(rect), mOrigin(origin), mScale(scale) {}
    virtual ~PWPaintSurfaceImp() = default;

    [[nodiscard]] virtual PWWindowHandle GetWindow() const { return mWindow; }
    [[nodiscard]] virtual bool IsValid() const { return GetWindow() != nullptr; }
    /// The rectangle to paint, in the window's coordinates.
    [[nodiscard]] virtual PWRect GetRect() const { return mRect; }
    void SetRect(const PWRect& rect) { mRect = rect; }
    /// How far the surface is scrolled.
    [[nodiscard]] PWPoint GetOrigin() const { return mOrigin; }
    void SetOrigin(const PWPoint& origin) { mOrigin = origin; }
    [[nodiscard]] double GetScale() const { return mScale; }

    /// Where the window lies on the screen; the zero rectangle without a window.
    [[nodiscard]] virtual PWRect GetScreenRect() const { return {}; }
    [[nodiscard]] PWPoint ClientToScreenPoint(PWPoint point) const { return point += GetScreenRect().GetTopLeft(); }
    [[nodiscard]] PWPoint ScreenToClientPoint(PWPoint point) const { return point -= GetScreenRect().GetTopLeft(); }

    /// Has the window paint a rectangle again.
    virtual void Invalidate(const PWRect& /*rect*/) {}
    /// For input methods and screen readers, which follow the caret.
    virtual void CaretMoved(const PWRect& /*caret*/) {}

    bool operator==(const PWPaintSurfaceImp&) const = default;

private:
    PWWindowHandle mWindow = nullptr;
    PWRect mRect;
    PWPoint mOrigin;
    double mScale = 0;
};

/// Shares one surface, and always has one. Handles are equal when they share the same.
class PWPaintSurface {
public:
    /// A new surface without a window.
    PWPaintSurface() : mImp(std::make_shared<PWPaintSurfaceImp>()) {}
    explicit PWPaintSurface(std::shared_ptr<PWPaintSurfaceImp> imp) : mImp(std::move(imp)) {}

    [[nodiscard]] PWPaintSurfaceImp* GetImp() const { return mImp.get(); }
    [[nodiscard]] PWWindowHandle GetWindow() const { return mImp->GetWindow(); }
    [[nodiscard]] bool IsValid() const { return mImp->IsValid(); }
    [[nodiscard]] PWRect GetRect() const { return mImp->GetRect(); }
    [[nodiscard]] PWPoint GetOrigin() const { return mImp->GetOrigin(); }
    void SetOrigin(const PWPoint& origin) { mImp->SetOrigin(origin); }
    [[nodiscard]] PWRect GetScreenRect() const { return mImp->GetScreenRect(); }
    [[nodiscard]] PWPoint ClientToScreenPoint(const PWPoint& point) const { return mImp->ClientToScreenPoint(point); }
    [[nodiscard]] PWPoint ScreenToClientPoint(const PWPoint& point) const { return mImp->ScreenToClientPoint(point); }

    bool operator==(const PWPaintSurface&) const = default;

private:
    std::shared_ptr<PWPaintSurfaceImp> mImp;
};
