#include "platform/qt/print/PXPrintSpec.h"

#include "core/PWCoreUtils.h"

void PXPrintSpec::SetPaperSize(double width, double height) {
    mPaperSize = {width, height};
    const PWPoint points = PWCoreUtils::InchesToPointsPair({width, height});
    CreatePrintContext()->SetPaperRect(PWRect::FromSize(0, 0, points.x, points.y));
}
