#include "dialogs/controls/PXSheetPage.h"

#include "dialogs/controls/PXForm.h"

PXSheetPage::PXSheetPage(const QString& title) : mForm(new PXForm(this)) {
    setWindowTitle(title);
}
