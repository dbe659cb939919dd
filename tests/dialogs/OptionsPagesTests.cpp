#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/options/DocumentPages.h"
#include "dialogs/options/PWAppOptions.h"
#include "dialogs/options/PXOptionsPropSheet.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/Descendants.h"
#include "tests/script/support/ScriptFixture.h"

#include <QAccessible>
#include <QTabWidget>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class OptionsPages : public ScriptTest {};

TEST_F(OptionsPages, TheSheetAndItsPagesAreCaptionedFromTheInterfaceTexts) {
    PXOptionsPropSheet sheet(&Text());
    EXPECT_EQ(sheet.windowTitle(), "Options");
    QStringList tabs;
    for (int index = 0; index < sheet.GetTabs().count(); ++index)
        tabs << sheet.GetTabs().tabText(index);
    EXPECT_THAT(tabs.mid(1, 4), ElementsAre("Typewise", "Spell Checking", "Document", "Header and Footer"));
}

TEST_F(OptionsPages, AnEmptiedDocumentsFolderKeepsTheOneStored) {
    PWAppPrefs::SetDocumentsFolder("/home/writer/Scripts");
    PWAppOptions options = PWAppOptions::Load();
    options.documentsFolder.clear();
    options.Apply();
    EXPECT_EQ(PWAppPrefs::GetDocumentsFolder(), "/home/writer/Scripts");
    options.documentsFolder = "/home/writer/Drafts";
    options.Apply();
    EXPECT_EQ(PWAppPrefs::GetDocumentsFolder(), "/home/writer/Drafts");
}

TEST_F(OptionsPages, TheTwoSceneNumberLocationsReadAsTheSideEachPlaces) {
    Load({{"Scene Heading", "INT. HALL - DAY"}});
    PXNumbersOptionsPage page(Text());
    std::vector<std::string> names;
    for (PXMeasurementCtrl* field : Descendants<PXMeasurementCtrl>(page))
        names.push_back(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).toStdString());
    EXPECT_THAT(names, UnorderedElementsAre("Left location", "Right location"));
}

} // namespace
