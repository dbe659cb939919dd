#include "dialogs/options/PXTypewiseOptionsPage.h"

#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/TypewiseStrings.h"

PXTypewiseOptionsPage::PXTypewiseOptionsPage() : PXSheetPage(ToQString(strings::kTypewise.GetString())) {
    PXForm& matching = GetForm().AddGroup("Matching");
    matching.AddDependentCheck(matching.AddCheck("&Character matching", mOptions.character),
                               "Auto-&guess next character name", mOptions.guessCharacters);
    matching.AddCheck("&Scene Heading matching", mOptions.sceneHeading);
    matching.AddCheck("&Transition matching", mOptions.transition);
    matching.AddCheck("Tab &key transitions to character extension", mOptions.tabToCharacterExtension);

    PXForm& window = GetForm().AddGroup("Window");
    window.AddCheck("S&how Typewise window", mOptions.useWindow);
    window.AddCheck("Sort characters by number of &dialogues", mOptions.sortCharactersByDialogues);
    window.AddChoice("List &order:", {"Alphabetical", "Custom"}, mOptions.listSortOrder);
    window.Add("Typewise co&lor:", new PXColorButton(mOptions.color));
}
