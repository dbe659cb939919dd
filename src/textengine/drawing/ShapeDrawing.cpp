#include "textengine/drawing/ShapeDrawing.h"

#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/geometry/Geometry.h"

namespace textengine {

void DrawShape(TextRecord& text, Canvas& canvas, const Shape& shape, Point offset, const std::optional<Rect>& clip) {
    if (!text.hooks.erasePage) {
        return;
    }
    const DeviceSwap swap(text, canvas);
    const std::span<const Rect> rects = shape.Rects();
    for (std::size_t index = 0; index < rects.size(); ++index) {
        if (const auto part = SectRect(rects[index], clip.value_or(shape.Bounds()))) {
            const bool isLast = index + 1 == rects.size();
            text.hooks.erasePage(text, {canvas, static_cast<int>(index), OffsetRect(*part, offset), offset, isLast});
        }
    }
}

} // namespace textengine
