#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

/// How much two spans share; negative by the size of the gap when they lie apart.
std::int64_t GetOverlap(int firstStart, int firstEnd, int secondStart, int secondEnd) {
    return std::int64_t{std::min(firstEnd, secondEnd)} - std::max(firstStart, secondStart);
}

enum class Placing { Overlapping, InLine, Diagonal };

/// The smaller the rank, the better the monitor shows the rectangle.
std::pair<Placing, std::int64_t> Rank(const PWRect& monitor, const PWRect& rect) {
    const auto across = GetOverlap(monitor.x, monitor.GetRight(), rect.x, rect.GetRight());
    const auto down = GetOverlap(monitor.y, monitor.GetBottom(), rect.y, rect.GetBottom());
    if (across > 0 && down > 0)
        return {Placing::Overlapping, -across * down};
    if (across > 0 || down > 0)
        return {Placing::InLine, -std::min(across, down)};
    return {Placing::Diagonal, -std::max(across, down)};
}

} // namespace

PWRect PWGraphics::GetVirtualScreenRect() {
    return PWGraphicsFactory::Get().GetVirtualScreenRect();
}

int PWGraphics::GetScreenColorDepth() {
    return PWGraphicsFactory::Get().GetScreenColorDepth();
}

double PWGraphics::GetScreenDPI() {
    return PWGraphicsFactory::Get().GetScreenDPI();
}

PWRect PWGraphics::GetMonitorRect(int index, bool workArea) {
    return PWGraphicsFactory::Get().GetMonitorRect(index, workArea);
}

PWRect PWGraphics::GetBestMonitorRect(const PWRect& rect) {
    PWRect best = GetMonitorRect(0, true);
    for (int index = 1; index < PWGraphicsFactory::Get().GetMonitorCount(); ++index) {
        const PWRect monitor = GetMonitorRect(index, true);
        if (Rank(monitor, rect) < Rank(best, rect))
            best = monitor;
    }
    return best;
}
