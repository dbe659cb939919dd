#include "boards/qt/PXOverlayWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

PXOverlayWindow::PXOverlayWindow(QWidget& host) : QWidget(&host) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Dragged cards"));
    hide();
}

PXOverlayWindow::~PXOverlayWindow() = default;

void PXOverlayWindow::SetDelegate(const QWidget* keyWindow, const DelegateFactory& factory) {
    if (!mDelegate || mDelegate->GetKeyWindow() != keyWindow)
        mDelegate = factory();
    update();
}

QRect PXOverlayWindow::GetPlacement(const QPoint& globalPoint, const std::list<PWUUID>& items) const {
    return mDelegate ? mDelegate->GetPlacement(globalPoint, items) : QRect();
}

void PXOverlayWindow::Follow(const QPoint& globalPoint, const std::list<PWUUID>& items) {
    const QRect placement = GetPlacement(globalPoint, items);
    if (placement.isEmpty()) {
        hide();
        return;
    }
    mItems = items;
    if (mDelegate)
        ApplyRegion([&] { return mDelegate->GetRegion(mItems); });
    QWidget* host = parentWidget();
    setGeometry(QRect(host->mapFromGlobal(placement.topLeft()), placement.size()));
    raise();
    show();
    update();
}

QPoint PXOverlayWindow::ApplyRegion(const std::function<std::optional<QRegion>()>& makeRegion) {
    if (!makeRegion)
        return {};
    if (mRegion)
        return -mRegion->boundingRect().topLeft();
    std::optional<QRegion> region = makeRegion();
    if (!region)
        return {};
    const QPoint offset = -region->boundingRect().topLeft();
    region->translate(offset);
    mRegion = std::move(region);
    // The kept shape is the one the overlay has, however the drag changes before it is discarded.
    setMask(*mRegion);
    return offset;
}

void PXOverlayWindow::paintEvent(QPaintEvent* /*event*/) {
    if (!mDelegate)
        return;
    // The cards are drawn whole first and faded as one picture, so that where they overlap they are no darker.
    const double ratio = devicePixelRatioF();
    QPixmap cards(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    if (cards.isNull())
        return;
    cards.setDevicePixelRatio(ratio);
    cards.fill(Qt::transparent);
    {
        QPainter offscreen(&cards);
        mDelegate->Draw(offscreen, mItems);
    }
    QPainter painter(this);
    painter.setOpacity(kOpacity);
    painter.drawPixmap(0, 0, cards);
}
