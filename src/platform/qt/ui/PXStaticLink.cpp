#include "platform/qt/ui/PXStaticLink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

namespace {

constexpr QColor kHoverColor(0x00, 0x80, 0x80);

bool Activates(const QEvent& event, const QRect& bounds) {
    if (event.type() == QEvent::MouseButtonRelease) {
        const auto& click = static_cast<const QMouseEvent&>(event);
        return click.button() == Qt::LeftButton && bounds.contains(click.pos());
    }
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PXStaticLink::PXStaticLink(const QString& text, QString target, QWidget* parent)
    : QLabel(text, parent), mTarget(std::move(target)) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
    ShowColor();
}

bool PXStaticLink::event(QEvent* event) {
    if (Activates(*event, rect())) {
        Open();
        return true;
    }
    const bool handled = QLabel::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::FocusIn || type == QEvent::FocusOut)
        ShowColor();
    return handled;
}

void PXStaticLink::Open() {
    if (QDesktopServices::openUrl(QUrl::fromUserInput(mTarget.isEmpty() ? text() : mTarget)))
        mVisited = true;
    else
        QApplication::beep();
    ShowColor();
}

void PXStaticLink::ShowColor() {
    // The theme's own link colours, which are blue and purple by day, keep the link legible by night.
    QPalette colors;
    if (underMouse() || hasFocus()) {
        colors.setColor(QPalette::Link, kHoverColor);
        colors.setColor(QPalette::LinkVisited, kHoverColor);
    }
    setPalette(colors);
    setForegroundRole(mVisited ? QPalette::LinkVisited : QPalette::Link);
}
