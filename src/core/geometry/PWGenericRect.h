#pragma once

#include "core/geometry/PWGenericPoint.h"

#include <algorithm>

/// A rectangle that includes its left and top edges and excludes the other two.
/// It stores an origin and a size, but is constructed from its four edges; FromSize takes the stored form.
template <typename T>
struct PWGenericRect {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    constexpr PWGenericRect() = default;
    constexpr explicit PWGenericRect(T left, T top, T right, T bottom)
        : x(left), y(top), width(right - left), height(bottom - top) {}
    [[nodiscard]] static constexpr PWGenericRect FromSize(T left, T top, T across, T down) {
        PWGenericRect rect(left, top, left, top);
        rect.width = across;
        rect.height = down;
        return rect;
    }

    [[nodiscard]] constexpr T GetLeft() const { return x; }
    [[nodiscard]] constexpr T GetTop() const { return y; }
    [[nodiscard]] constexpr T GetRight() const { return x + width; }
    [[nodiscard]] constexpr T GetBottom() const { return y + height; }
    [[nodiscard]] constexpr T GetWidth() const { return width; }
    [[nodiscard]] constexpr T GetHeight() const { return height; }
    [[nodiscard]] constexpr PWGenericPoint<T> GetTopLeft() const { return {x, y}; }
    [[nodiscard]] constexpr PWGenericPoint<T> GetBottomRight() const { return {GetRight(), GetBottom()}; }
    [[nodiscard]] constexpr PWGenericPoint<T> GetCenter() const { return {x + width / 2, y + height / 2}; }

    constexpr void SetWidth(T value) { width = value; }
    constexpr void SetHeight(T value) { height = value; }
    /// Each of these moves one edge and leaves the opposite one where it is.
    constexpr void SetLeft(T value) { *this = PWGenericRect(value, y, GetRight(), GetBottom()); }
    constexpr void SetTop(T value) { *this = PWGenericRect(x, value, GetRight(), GetBottom()); }
    constexpr void SetBottom(T value) { height = value - y; }

    /// Makes the width and the height positive, keeping the area.
    constexpr void NormalizeRect() {
        *this = PWGenericRect(std::min(x, GetRight()), std::min(y, GetBottom()), std::max(x, GetRight()),
                              std::max(y, GetBottom()));
    }

    [[nodiscard]] constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr bool Contains(const PWGenericPoint<T>& point) const {
        return x <= point.x && point.x < GetRight() && y <= point.y && point.y < GetBottom();
    }
    [[nodiscard]] constexpr bool Contains(const PWGenericRect& other) const {
        return x <= other.x && GetRight() >= other.GetRight() && y <= other.y && GetBottom() >= other.GetBottom();
    }
    /// Edges that only touch do not intersect.
    [[nodiscard]] constexpr bool Intersects(const PWGenericRect& other) const {
        return width != 0 && height != 0 && other.width != 0 && other.height != 0 && other.y < GetBottom() &&
               other.GetBottom() > y && other.x < GetRight() && other.GetRight() > x;
    }

    /// The common area; all zero when the two lie apart.
    [[nodiscard]] constexpr PWGenericRect Intersect(const PWGenericRect& other) const {
        const PWGenericRect common(std::max(x, other.x), std::max(y, other.y), std::min(GetRight(), other.GetRight()),
                                   std::min(GetBottom(), other.GetBottom()));
        return common.width < 0 || common.height < 0 ? PWGenericRect() : common;
    }
    /// The smallest rectangle that covers both; the other one when this one is empty.
    [[nodiscard]] constexpr PWGenericRect Union(const PWGenericRect& other) const {
        return IsEmpty()
                   ? other
                   : PWGenericRect(std::min(x, other.x), std::min(y, other.y), std::max(GetRight(), other.GetRight()),
                                   std::max(GetBottom(), other.GetBottom()));
    }
    /// Grown on every side; negative amounts shrink it.
    [[nodiscard]] constexpr PWGenericRect Inflated(T across, T down) const {
        return PWGenericRect(x - across, y - down, GetRight() + across, GetBottom() + down);
    }

    constexpr PWGenericRect operator+(const PWGenericPoint<T>& by) const {
        return FromSize(x + by.x, y + by.y, width, height);
    }
    constexpr PWGenericRect operator-(const PWGenericPoint<T>& by) const {
        return FromSize(x - by.x, y - by.y, width, height);
    }
    constexpr PWGenericRect& operator+=(const PWGenericPoint<T>& by) { return *this = *this + by; }
    constexpr PWGenericRect& operator-=(const PWGenericPoint<T>& by) { return *this = *this - by; }
    constexpr bool operator==(const PWGenericRect&) const = default;
};

inline constexpr PWGenericRect<int> kZeroRect;
