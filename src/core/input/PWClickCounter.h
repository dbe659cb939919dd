#pragma once

#include "core/geometry/PWGenericPoint.h"

#include <cstdint>

/// Counts mouse presses that follow each other quickly in one place: single, double, triple.
class PWClickCounter {
public:
    void RegisterClick(const PWGenericPoint<int>& point);
    void Reset() { *this = {}; }

    [[nodiscard]] int GetClickCount() const { return mCount; }
    [[nodiscard]] bool IsNearLastClick(const PWGenericPoint<int>& point) const;
    [[nodiscard]] bool IsWithinDoubleClickTime(std::int64_t ticks) const;

    /// In milliseconds. Half a second until the desktop's own is set.
    [[nodiscard]] static int GetDoubleClickTime();
    static void SetDoubleClickTime(int milliseconds);

private:
    int mCount = 0;
    std::int64_t mLastTicks = 0;
    PWGenericPoint<int> mLastPoint;
};
