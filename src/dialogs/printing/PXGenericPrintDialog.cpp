#include "dialogs/printing/PXGenericPrintDialog.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PXPrinterGroup.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "document/PWDocument.h"
#include "views/documents/PXTitlePageDocument.h"

#include <fmt/format.h>

namespace {

enum RangeChoice { kAllPages, kSomePages, kSelection };

constexpr int kHighestPage = 0xFFFF;

} // namespace

bool PXGenericPrintDialog::DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>& spec, int pageCount) {
    int choice = mSelection && mOffersSelection ? kSelection : kAllPages;
    int from = 1;
    int to = std::max(pageCount, 1);
    const int highest = pageCount > 0 ? pageCount : kHighestPage;

    PXDialog dialog("Print");
    const PXPrinterGroup printer(dialog.GetForm(), dynamic_cast<PXPrintSpec&>(*spec), true);
    dialog.GetOKButton()->setEnabled(printer.HasPrinter());
    if (!mDocument || !dynamic_cast<PXTitlePageDocument*>(&mDocument->GetPlatformDocument())) {
        PXForm& range = dialog.GetForm().AddGroup("Print range");
        const std::vector<QRadioButton*> radios = range.AddRadios({"&All", "Pa&ges", "&Selection"}, choice);
        radios[kSelection]->setHidden(!mOffersSelection);
        EnableWhileChecked(radios[kSomePages],
                           {range.AddNumber("&From:", from, 1, highest), range.AddNumber("&To:", to, 1, highest)});
    }
    if (!dialog.Run())
        return false;

    printer.Store();
    spec->SetPageRange(choice == kSomePages ? fmt::format("{}-{}", from, to) : std::string());
    mSelection = choice == kSelection;
    return true;
}
