#pragma once

/// A position in the plane; y grows downwards.
template <typename T>
struct PWGenericPoint {
    T x = 0;
    T y = 0;

    constexpr PWGenericPoint() = default;
    constexpr PWGenericPoint(T across, T down) : x(across), y(down) {}

    [[nodiscard]] constexpr T GetX() const { return x; }
    [[nodiscard]] constexpr T GetY() const { return y; }
    constexpr void SetX(T value) { x = value; }
    constexpr void SetY(T value) { y = value; }

    constexpr PWGenericPoint operator+(const PWGenericPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr PWGenericPoint operator-(const PWGenericPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr PWGenericPoint& operator+=(const PWGenericPoint& other) { return *this = *this + other; }
    constexpr PWGenericPoint& operator-=(const PWGenericPoint& other) { return *this = *this - other; }
    constexpr bool operator==(const PWGenericPoint&) const = default;
};

/// A size.
template <typename T>
struct PWGenericDimension {
    T width = 0;
    T height = 0;

    constexpr bool operator==(const PWGenericDimension&) const = default;
};

/// A displacement.
template <typename T>
struct PWGenericOffset {
    T x = 0;
    T y = 0;

    constexpr bool operator==(const PWGenericOffset&) const = default;
};
