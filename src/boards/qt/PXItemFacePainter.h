#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/geometry/PWGenericRect.h"

#include <QPixmap>
#include <string>

class PWGraphics;
class PWItem;
struct PWAttributeControlSpec;

/// Draws an item's face as its fields show while no one edits them: its body, the text of each shown field cut to
/// the field as the field cuts it, a field's placeholder while it is empty, and the frame. It needs no window, so
/// the view's pictures, the drag's picture and the PDF page are made without one.
class PXItemFacePainter {
public:
    /// Draws into the graphics in the item's own board units, {0, 0, width, height}, at the graphics' scale.
    static void Paint(PWGraphics& graphics, PWItem& item);
    /// The item's body and frame alone, as `Paint` draws them.
    static void PaintBlank(PWGraphics& graphics, PWItem& item);
    /// The item at `scale` device pixels to a board unit, on a picture of the screen's pixel ratio that is
    /// transparent wherever the item draws nothing.
    [[nodiscard]] static QPixmap Render(PWItem& item, double scale, double pixelRatio);
    /// What the field shows: the formatted value, or nothing.
    [[nodiscard]] static std::string GetFieldText(const PWItem& item, const std::string& name,
                                                  const PWAttributeControlSpec& spec);
};

/// The frame of an item at the origin: width and height each one less, as frames are stroked inside, so that the
/// frame lies within the item's bounds, and within a picture of them.
[[nodiscard]] PWGenericRect<int> MakeInclusiveRect(const PWGenericPoint<int>& origin, int width, int height);
