#include "dialogs/tags/PXAddSceneTagDlg.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "navigator/qt/PXColumnsPanel.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "tests/app/production/ProductionTest.h"
#include "views/tags/PXTagEditController.h"
#include "views/tags/PXTagItemTable.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

PXCustomNavWindow& Window() {
    return dynamic_cast<PXCustomNavWindow&>(*PWNavigatorPalette::GetInstance());
}

/// The Tags Navigator with its tags pane under the table, the table showing each scene's tags.
class TagsReachNavigator : public ProductionTest {
protected:
    TagsReachNavigator() {
        Load({{"Scene Heading", "INT. BARN - NIGHT"},
              {"Character", "JOHN"},
              {"Dialogue", "Run."},
              {"Scene Heading", "EXT. FIELD - DAY"},
              {"Character", "MARY"},
              {"Dialogue", "No."}});
        if (Tags().GetCategories().empty())
            Tags().CreateBuiltInCategories();
        PWTagManager::SetInTagMode(true);
        // The first tag of the mode would bring the scenes to the front; these tests stay with the tags.
        (void)PWTagManager::TakeTagModeJustOn();
        Run(CommandId::ShowTagsNavigator);
        Idle(300);
        Window().ShowTagsPane(true);
        Window().ShowColumnsPanel(true);
        Idle(100);
    }
    ~TagsReachNavigator() override {
        Window().ShowColumnsPanel(false);
        PWTagManager::SetInTagMode(false);
    }

    PWTagManager& Tags() { return Document().GetScript()->AccessTagManager(); }
    static PWDynamicTable& Table() { return *Window().GetDynamic()->GetTable(); }
    /// What the table's column of a category says of the scene with that heading.
    static std::string TagsOf(const std::string& heading, const std::string& category = "Props  ") {
        PWDynamicTable& table = Table();
        for (int row = 0; row < table.GetRowCount(); ++row) {
            if (table.GetCell(row, "Script").text.GetText() == heading)
                return table.GetCell(row, category).text.GetText();
        }
        return "(no row for " + heading + ")";
    }
    /// The program idles, for a few seconds at the most, until the scene's tags read as `wanted` says.
    bool IdleUntilTagsOf(const std::string& heading, const std::function<bool(const std::string&)>& wanted) {
        return IdleUntilTagsOf(heading, "Props  ", wanted);
    }
    bool IdleUntilTagsOf(const std::string& heading, const std::string& category,
                         const std::function<bool(const std::string&)>& wanted) {
        for (int round = 0; round < 250 && !wanted(TagsOf(heading, category)); ++round)
            Idle(20);
        return wanted(TagsOf(heading, category));
    }
    int RowOfCategory(const PWUUID& id) {
        const PXNavTagsPane& pane = *Window().GetTagsPane();
        for (int index = 0; index < pane.CategoryCount(); ++index) {
            if (pane.CategoryAt(index)->Id() == id)
                return index + 1;
        }
        return -1;
    }
};

TEST_F(TagsReachNavigator, TaggingClearingATagAndTaggingEveryCharacterShowInTheTablesAtOnce) {
    ASSERT_NE(Window().GetTagsPane(), nullptr);
    PXColumnsPanel& columns = *Window().GetColumnsPanel();
    // A column to each of two categories: the scene's props and its cast.
    for (const QString category : {"Props  ", "Cast Members  "}) {
        ASSERT_NE(columns.FindItem(category), nullptr) << category.toStdString();
        columns.FindItem(category)->setCheckState(0, Qt::Checked);
        ASSERT_TRUE(Table().IsColumnShown(category.toStdString())) << category.toStdString();
    }
    EXPECT_EQ(TagsOf("INT. BARN - NIGHT"), "");
    EXPECT_EQ(columns.FindItem("Lantern "), nullptr);

    // The pane's "+" under the scene's tags tags the heading of the scene at the caret.
    const PWTagCategory* props = Tags().FindCategoryByName("Props", false);
    ASSERT_NE(props, nullptr);
    const int propsRow = RowOfCategory(props->Id());
    PutCaret(OffsetOf(u"JOHN"));
    Idle(100);
    OnNextDialog([propsRow](QDialog& dialog) {
        auto& adding = dynamic_cast<PXAddSceneTagDlg&>(dialog);
        adding.Categories().SelectItem(propsRow);
        adding.LabelBox().setText("Lantern");
        adding.accept();
    });
    Click(*Window().GetTagsPane(), "Add a tag to the current scene");
    EXPECT_TRUE(IdleUntilTagsOf("INT. BARN - NIGHT", [](const std::string& tags) { return tags == "Lantern"; }))
        << TagsOf("INT. BARN - NIGHT");
    EXPECT_EQ(TagsOf("EXT. FIELD - DAY"), "");
    EXPECT_NE(columns.FindItem("Lantern "), nullptr) << "the Columns panel offers the new tag";

    // The "-" under the scene's tags takes it off the scene again.
    PXTagDefTable& sceneTags = *Window().GetTagsPane()->GetSceneTagList();
    ASSERT_EQ(sceneTags.GetRowCount(), 1);
    sceneTags.SelectItem(0);
    dialogs->threeButtonAnswers = {PW3BttnResult::Second};
    Click(*Window().GetTagsPane(), "Delete the scene's tag");
    EXPECT_TRUE(IdleUntilTagsOf("INT. BARN - NIGHT", [](const std::string& tags) { return tags.empty(); }))
        << TagsOf("INT. BARN - NIGHT");

    // Tag All Characters, from its menu entry, tags each cue in its scene.
    ASSERT_TRUE(Run(CommandId::TagAllCharacters));
    EXPECT_TRUE(IdleUntilTagsOf("INT. BARN - NIGHT", "Cast Members  ", [](const std::string& tags) {
        return tags == "JOHN";
    })) << TagsOf("INT. BARN - NIGHT", "Cast Members  ");
    EXPECT_EQ(TagsOf("INT. BARN - NIGHT", "Cast Members  "), "JOHN");
    EXPECT_EQ(TagsOf("EXT. FIELD - DAY", "Cast Members  "), "MARY");
    EXPECT_NE(columns.FindItem("MARY "), nullptr);

    // Undoing it takes the cue's tag out of the pane's lists at once.
    const PXTagDefTable& scriptTags = *Window().GetTagsPane()->GetScriptTagList();
    const auto listsJohn = [&scriptTags] {
        for (int row = 0; row < scriptTags.GetRowCount(); ++row) {
            if (scriptTags.GetDelegate().GetCell(scriptTags, row, scriptTags.GetTitle()).text == "JOHN")
                return true;
        }
        return false;
    };
    ASSERT_TRUE(listsJohn());
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_FALSE(listsJohn());
}

TEST_F(TagsReachNavigator, ACategoryChosenInThePopoverOrInTheSceneTagDialogIsThePanesToo) {
    PXNavTagsPane& pane = *Window().GetTagsPane();
    PXTagItemTable& categories = *pane.GetCategoryList();
    const PWUUID props = Tags().FindCategoryByName("Props", false)->Id();
    const PWUUID wardrobe = Tags().FindCategoryByName("Wardrobe", false)->Id();
    Tags().CreateDefinition("Lantern", props);
    Tags().CreateDefinition("Hat", wardrobe);
    Tags().CreateDefinition("Coat", wardrobe);
    pane.Refresh();
    categories.SelectItem(0);

    // The popover over a selection of the script.
    Editor().setFocus();
    const int start = OffsetOf(u"JOHN");
    Text().SetEngineSelection(PWRangeSpec(start, start + 4));
    Text().Post(notifications::kUserChangedSelection);
    auto& popover = dynamic_cast<PXTagEditController&>(*PWTagDisplayMgr::GetActive()->GetEditController());
    for (int round = 0; round < 250 && !popover.IsShown(); ++round)
        Idle(20);
    ASSERT_TRUE(popover.IsShown());
    popover.GetLists().Categories().SelectItem(RowOfCategory(props));
    EXPECT_EQ(categories.GetSelectedRow(), RowOfCategory(props));
    popover.Hide();

    // The scene tag dialog offers the tags that the Navigator lists for the category that it shows chosen, here all
    // of the category's, and the pane follows it there.
    PWPreference().Save(PWNavTagsController::kDefinitionListTypeKey,
                        static_cast<int>(PWNavTagsController::DefinitionListType::WithCategory));
    QStringList offered;
    int paneRow = -1;
    OnNextDialog([&](QDialog& dialog) {
        auto& adding = dynamic_cast<PXAddSceneTagDlg&>(dialog);
        adding.Categories().SelectItem(RowOfCategory(wardrobe));
        for (int row = 0; row < adding.Reusable().GetRowCount(); ++row)
            offered << QString::fromStdString(adding.GetCell(adding.Reusable(), row, "Reuse an existing tag").text);
        paneRow = categories.GetSelectedRow();
        adding.reject();
    });
    Click(pane, "Add a tag to the current scene");
    EXPECT_EQ(offered, (QStringList{"Coat", "Hat"}));
    EXPECT_EQ(paneRow, RowOfCategory(wardrobe));
    // What the pane shows is what its buttons act on.
    EXPECT_EQ(categories.GetSelectedRow(), pane.GetStoredSettings().categoryRow);
    EXPECT_EQ(pane.GetSelectedCategoryId(), wardrobe);
}

} // namespace
