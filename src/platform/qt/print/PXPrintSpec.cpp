#include "platform/qt/print/PXPrintSpec.h"

#include "core/PWCoreUtils.h"
#include "platform/qt/print/PXPrintContext.h"

#include <QPrinter>

std::unique_ptr<PWPrintContextImp> PXPrintSpec::CreatePrintContext() {
    if (!mPrinter)
        return std::make_unique<PWNullPrintContextImp>();
    return std::make_unique<PXPrintContext>(mPrinter);
}

void PXPrintSpec::SetPaperSize(double width, double height) {
    mPaperSize = {width, height};
    const PWPoint points = PWCoreUtils::InchesToPointsPair({width, height});
    CreatePrintContext()->SetPaperRect(PWRect::FromSize(0, 0, points.x, points.y));
}
