#include "dialogs/controls/PXColorPicker.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QColorDialog>

PWColor PXColorPicker::PickColor(const PWColor* initial) {
    // The dialog holds 8 bits a channel: each is cut, not rounded, as in the script's colour references.
    const bool given = initial && ToQColor(*initial).isValid();
    QColorDialog dialog(given ? ToQColor(PWColor::FromColorRef(initial->GetColorRef())) : QColor(Qt::black));
    if (!PXApp::RunModal(dialog))
        return PWColor::kInvalid;
    return ToPWColor(QColor(dialog.currentColor().rgb()));
}
