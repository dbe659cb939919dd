#include "dialogs/layout/PWPageLayoutCommand.h"

#include "collab/PWCollabFactory.h"
#include "dialogs/controls/PXPropertySheet.h"
#include "dialogs/layout/PXDocumentColorsPage.h"
#include "dialogs/layout/PXDocumentMarginsPage.h"
#include "dialogs/options/DocumentPages.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/WindowStrings.h"
#include "text/pages/PWMultiPageText.h"

namespace {

class PXPageLayoutDialog : public PXPropertySheet {
public:
    explicit PXPageLayoutDialog(PWMultiPageText& text)
        : PXPropertySheet(ToQString(strings::kPageLayoutTitle.GetString())) {
        AddPage(new PXDocumentMarginsPage(text));
        AddPage(new PXDocumentColorsPage(text));
        AddPage(new PXDocumentOptionsPage(text));
    }
};

} // namespace

bool PWPageLayoutCommand::Execute() {
    PWEngineDocument& document = GetDocument();
    PXPageLayoutDialog dialog(*document.GetText());
    if (dialog.Run()) {
        document.RunInPageView([&dialog] { dialog.ApplyPages(); });
        document.SetModified(true);
        document.UpdateAllViews();
    }
    return true;
}

bool PWScriptPageLayoutCommand::Update(PWCommandUIObject& ui) {
    const PWCollabFactory* collab = PWCollabFactory::GetInstance();
    ui.Enable(Enabled() && !(collab && collab->IsSessionDocument(&GetDocument())));
    return true;
}
