#include "views/documents/PXDisplay.h"

#include <QWidget>

PWRect PXDisplay::GetScreenClientRect() const {
    const QWidget& client = GetClientWidget();
    const QPoint origin = client.mapToGlobal(QPoint(0, 0));
    return PWRect::FromSize(origin.x(), origin.y(), client.width(), client.height());
}
