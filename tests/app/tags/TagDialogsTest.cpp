#include "dialogs/tags/PXAddSceneTagDlg.h"
#include "dialogs/tags/PXEditTagDefinitionDlg.h"
#include "dialogs/tags/PXTagCategoryDlg.h"
#include "dialogs/tags/PXTagsPickerDlg.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "tests/app/production/ProductionTest.h"
#include "tests/app/support/DialogsTagsPane.h"
#include "views/controls/PXPopover.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class TagDialogsTest : public ProductionTest {
protected:
    TagDialogsTest() {
        Load({{"Scene Heading", "INT. BARN - NIGHT"}, {"Action", "A knife."}, {"Scene Heading", "EXT. FIELD - DAY"}});
        Tags().RemoveAll();
        PWFontDesc italicUnderline;
        italicUnderline.SetStyle(PWStyleBits::Italic | PWStyleBits::Underline);
        locations = Tags().CreateCategory("locations", italicUnderline);
        props = Tags().CreateCategory("Props", {});
        weapons = Tags().CreateCategory("Weapons", {});
        // As the Navigator's tags pane does when it reloads.
        PWTagDisplayMgr::GetActive()->Refresh();
    }

    PWTagManager& Tags() { return Document().GetScript()->AccessTagManager(); }
    const PWTagCategory& Category(const PWUUID& id) { return *Tags().FindCategory(id); }
    PWUUID Tag(const std::string& label, const PWUUID& category) { return Tags().CreateDefinition(label, category); }
    static QStringList Choices(const QListWidget& list) {
        QStringList labels;
        for (int row = 0; row < list.count(); ++row)
            labels << list.item(row)->text();
        return labels;
    }

    DialogsTagsPane pane;
    PWUUID locations, props, weapons;
};

TEST_F(TagDialogsTest, ACategoryNameThatAnotherHasIsRefusedAndTheDialogStays) {
    PXAddTagCategoryDlg adding(&pane);
    EXPECT_FALSE(adding.GetOKButton()->isEnabled());
    Find<QLineEdit>(adding, "Category Name").setText("  Locations ");
    ASSERT_TRUE(adding.GetOKButton()->isEnabled());
    adding.accept();
    EXPECT_NE(adding.result(), QDialog::Accepted);
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, "Duplicate category");

    Find<QLineEdit>(adding, "Category Name").setText(" Vehicles ");
    adding.accept();
    EXPECT_EQ(adding.result(), QDialog::Accepted);
    EXPECT_EQ(adding.GetName(), "Vehicles");
}

TEST_F(TagDialogsTest, EditingACategoryKeepsItsNameAndItsStyle) {
    PXEditTagCategoryDlg editing(Category(locations), &pane);
    EXPECT_FALSE(Find<QCheckBox>(editing, "Bold").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(editing, "Italic").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(editing, "Underline").isChecked());
    editing.accept();
    EXPECT_EQ(editing.result(), QDialog::Accepted);
    EXPECT_EQ(editing.GetFontDesc().GetStyle() & PWStyleBits::All, PWStyleBits::Italic | PWStyleBits::Underline);
    EXPECT_EQ(editing.GetName(), "locations");
}

TEST_F(TagDialogsTest, TheLinksFilterFindsAnyCaseAndOnlyOKKeepsTheTicks) {
    const PWUUID edited = Tag("Cap", props);
    Tag("CASE", props);
    Tag("Cable", weapons);
    Tag("Dog", props);
    {
        PXEditTagDefinitionDlg dialog(Tags().FindDefinition(edited), &pane);
        dialog.ShowLinks();
        dialog.FilterBox().setText("ca");
        EXPECT_EQ(Choices(dialog.LinkChoices()), (QStringList{"Cable", "CASE"}));
        dialog.LinkChoices().item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(dialog.LinksList().GetRowCount(), 1);
        dialog.reject();
    }
    EXPECT_FALSE(Tags().FindDefinition(edited)->HasLinks());

    PXEditTagDefinitionDlg dialog(Tags().FindDefinition(edited), &pane);
    dialog.ShowLinks();
    dialog.FilterBox().setText("CA");
    dialog.LinkChoices().item(1)->setCheckState(Qt::Checked);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Tags().FindDefinition(edited)->GetLinks().size(), 1U);
}

TEST_F(TagDialogsTest, LeavingTheLinksPopoverClearsItsFilterAndKeepsItsTicks) {
    const PWUUID edited = Tag("Cap", props);
    Tag("CASE", props);
    Tag("Cable", weapons);
    Tag("Dog", props);
    PXEditTagDefinitionDlg dialog(Tags().FindDefinition(edited), &pane);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.ShowLinks();
    ASSERT_TRUE(dialog.GetPopover()->IsShown());
    dialog.FilterBox().setText("ca");
    dialog.LinkChoices().item(0)->setCheckState(Qt::Checked);

    Find<QLineEdit>(dialog, "Tag Label").setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GetPopover()->IsShown());
    EXPECT_TRUE(dialog.FilterBox().text().isEmpty());
    // Every tag but the edited one again, the one ticked under the filter still ticked.
    EXPECT_EQ(Choices(dialog.LinkChoices()), (QStringList{"Cable", "CASE", "Dog"}));
    EXPECT_EQ(dialog.LinkChoices().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.LinkChoices().item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.LinksList().GetRowCount(), 1);
    dialog.reject();
}

TEST_F(TagDialogsTest, ATagNeedsALabelAndACategory) {
    const PWUUID tag = Tag("Barn", locations);
    PXEditTagDefinitionDlg dialog(Tags().FindDefinition(tag), &pane);
    EXPECT_TRUE(dialog.GetOKButton()->isEnabled());
    Find<QComboBox>(dialog, "Category").setCurrentIndex(-1);
    EXPECT_FALSE(dialog.GetOKButton()->isEnabled());
    Find<QComboBox>(dialog, "Category").setCurrentIndex(0);
    Find<QLineEdit>(dialog, "Tag Label").setText("   ");
    EXPECT_FALSE(dialog.GetOKButton()->isEnabled());
    EXPECT_THROW(PXEditTagDefinitionDlg(nullptr, &pane), std::domain_error);
}

TEST_F(TagDialogsTest, ASceneTagNamesItsScenesAndReusesATagOfItsCategory) {
    // The tags to reuse are those that the Navigator's list of the script's tags shows: here, all of them.
    PWPreference().Save(PWNavTagsController::kDefinitionListTypeKey,
                        static_cast<int>(PWNavTagsController::DefinitionListType::All));
    Tag("Knife", props);
    PWTagDisplayMgr::GetActive()->Refresh();
    const std::vector<PWScene> both = Document().GetScript()->GetScenes();
    PXAddSceneTagDlg two(both, &pane);
    EXPECT_EQ(two.GetSceneText(), "Multiple scenes are selected.");
    PXAddSceneTagDlg one({both.front()}, &pane);
    EXPECT_EQ(one.GetSceneText(), "INT. BARN - NIGHT");

    one.Categories().SelectItem(0);
    one.LabelBox().setText("Lamp");
    EXPECT_FALSE(one.GetOKButton()->isEnabled()) << "\"All\" is no category";
    ASSERT_EQ(one.Reusable().GetRowCount(), 1);
    one.OnCellClick(one.Reusable(), 0, 1);
    EXPECT_EQ(one.LabelBox().text(), "Knife");
    EXPECT_EQ(one.Categories().GetSelectedRow(), pane.CategoryCount() > 1 ? 2 : 1);
    EXPECT_TRUE(one.GetOKButton()->isEnabled());
}

TEST_F(TagDialogsTest, ASceneTagOpensWhereTheTagsPaneStandsAndListsWhatItsScriptTagsListShows) {
    PWPreference().Save(PWNavTagsController::kDefinitionListTypeKey,
                        static_cast<int>(PWNavTagsController::DefinitionListType::WithCategory));
    Tag("Knife", props);
    Tag("Rope", props);
    Tag("Axe", weapons);
    int propsRow = 0;
    for (int index = 0; index < pane.CategoryCount(); ++index)
        propsRow = pane.CategoryAt(index)->Id() == props ? index + 1 : propsRow;
    pane.StoreSettings({propsRow, -1, 1});
    PWTagDisplayMgr::GetActive()->Refresh();
    ASSERT_EQ(pane.ScriptDefCount(), 2);

    PXAddSceneTagDlg dialog(Document().GetScript()->GetScenes(), &pane);
    EXPECT_EQ(dialog.Categories().GetSelectedRow(), propsRow);
    ASSERT_EQ(dialog.Reusable().GetRowCount(), 2) << "the props, as the Navigator lists them";
    EXPECT_EQ(dialog.Reusable().GetSelectedRow(), 1);
    EXPECT_EQ(dialog.GetCell(dialog.Reusable(), 1, "Reuse an existing tag").text, pane.ScriptDefinitionAt(1)->Label());
}

TEST_F(TagDialogsTest, TheTagsPaneTagsTheHeadingOfTheSceneOrOfEverySceneSelectedWithTheDialogsTag) {
    PWTagManager::SetInTagMode(true);
    PXNavTagsPane tagsPane;
    int propsRow = 0;
    for (int index = 0; index < tagsPane.CategoryCount(); ++index)
        propsRow = tagsPane.CategoryAt(index)->Id() == props ? index + 1 : propsRow;
    const auto answer = [propsRow](const QString& label) {
        OnNextDialog([propsRow, label](QDialog& dialog) {
            auto& adding = dynamic_cast<PXAddSceneTagDlg&>(dialog);
            adding.Categories().SelectItem(propsRow);
            adding.LabelBox().setText(label);
            label.isEmpty() ? adding.reject() : adding.accept();
        });
    };
    const auto headingsTagged = [this](const std::string& label) {
        const PWTagDefinition* tag = Tags().FindDefinitionByLabel(label, props, false);
        QStringList headings;
        for (const PWScene& scene : Document().GetScript()->GetScenes())
            for (const PWTaggedRange& tagged : Tags().GetTaggedRanges(scene.GetHeadingRange()))
                if (tag && tagged.tag == tag->Id())
                    headings << QString::fromStdString(scene.GetHeadingText());
        return headings;
    };

    PutCaret(OffsetOf(u"BARN"));
    answer("Lantern");
    tagsPane.AddSceneTagAsked();
    EXPECT_EQ(headingsTagged("Lantern"), QStringList{"INT. BARN - NIGHT"});

    Text().SetEngineSelection(PWRangeSpec(OffsetOf(u"BARN"), OffsetOf(u"FIELD")));
    answer("Rope");
    tagsPane.AddSceneTagAsked();
    EXPECT_EQ(headingsTagged("Rope"), (QStringList{"INT. BARN - NIGHT", "EXT. FIELD - DAY"}));

    const std::size_t tags = Tags().GetDefinitions().size();
    answer("");
    tagsPane.AddSceneTagAsked();
    EXPECT_EQ(Tags().GetDefinitions().size(), tags) << "a cancelled dialog tags nothing";
    PWTagManager::SetInTagMode(false);
}

TEST_F(TagDialogsTest, ThePickerTellsApartTagsThatShareALabel) {
    Tag("Knife", props);
    Tag("knife", weapons);
    Tag("Rope", props);
    EXPECT_EQ(PXTagsPickerDlgFactory::GetTagChoices(),
              (std::vector<std::string>{"Knife : Props", "knife : Weapons", "Rope"}));
    EXPECT_EQ(PXTagsPickerDlgFactory::GetCategoryChoices(),
              (std::vector<std::string>{"locations", "Props", "Weapons"}));
    PXTagsPickerDlg picker("Show Tag", "Choose a Tag:", PXTagsPickerDlgFactory::GetTagChoices());
    EXPECT_EQ(picker.GetChoice(), 0);
    PXTagsPickerDlg empty("Show Category", "Choose a Category:", {});
    EXPECT_EQ(empty.GetChoice(), -1);
}

} // namespace
