#pragma once

#include <QRect>
#include <functional>

class QPainter;

/// Drawing of something long and a few pixels across, such as a scroll bar, a band at a time.
///
/// Qt's raster engine hands a fill of more than about a hundred spans to its threads and waits for them, where a span
/// is a row of a fill or a pixel of a line a pixel wide. A scroll bar's gradient and edges, as long as the bar, are
/// such fills, so waking the threads costs many times the drawing itself. Drawn in bands of `kBandPixels` device
/// pixels along its length, each a fill of fewer spans, it all stays on the thread that paints.
namespace PXBandedDrawing {

/// The length of a band in device pixels: the two long edges of a rectangle along the bar, within a band, are fewer
/// spans than the raster engine shares out. A band that holds the end of a rectangle as well shares one fill of a few
/// more between two threads, rather than one fill of the whole length among all of them.
inline constexpr int kBandPixels = 47;

/// Draws what `draw` paints over `rect` a band at a time along its longer side, all into an image that is then
/// laid on the painter; `draw` is told the band, outside which nothing it draws shows. False, with nothing drawn,
/// where the painter does not paint whole pixels of a raster or `rect` fits in one band. The drawing must lie
/// inside `rect` and cover it opaquely, as a scroll bar's groove does, for the bands to be the pixels that it would
/// draw by itself.
bool Draw(QPainter& painter, const QRect& rect, const std::function<void(QPainter&, const QRect&)>& draw);

} // namespace PXBandedDrawing
