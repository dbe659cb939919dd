#include "views/controls/PXScrollBarPictures.h"

#include "views/controls/PXBandedDrawing.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

bool PXScrollBarPictures::Look::operator==(const Look& other) const {
    return rect == other.rect && minimum == other.minimum && maximum == other.maximum && position == other.position &&
           value == other.value && pageStep == other.pageStep && singleStep == other.singleStep &&
           orientation == other.orientation && direction == other.direction && upsideDown == other.upsideDown &&
           state == other.state && parts == other.parts && activeParts == other.activeParts && scale == other.scale &&
           hints == other.hints && ground == other.ground && pen == other.pen && brush == other.brush &&
           palette == other.palette;
}

PXScrollBarPictures::Look PXScrollBarPictures::LookOf(const QPainter& painter, const QStyleOptionSlider& bar,
                                                      const QWidget* widget) {
    // A scroll area's bar takes its shade from the ground of the area that holds it, as the style reads it.
    QColor ground = bar.palette.color(QPalette::Base);
    if (qobject_cast<const QScrollBar*>(widget) && widget->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()->parentWidget()))
            ground = area->palette().color(QPalette::Base);
    return {bar.rect,
            bar.minimum,
            bar.maximum,
            bar.sliderPosition,
            bar.sliderValue,
            bar.pageStep,
            bar.singleStep,
            bar.orientation,
            bar.direction,
            bar.upsideDown,
            bar.state,
            bar.subControls,
            bar.activeSubControls,
            bar.palette,
            ground,
            painter.deviceTransform().m11(),
            painter.renderHints(),
            painter.pen(),
            painter.brush()};
}

bool PXScrollBarPictures::Paint(QPainter& painter, const QStyleOptionSlider& bar, const QWidget* widget,
                                const std::function<void(QPainter&, const QRect&)>& draw) {
    if (!PXBandedDrawing::Takes(painter, bar.rect))
        return false;
    Look look = LookOf(painter, bar, widget);
    const auto kept =
        std::find_if(mPictures.begin(), mPictures.end(), [&](const Picture& p) { return p.look == look; });
    if (kept != mPictures.end()) {
        if (kept != mPictures.begin())
            std::rotate(mPictures.begin(), kept, kept + 1);
        PXBandedDrawing::Lay(painter, bar.rect, mPictures.front().image);
        return true;
    }
    QImage image = PXBandedDrawing::Render(painter, bar.rect, draw);
    PXBandedDrawing::Lay(painter, bar.rect, image);
    mPictures.push_front({std::move(look), std::move(image)});
    if (mPictures.size() > kKept)
        mPictures.pop_back();
    return true;
}
