#include "boards/beatboard/PWBeatDisplayBoard.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"

#include <cmath>

namespace {

constexpr char kEmptyBoardHint[] = "Double-click to create a beat";
constexpr double kHintFontSize = 24.0;
constexpr PWColor kHintColor{35840, 35840, 35840};
/// The closest that grid lines are drawn, in device pixels.
constexpr double kFinestGridSpacing = 4;

} // namespace

void PWBeatDisplayBoard::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    graphics.FillRect(rect, PWThemes::GetInstance().GetColor(themes::kBoardBkgColor));
    DrawGrid(graphics, rect);
}

void PWBeatDisplayBoard::DrawForeground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    PWDisplayBoard::DrawForeground(graphics, rect);
    if (IsEmpty())
        DrawEmptyBoardHint(graphics, rect);
}

void PWBeatDisplayBoard::DrawGrid(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const double spacing = GetGridSize() * GetZoomFactor();
    // Lines closer than this read as a grey texture over the whole board rather than as a grid, and only cost time.
    if (spacing < kFinestGridSpacing)
        return;
    const PWPenSpec pen(1, 1, PWThemes::GetInstance().GetColor(themes::kBoardForeColor));
    const int right = rect.GetRight();
    const int bottom = rect.GetBottom();
    for (double x = spacing / 2; std::lround(x) < right; x += spacing) {
        const int at = static_cast<int>(std::lround(x));
        graphics.DrawLine({at, 0}, {at, bottom}, pen);
    }
    for (double y = spacing / 2; y < bottom; y += spacing) {
        const int at = static_cast<int>(std::lround(y));
        graphics.DrawLine({0, at}, {right, at}, pen);
    }
}

void PWBeatDisplayBoard::DrawEmptyBoardHint(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const int size = static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(kHintFontSize)));
    const PWFontSpec font(fontnames::kArial, size, PWStyleBits::Bold, kHintColor, PWColorUtils::GetWindowColor());
    const PWPoint extent = graphics.GetTextExtent(kEmptyBoardHint, font);
    const int x = rect.x + rect.width / 2 - extent.x / 2;
    const int y = rect.y + rect.height / 2 - extent.y / 2;
    graphics.DrawString(kEmptyBoardHint, PWGenericRect<int>::FromSize(x, y, extent.x, extent.y), PWTextAlign::Left,
                        font);
}
