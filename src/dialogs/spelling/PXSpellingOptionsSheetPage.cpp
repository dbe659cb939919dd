#include "dialogs/spelling/PXSpellingOptionsSheetPage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/spelling/PXSpellCheckOptPage.h"

PXSpellingOptionsSheetPage::PXSpellingOptionsSheetPage()
    : PXSheetPage("Spelling"), mOptions(new PXSpellCheckOptPage(false)) {
    GetForm().Add(mOptions);
}

void PXSpellingOptionsSheetPage::Apply() {
    mOptions->Save();
}
