#include "dialogs/elements/PXFontTab.h"

#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"

PXFontTab::PXFontTab(std::function<void()> chooseFont, std::function<void()> applyToAll) : PXSheetPage("Font") {
    mDescription = GetForm().AddGroup("Font description").AddText({});
    NameControl(*mDescription, "Font description");
    GetForm().Add(MakeButton("Set &Font...", std::move(chooseFont)));
    GetForm().Add(MakeButton("Appl&y Font/Size to all Elements", std::move(applyToAll)));
}

void PXFontTab::ShowFontDescription(const std::string& description) {
    mDescription->setText(ToQString(description));
}
