#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/options/DocumentPages.h"
#include "dialogs/options/PWAppOptions.h"
#include "dialogs/options/PXAppOptionsPage.h"
#include "dialogs/options/PXOptionsPropSheet.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/Descendants.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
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

TEST_F(OptionsPages, BrowsingForTheBackupFolderAsksWhereBackupsGoAndStartsInTheFolderTyped) {
    const TemporaryFolder typed;
    PXAppOptionsPage page;
    QLineEdit* edit = nullptr;
    for (QLineEdit* field : Descendants<QLineEdit>(page)) {
        if (field->accessibleName() == "Backup folder")
            edit = field;
    }
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(typed.Path()));
    QString title;
    QString start;
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = chooser->windowTitle();
            start = chooser->directory().absolutePath();
            chooser->reject();
        }
    });
    for (QPushButton* button : Descendants<QPushButton>(page)) {
        if (button->accessibleName() == "Browse for the backup folder")
            button->click();
    }
    EXPECT_EQ(title, "Select a directory where your backup files will be saved");
    EXPECT_EQ(start, QDir(QString::fromStdString(typed.Path())).absolutePath());
    EXPECT_EQ(edit->text().toStdString(), typed.Path());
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
