#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

/// The room for windows on the screen that holds the point, or else on the first.
[[nodiscard]] inline QRect GetScreenRectAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

/// Moves a rectangle by as little as brings it inside the bounds, or at least its top left corner.
[[nodiscard]] inline QRect MoveInside(QRect rect, const QRect& bounds) {
    rect.moveRight(std::min(rect.right(), bounds.right()));
    rect.moveBottom(std::min(rect.bottom(), bounds.bottom()));
    rect.moveTo(std::max(rect.left(), bounds.left()), std::max(rect.top(), bounds.top()));
    return rect;
}
