#pragma once

#include "core/PWNoncopyable.h"
#include "core/geometry/PWGenericRect.h"

#include <string>

/// The window of a floating palette, as the window layer makes it.
class PWFloatingPaletteImp {
public:
    virtual ~PWFloatingPaletteImp() = default;

    virtual void Prepare() {}
    [[nodiscard]] virtual bool IsVisible() const = 0;
    /// In screen coordinates.
    [[nodiscard]] virtual PWGenericRect<int> GetRect() const = 0;
    virtual void SetRect(const PWGenericRect<int>& rect) = 0;
    /// Where the palette goes when nothing is stored.
    [[nodiscard]] virtual PWGenericRect<int> GetDefaultRect() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Focus() = 0;
    /// The palette is the active window or holds the focus.
    [[nodiscard]] virtual bool HasFocus() const = 0;
};

/// A small window that floats over the main one, remembers whether it was shown, and keeps itself on the screen.
/// Without a window of its own it answers false and empty rectangles, and still stores what it is told.
class PWFloatingPalette : pw::noncopyable {
public:
    virtual ~PWFloatingPalette() = default;

    virtual void Prepare();
    [[nodiscard]] virtual bool IsVisible() const;
    [[nodiscard]] virtual PWGenericRect<int> GetRect() const;
    virtual void SetRect(const PWGenericRect<int>& rect);
    [[nodiscard]] virtual PWGenericRect<int> GetDefaultRect() const;
    /// Keeps it on the screen, remembers it as shown and shows it.
    virtual void Show();
    virtual void Hide();
    /// Stores whether it is shown now.
    virtual void SaveVisibility();
    [[nodiscard]] virtual bool WasVisible() const;
    /// The preference under which its visibility is kept.
    [[nodiscard]] virtual std::string GetPreferenceKey() const = 0;
    /// Moves, and if need be shrinks, the window into the work area of the screen it lies on.
    virtual void ConstrainToScreen();
    [[nodiscard]] virtual PWFloatingPaletteImp* GetImp() const = 0;

    void Focus();
    [[nodiscard]] bool HasFocus() const;
    void StoreVisibility(bool visible);

    /// The rectangle that keeps `rect` within the work area `screen`.
    [[nodiscard]] static PWGenericRect<int> Constrain(const PWGenericRect<int>& rect, const PWGenericRect<int>& screen);
};
