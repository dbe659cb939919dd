#include "platform/qt/graphics/PXImageFactory.h"

namespace {

constexpr QSize kBadgeSize(50, 50);
constexpr QColor kBadgeGray(0x80, 0x80, 0x80);

// An outline that lies inside another makes a hole in it.

QPainterPath Polygons(std::initializer_list<QPolygonF> polygons) {
    QPainterPath path;
    for (const QPolygonF& polygon : polygons) {
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path;
}

QPainterPath Disc(const QPolygonF& hole) {
    QPainterPath path = Polygons({hole});
    path.addEllipse(1, 1, 48, 48);
    return path;
}

QPolygonF Plus() {
    return {{{22, 11},
             {28, 11},
             {28, 22},
             {39, 22},
             {39, 28},
             {28, 28},
             {28, 39},
             {22, 39},
             {22, 28},
             {11, 28},
             {11, 22},
             {22, 22}}};
}

QPainterPath SpeechBubble() {
    QPainterPath body;
    body.addEllipse(1, 2, 48, 42);
    return body.united(Polygons({{{{8, 34}, {3, 49}, {22, 42}}}}));
}

QPainterPath Clapperboard() {
    return Polygons({QRectF(4, 22, 42, 24),
                     {{{2, 13}, {43, 3}, {45, 11}, {4, 21}}},
                     {{{11, 12}, {17, 10.5}, {15, 17}, {9, 18.5}}},
                     {{{23, 9}, {29, 7.5}, {27, 14}, {21, 15.5}}},
                     {{{35, 6}, {41, 4.5}, {39, 11}, {33, 12.5}}}});
}

QPainterPath Padlock() {
    constexpr double kHalfTurn = 180;
    QPainterPath path({1.75, 4.75});
    path.arcTo(QRectF(1.75, 0, 6.5, 6.5), kHalfTurn, -kHalfTurn);
    path.lineTo(8.25, 4.75);
    path.lineTo(7, 4.75);
    path.arcTo(QRectF(3, 1.25, 4, 4), 0, kHalfTurn);
    path.lineTo(3, 4.75);
    path.addRoundedRect(QRectF(0.5, 4.75, 9, 6.25), 1, 1);
    return path;
}

} // namespace

std::optional<PXStockShape> PXImageFactory::GetShape(PWStockImage image) {
    const auto badge = [](const QPainterPath& outline) { return PXStockShape{kBadgeSize, outline, kBadgeGray}; };
    switch (image) {
    case PWStockImage::WedgeMask:
    case PWStockImage::Wedge:
        return {{{14, 16}, Polygons({{{{0, 0}, {14, 0}, {14, 16}, {7, 11}, {0, 16}}}}), Qt::black}};
    case PWStockImage::Add:
    case PWStockImage::AddAlternate:
        return badge(Disc(Plus()));
    case PWStockImage::SpeechBubble:
        return badge(SpeechBubble());
    case PWStockImage::Clapperboard:
        return badge(Clapperboard());
    case PWStockImage::Remove:
        return badge(Disc(QRectF(11, 22, 28, 6)));
    case PWStockImage::Next:
        return badge(Polygons({{{{8, 4}, {44, 25}, {8, 46}}}}));
    case PWStockImage::Previous:
        return badge(Polygons({{{{42, 4}, {6, 25}, {42, 46}}}}));
    case PWStockImage::Padlock:
        return {{{10, 11}, Padlock(), kBadgeGray}};
    case PWStockImage::Diamond:
        return {{{82, 82}, Polygons({{{{41, 0}, {82, 41}, {41, 82}, {0, 41}}}}), Qt::black}};
    case PWStockImage::Arrowhead:
        return {{{100, 144}, Polygons({{{{50, 0}, {100, 144}, {0, 144}}}}), Qt::black}};
    }
    return std::nullopt;
}
