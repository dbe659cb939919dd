#pragma once

#include <QImage>
#include <QRect>
#include <functional>

class QPainter;

/// Drawing of something long and a few pixels across, such as a scroll bar, a band of rows at a time.
///
/// Qt's raster engine hands a fill of 96 spans or more to its threads and waits for them. A span is a row of a fill;
/// a line a pixel wide, drawn without a clip of the painter's own, is a span for each of its pixels, while under such
/// a clip the engine writes its pixels itself. Waking the threads costs many times the drawing, so a drawing as
/// long as the window is made on the thread that paints: under a clip, in bands of at most `kBandPixels` rows of
/// device pixels, so that no fill has enough rows to be shared out.
namespace PXBandedDrawing {

/// The most rows of device pixels in a band: one fewer than the raster engine shares among its threads.
inline constexpr int kBandPixels = 95;

/// Draws what `draw` paints over `rect` a band of rows at a time, all into an image that is then laid on the painter;
/// `draw` is told the band, outside which nothing it draws shows. A drawing across, no taller than a band, is one
/// pass. False, with nothing drawn, where the painter does not paint whole pixels of a raster at a scale of 1 or an
/// even one, or where `rect` is shorter than a band both ways, so that nothing drawn in it reaches the engine's
/// threads. The drawing must lie
/// inside `rect` and cover it opaquely, as a scroll bar's groove does, for the bands to be the pixels that it would
/// draw by itself.
bool Draw(QPainter& painter, const QRect& rect, const std::function<void(QPainter&, const QRect&)>& draw);

/// Whether `Draw` would draw over `rect` on the painter in bands, rather than refuse.
[[nodiscard]] bool Takes(const QPainter& painter, const QRect& rect);
/// The pixels that `Draw` would lay on the painter, in an image of `rect` at the painter's scale; null where `Draw`
/// would refuse.
[[nodiscard]] QImage Render(const QPainter& painter, const QRect& rect,
                            const std::function<void(QPainter&, const QRect&)>& draw);
/// Lays an image that `Render` made for `rect` on the painter, a band at a time, so that the engine keeps that to the
/// painting thread too.
void Lay(QPainter& painter, const QRect& rect, const QImage& image);

} // namespace PXBandedDrawing
