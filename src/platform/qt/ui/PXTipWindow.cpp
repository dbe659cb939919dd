#include "platform/qt/ui/PXTipWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

/// Between the text and the box, across and down; and between the box and the point.
constexpr int kExtraWidth = 5;
constexpr int kExtraHeight = 4;
constexpr int kGapAbovePoint = 2;

} // namespace

PXTipWindow::PXTipWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(QApplication::font("QStatusBar"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    // A tip is never blocked itself, so it learns of a modal dialog from the window it belongs to.
    if (owner)
        owner->window()->installEventFilter(this);
}

void PXTipWindow::SetText(const QString& text) {
    mText = text;
    update();
}

void PXTipWindow::ShowAt(const QPoint& point) {
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(mText) + kExtraWidth, metrics.height() + kExtraHeight);
    const QScreen* screen = QGuiApplication::screenAt(point);
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    const int x = std::max(area.left(), std::min(point.x(), area.right() + 1 - size.width()));
    setGeometry(x, point.y() - metrics.height() - kGapAbovePoint, size.width(), size.height());
    show();
    raise();
    update();
}

void PXTipWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::ToolTipBase));
    painter.setPen(colours.color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, mText);
}

bool PXTipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        hide();
    return QWidget::eventFilter(watched, event);
}
