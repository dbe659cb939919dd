#pragma once

#include <algorithm>
#include <compare>
#include <limits>
#include <utility>

/// A half-open stretch from start to end. In a text, both count UTF-16 units.
/// The default value is "no range". The flag takes no part in comparisons.
template <typename T>
struct PWGenericRange {
    T start = std::numeric_limits<T>::max();
    T end = 0;
    /// Means what the range's producer says: for a page, that it reaches the end of the text.
    bool flag = false;

    constexpr PWGenericRange() = default;
    constexpr PWGenericRange(T first, T last, bool flagged = false) : start(first), end(last), flag(flagged) {}

    [[nodiscard]] constexpr T GetStart() const { return start; }
    [[nodiscard]] constexpr T GetEnd() const { return end; }
    [[nodiscard]] constexpr T GetLength() const { return IsEmpty() ? T{} : end - start; }
    [[nodiscard]] constexpr bool IsEmpty() const { return end <= start; }
    /// Whether this is "no range", as opposed to an empty range somewhere.
    [[nodiscard]] constexpr bool IsNull() const { return *this == PWGenericRange(); }
    [[nodiscard]] constexpr bool Contains(T offset) const { return start <= offset && offset < end; }
    [[nodiscard]] constexpr bool Intersects(const PWGenericRange& other) const {
        return start < other.end && other.start < end;
    }

    /// The smallest range that covers both. No range stays no range.
    [[nodiscard]] constexpr PWGenericRange Union(const PWGenericRange& other) const {
        return IsNull() ? *this : PWGenericRange(std::min(start, other.start), std::max(end, other.end));
    }

    constexpr bool operator==(const PWGenericRange& other) const { return start == other.start && end == other.end; }
    constexpr auto operator<=>(const PWGenericRange& other) const {
        return std::pair(start, end) <=> std::pair(other.start, other.end);
    }
};

inline constexpr PWGenericRange<int> kNoRange;
