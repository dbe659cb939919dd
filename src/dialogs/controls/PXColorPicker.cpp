#include "dialogs/controls/PXColorPicker.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QColorDialog>

PWColor PXColorPicker::PickColor(const PWColor* initial) {
    const QColor start = initial ? ToQColor(*initial) : QColor();
    QColorDialog dialog(start.isValid() ? start : QColor(Qt::black));
    if (!PXApp::RunModal(dialog))
        return PWColor::kInvalid;
    return ToPWColor(QColor(dialog.currentColor().rgb()));
}
