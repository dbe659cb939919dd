#include "boards/qt/PXOverlayWindowDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "core/PWCoreUtils.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/qt/graphics/PXGraphicsImp.h"

#include <QPainter>

#include <cmath>

namespace {

int CeilToInt(double value) {
    return static_cast<int>(std::lround(std::ceil(value)));
}

} // namespace

PXOverlayWindowDelegateCascade::Geometry PXOverlayWindowDelegateCascade::Measure() {
    Geometry geometry;
    geometry.scale = PWCoreUtils::AdjustToDeviceDPI(kCardScale);
    geometry.step = CeilToInt(PWCoreUtils::AdjustToDeviceDPI(geometry.scale * 10));
    geometry.card = QRect(0, 0, CeilToInt(kCardWidth * geometry.scale), CeilToInt(kCardHeight * geometry.scale));
    return geometry;
}

QRect PXOverlayWindowDelegateCascade::GetPlacement(const QPoint& globalPoint, const std::list<PWUUID>& items) const {
    const auto board = GetView().GetBoard();
    if (!board || items.empty() || !board->GetItem(items.front()))
        return {};
    const Geometry geometry = Measure();
    const int more = static_cast<int>(items.size()) - 1;
    return {globalPoint,
            QSize(geometry.card.width() + geometry.step * more, geometry.card.height() + geometry.step * more)};
}

std::optional<QRegion> PXOverlayWindowDelegateCascade::GetRegion(const std::list<PWUUID>& items) const {
    if (!GetView().GetBoard() || items.empty())
        return std::nullopt;
    const Geometry geometry = Measure();
    QRegion region;
    for (int k = 0; k < static_cast<int>(items.size()); ++k)
        region += geometry.card.translated(k * geometry.step, k * geometry.step);
    return region;
}

void PXOverlayWindowDelegateCascade::Draw(QPainter& painter, const std::list<PWUUID>& items) const {
    const auto board = GetView().GetBoard();
    if (!board)
        return;
    const Geometry geometry = Measure();
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    int k = 0;
    for (const PWUUID& id : items) {
        const auto item = board->GetItem(id);
        if (!item)
            continue;
        const int offset = k++ * geometry.step;
        const auto rect = PWGenericRect<int>::FromSize(geometry.card.x() + offset, geometry.card.y() + offset,
                                                       geometry.card.width() - 1, geometry.card.height() - 1);
        const int frame = item->GetFrameWidth();
        graphics.FrameAndFillRect(rect, PWPenSpec(frame, frame, item->GetFrameColor()),
                                  PWFillSpec(item->GetBackgroundColor()));
    }
}
