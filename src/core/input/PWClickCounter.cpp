#include "core/input/PWClickCounter.h"

#include "core/scheduling/PWClock.h"

#include <cstdlib>

namespace {

/// The horizontal and vertical distances, added.
constexpr int kMaxClickDistance = 4;

constinit int gDoubleClickTime = 500;

} // namespace

void PWClickCounter::RegisterClick(const PWGenericPoint<int>& point) {
    const PWTicks now = PWClock::Now();
    const bool sameClickAgain = mCount > 0 && now == mLastTicks;
    if (sameClickAgain)
        return;
    mCount = IsWithinDoubleClickTime(now) && IsNearLastClick(point) ? mCount + 1 : 1;
    mLastTicks = now;
    mLastPoint = point;
}

bool PWClickCounter::IsNearLastClick(const PWGenericPoint<int>& point) const {
    return std::abs(point.x - mLastPoint.x) + std::abs(point.y - mLastPoint.y) <= kMaxClickDistance;
}

bool PWClickCounter::IsWithinDoubleClickTime(std::int64_t ticks) const {
    return ticks - mLastTicks <= gDoubleClickTime;
}

int PWClickCounter::GetDoubleClickTime() {
    return gDoubleClickTime;
}

void PWClickCounter::SetDoubleClickTime(int milliseconds) {
    gDoubleClickTime = milliseconds;
}
