#include "dialogs/options/PXOptionsPropSheet.h"

#include "dialogs/options/DocumentPages.h"
#include "dialogs/options/PXAppOptionsPage.h"
#include "dialogs/options/PXAutocorrectOptionsPage.h"
#include "dialogs/options/PXTypewiseOptionsPage.h"
#include "dialogs/spelling/PXSpellingOptionsSheetPage.h"
#include "document/PWDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/WindowStrings.h"

PXOptionsPropSheet::PXOptionsPropSheet(PWMultiPageText* text)
    : PXPropertySheet(ToQString(strings::kOptionsTitle.GetString())) {
    AddPage(new PXAppOptionsPage);
    AddPage(new PXTypewiseOptionsPage);
    AddPage(new PXSpellingOptionsSheetPage, ToQString(strings::kOptionsSpellingPage.GetString()));
    if (text) {
        AddPage(new PXDocumentOptionsPage(*text), ToQString(strings::kOptionsDocumentPage.GetString()));
        AddPage(new PXHeaderFooterOptionsPage(*text), ToQString(strings::kOptionsHeaderPage.GetString()));
    }
    if (auto* script = dynamic_cast<PWSPText*>(text))
        AddPage(new PXNumbersOptionsPage(*script), ToQString(strings::kSceneNumbersPage.GetString()));
    AddPage(new PXAutocorrectOptionsPage);
}

void ShowOptionsDialog() {
    const PWDisplayMgr& displays = *PWDisplayMgr::GetInstance();
    const PWDocument* document = displays.GetActiveDocument();
    const auto text = document && !document->IsSecure() ? displays.GetActiveDocumentText() : nullptr;
    PXOptionsPropSheet(text.get()).DoModal();
}
