#pragma once

#include "textengine/Types.h"

#include <optional>

namespace textengine {

class Canvas;
class Shape;

/// Clears the part of a shape that lies inside the clip, each rectangle as if it were a page of the text.
/// Shape and clip are in text coordinates; the offset takes them to the canvas.
void DrawShape(TextRecord& text, Canvas& canvas, const Shape& shape, Point offset = {},
               const std::optional<Rect>& clip = {});

} // namespace textengine
