#include "platform/qt/PXUserInput.h"

#include <QMouseEvent>

bool IsUserInputMessage(const QEvent& event) {
    const auto isButton = [&](Qt::MouseButtons buttons) {
        return buttons.testFlag(static_cast<const QMouseEvent&>(event).button());
    };
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        return isButton(Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return isButton(Qt::LeftButton | Qt::MiddleButton);
    default:
        return false;
    }
}
