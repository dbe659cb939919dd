#include "dialogs/printing/PXPrinterGroup.h"

#include "dialogs/controls/PXForm.h"
#include "platform/qt/print/PXPrintSpec.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr int kMostCopies = 999;

/// A printer that writes a file goes by that file.
QString GetName(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

PXPrinterGroup::PXPrinterGroup(PXForm& form, PXPrintSpec& spec, bool offerCopies)
    : mSpec(spec), mNames(QPrinterInfo::availablePrinterNames()) {
    const QPrinter* printer = spec.GetPrinter().get();
    const QString current = printer ? GetName(*printer) : QPrinterInfo::defaultPrinterName();
    if (printer && !mNames.contains(current))
        mNames.prepend(current);
    mChosen = std::max(0, static_cast<int>(mNames.indexOf(current)));
    mBothSides = printer && printer->duplex() != QPrinter::DuplexNone;

    PXForm& group = form.AddGroup("Printer");
    if (!HasPrinter()) {
        group.AddText("No printer is installed.");
        return;
    }
    group.AddChoice("&Name:", mNames, mChosen);
    QCheckBox* bothSides = MakeCheck("Print on both sides", mBothSides);
    if (offerCopies)
        group.AddRow("C&opies:", {MakeNumber(mCopies, 1, kMostCopies), MakeCheck("Co&llate", mCollate), bothSides});
    else
        group.Add(bothSides);
}

void PXPrinterGroup::Store() const {
    if (!HasPrinter())
        return;
    if (const QString& name = mNames[mChosen]; !mSpec.GetPrinter() || GetName(*mSpec.GetPrinter()) != name)
        mSpec.SetPrinter(std::make_shared<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution));

    QPrinter& printer = *mSpec.GetPrinter();
    printer.setCopyCount(mCopies);
    printer.setCollateCopies(mCollate);
    printer.setDuplex(mBothSides ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!mSpec.GetPaperSize().isEmpty())
        printer.setPageSize(QPageSize(mSpec.GetPaperSize(), QPageSize::Inch));
}
