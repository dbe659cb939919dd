#include "platform/qt/graphics/PXStrokeCache.h"

#include <QPainter>
#include <QWidget>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

/// A wave like the one under a misspelt word, from the point, in the painter's units.
std::vector<PWPointF> WaveAt(double left, double baseline, int turns) {
    std::vector<PWPointF> wave;
    for (int turn = 0; turn < turns; ++turn)
        wave.push_back({left + turn * 1.5, baseline + (turn % 2 == 0 ? 2.5 : 1)});
    return wave;
}

/// A card's colour under the wave, so that a copy that blended differently would show.
QImage Ground(double ratio) {
    QImage image(QSize(60, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(250, 236, 180));
    return image;
}

/// The most that a channel of a pixel differs between the images.
int WorstDifference(const QImage& one, const QImage& other) {
    int worst = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return worst;
}

void Prepare(QPainter& painter, double zoom) {
    painter.scale(zoom, zoom);
    painter.setClipRect(QRectF(2, 1, 30, 12));
}

struct Place {
    double ratio;
    double zoom;
    double left;
    double baseline;
};

class StrokeCacheTest : public testing::TestWithParam<Place> {};

TEST_P(StrokeCacheTest, ACopiedLineHasThePixelsOfTheStroke) {
    const auto [ratio, zoom, left, baseline] = GetParam();
    const std::vector<PWPointF> wave = WaveAt(left, baseline, 17);
    const QColor red(255, 0, 0);

    QImage stroked = Ground(ratio);
    {
        QPainter painter(&stroked);
        Prepare(painter, zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(red), 0.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        for (const PWPointF& point : wave)
            line.append({point.x, point.y});
        painter.drawPolyline(line);
    }

    PXStrokeCache cache;
    QImage first;
    for (int time = 0; time < 2; ++time) {
        QImage copied = Ground(ratio);
        QPainter painter(&copied);
        Prepare(painter, zoom);
        const QTransform before = painter.worldTransform();
        ASSERT_TRUE(cache.Draw(painter, wave, 0.75, red));
        EXPECT_EQ(painter.worldTransform(), before);
        painter.end();
        EXPECT_EQ(cache.GetStrokes(), 1) << "drawn again, the line is copied";
        if (time == 0)
            first = copied;
        EXPECT_TRUE(copied == first) << "a copy lays down what the first drawing did";
        // A pen of a pixel or more is stroked as one outline, which the copy matches to the bit. Qt draws a thinner
        // one a stretch at a time, blending where two stretches meet, so that over a ground its pixels differ by
        // a level or two from those of a copy made on none.
        const bool thin = 0.75 * zoom * ratio <= 1;
        EXPECT_LE(WorstDifference(copied, stroked), thin ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, StrokeCacheTest,
                         testing::Values(Place{1, 1, 3, 8}, Place{1, 1, 3.37, 8.6}, Place{1, 1.25, 4.71, 7.15},
                                         Place{2, 1, 3.2, 8.55}, Place{2, 1.5, 2.93, 6.4}, Place{1, 3, 1.1, 1.9}));

TEST(StrokeCache, LeavesToTheStrokeWhatACopyCouldChange) {
    const std::vector<PWPointF> wave = WaveAt(3, 8, 9);
    PXStrokeCache cache;
    const auto draws = [&](auto prepare, const QColor& color) {
        QImage image = Ground(1);
        QPainter painter(&image);
        prepare(painter);
        return cache.Draw(painter, wave, 0.75, color);
    };
    EXPECT_TRUE(draws([](QPainter&) {}, Qt::red));
    EXPECT_FALSE(draws([](QPainter&) {}, QColor(255, 0, 0, 128)));
    EXPECT_FALSE(draws([](QPainter& painter) { painter.rotate(10); }, Qt::red));
    EXPECT_FALSE(draws([](QPainter& painter) { painter.setOpacity(0.5); }, Qt::red));
    EXPECT_FALSE(
        draws([](QPainter& painter) { painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }, Qt::red));
    QImage image = Ground(1.5);
    QPainter painter(&image);
    EXPECT_FALSE(cache.Draw(painter, wave, 0.75, Qt::red)) << "a ratio of 1.5 puts no copy on whole pixels";
}

/// Draws a wave on a card's colour, through the cache or stroked, at its place in a window.
class WavePanel final : public QWidget {
public:
    WavePanel(QWidget& window, QPoint place, PXStrokeCache* cache) : QWidget(&window), mCache(cache) {
        setGeometry(QRect(place, QSize(40, 16)));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(250, 236, 180));
        const std::vector<PWPointF> wave = WaveAt(2.3, 7.6, 17);
        if (mCache) {
            EXPECT_TRUE(mCache->Draw(painter, wave, 1.25, Qt::red));
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(Qt::red), 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        for (const PWPointF& point : wave)
            line.append({point.x, point.y});
        painter.drawPolyline(line);
    }

private:
    PXStrokeCache* mCache;
};

TEST(StrokeCache, AWidgetsCopyLiesWhereItsStrokeWouldInItsWindow) {
    QWidget window;
    window.resize(120, 60);
    PXStrokeCache cache;
    const WavePanel stroked(window, {5, 3}, nullptr);
    const WavePanel copied(window, {57, 31}, &cache);
    const QImage shown = window.grab().toImage();
    const QImage expected =
        shown.copy(QRect(QPoint(5, 3) * shown.devicePixelRatio(), QSize(40, 16) * shown.devicePixelRatio()));
    const QImage actual =
        shown.copy(QRect(QPoint(57, 31) * shown.devicePixelRatio(), QSize(40, 16) * shown.devicePixelRatio()));
    EXPECT_EQ(cache.GetStrokes(), 1);
    EXPECT_EQ(WorstDifference(actual, expected), 0);
}

} // namespace
