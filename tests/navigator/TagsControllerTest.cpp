#include "navigator/controllers/PWNavTagsController.h"

#include "core/commands/PWContextMenuItem.h"
#include "core/styles/PWFontDesc.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The pane, as a window would show it.
class TagsPane : public PWNavTagsController {
public:
    void SetEditingEnabled(bool enabled) override { editingEnabled = enabled; }
    void SetSceneTitle(const std::string& title) override { sceneTitle = title; }
    PWNavTagCtlrSettings GetSelection() const override { return selection; }
    void SetSelection(const PWNavTagCtlrSettings& rows) override { selection = rows; }
    void SelectionRemoved() override { ++removals; }
    std::shared_ptr<PWFile> ChooseImportFile() override { return chosen; }

    bool editingEnabled = false;
    std::string sceneTitle;
    PWNavTagCtlrSettings selection;
    int removals = 0;
    std::shared_ptr<PWFile> chosen;
};

class TagsControllerTest : public NavigatorTest {
protected:
    TagsControllerTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kActionElementName, "Coffee."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"}});
        Tags().RemoveAll();
        props = Tags().CreateCategory("Props", {});
        wardrobe = Tags().CreateCategory("Wardrobe", {});
        cup = Tags().CreateDefinition("Cup", props);
        mug = Tags().CreateDefinition("Mug", props);
    }

    [[nodiscard]] PWTagManager& Tags() { return Script().AccessTagManager(); }
    [[nodiscard]] std::vector<std::string> CategoryNames() const {
        std::vector<std::string> names;
        for (int index = 0; index < pane.CategoryCount(); ++index)
            names.push_back(pane.CategoryAt(index)->Name());
        return names;
    }
    [[nodiscard]] int Steps() { return document->GetUndoCount(); }

    TagsPane pane;
    PWUUID props, wardrobe, cup, mug;
};

TEST_F(TagsControllerTest, AddingACategoryRefusesATakenNameAndIsOneUndoStep) {
    std::string error;
    EXPECT_FALSE(pane.AddCategory("props", {}, &error));
    EXPECT_EQ(error, "Duplicate category");
    EXPECT_TRUE(dialogs.messages.empty()) << "a refusal with an output is not shown";
    EXPECT_FALSE(pane.AddCategory("Props", {}));
    ASSERT_EQ(dialogs.GetMessageTexts(), std::vector<std::string>{"Duplicate category"});
    EXPECT_EQ(dialogs.messages[0].detail, "A category with that name already exists.\nCreate a unique category name.");

    const int before = Steps();
    ASSERT_TRUE(pane.AddCategory("Sound", {}));
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Wardrobe", "Sound"}));
    EXPECT_EQ(Steps(), before + 1);
    document->Undo();
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Wardrobe"}));
}

TEST_F(TagsControllerTest, ACategoryMayKeepItsOwnNameButNotTakeAnothers) {
    PWFontDesc bold;
    bold.SetStyle(1);
    EXPECT_TRUE(pane.EditCategoryAt(0, "Props", bold));
    EXPECT_EQ(Tags().FindCategory(props)->AccessFontDesc().GetStyle(), 1);
    EXPECT_FALSE(pane.EditCategoryAt(0, "WARDROBE", {}));
    EXPECT_FALSE(pane.EditCategoryAt(5, "Anything", {}));
    EXPECT_TRUE(pane.EditCategoryAt(1, "Costumes", {}));
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Costumes"}));
}

TEST_F(TagsControllerTest, ReorderingMovesTheSelectedCategoryAndItsRowButNotPastTheEnds) {
    pane.selection.categoryRow = 1;
    pane.ReorderCategory(true);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Wardrobe"}));

    pane.ReorderCategory(false);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Wardrobe", "Props"}));
    EXPECT_EQ(pane.selection.categoryRow, 2);
    EXPECT_EQ(pane.GetStoredSettings(), pane.selection) << "the script pane keeps the row";
    pane.ReorderCategory(false);
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Wardrobe", "Props"}));
    document->Undo();
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Wardrobe"}));
}

TEST_F(TagsControllerTest, EditingATagToAnothersTextAsksToMerge) {
    PWTagDefinition::Links links{mug};
    EXPECT_TRUE(pane.EditDefinition(cup, "Teacup", props, links));
    EXPECT_EQ(Tags().FindDefinition(cup)->Label(), "Teacup");
    EXPECT_TRUE(Tags().FindDefinition(cup)->GetLinks().contains(mug));
    EXPECT_TRUE(links.empty()) << "the links are handed over";

    PWTagDefinition::Links none;
    dialogs.answers = {DialogResponse::Cancel};
    EXPECT_FALSE(pane.EditDefinition(cup, "mug", props, none));
    ASSERT_EQ(dialogs.GetMessageTexts(), std::vector<std::string>{"Duplicate tag:"});
    EXPECT_EQ(dialogs.messages[0].detail, "This tag already exists in the selected category.\n"
                                          "Would you like to merge \"Teacup\" with \"mug\"?");
    EXPECT_NE(Tags().FindDefinition(cup), nullptr);
    EXPECT_NE(Tags().FindDefinition(mug), nullptr);

    dialogs.answers = {DialogResponse::OK};
    EXPECT_TRUE(pane.EditDefinition(cup, "mug", props, none));
    EXPECT_EQ(Tags().FindDefinition(cup), nullptr);
    EXPECT_NE(Tags().FindDefinition(mug), nullptr);
    EXPECT_FALSE(pane.EditDefinition(cup, "Cup", props, none)) << "the merged tag is gone";
}

TEST_F(TagsControllerTest, DeletingACategoryAsksWithItsTagsAndTakesThemAlong) {
    pane.selection.categoryRow = 1;
    dialogs.answers = {DialogResponse::Cancel};
    pane.RemoveSelectedCategory();
    ASSERT_EQ(dialogs.GetMessageTexts(), std::vector<std::string>{"Deleting Props will also delete the following Tags:"});
    EXPECT_NE(Tags().FindCategory(props), nullptr);

    dialogs.answers = {DialogResponse::OK};
    pane.RemoveSelectedCategory();
    EXPECT_EQ(Tags().FindCategory(props), nullptr);
    EXPECT_EQ(Tags().FindDefinition(cup), nullptr);
    EXPECT_EQ(pane.removals, 1);

    dialogs.messages.clear();
    dialogs.answers = {DialogResponse::OK};
    pane.RemoveSelectedCategory();
    ASSERT_EQ(dialogs.GetMessageTexts(), std::vector<std::string>{"Are you sure you want to delete the Category\nWardrobe?"});
    EXPECT_TRUE(CategoryNames().empty());
}

TEST_F(TagsControllerTest, TheHeaderMenuChoosesTheListTypeAndIgnoresOtherCommands) {
    const PWContextMenuItems items = pane.GetContextMenuItemsForScriptDefsHeader();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->title.GetText(), "All Tags");
    EXPECT_EQ(items[1]->title.GetText(), "Tags in Scene");
    EXPECT_TRUE(items[1]->checked) << "the default type";
    EXPECT_EQ(items[2]->title.GetText(), "Tags with Category");

    pane.ExecuteHeaderContextMenuSelection(*items[2]);
    EXPECT_EQ(PWNavTagsController::GetListTitle(), "Tags with Category");
    PWContextMenuItem other;
    other.commandId = static_cast<CommandId>(4);
    pane.ExecuteHeaderContextMenuSelection(other);
    EXPECT_EQ(PWNavTagsController::GetListTitle(), "Tags with Category");

    PWPreference().Save(PWNavTagsController::kDefinitionListTypeKey, 7);
    EXPECT_EQ(PWNavTagsController::GetListTitle(), "Tags in Scene");
}

TEST_F(TagsControllerTest, TheSceneTitleFollowsTheSelection) {
    Select({OffsetOf("Coffee"), OffsetOf("Coffee")});
    pane.Refresh();
    EXPECT_EQ(pane.sceneTitle, "INT. KITCHEN - DAY");
    EXPECT_TRUE(pane.editingEnabled);

    Select({0, OffsetOf("GARDEN")});
    pane.Refresh();
    EXPECT_EQ(pane.sceneTitle, "Multiple scenes are selected.");
    EXPECT_FALSE(pane.editingEnabled);

    CloseWindow();
    pane.Refresh();
    EXPECT_EQ(pane.sceneTitle, "");
    EXPECT_FALSE(pane.AddCategory("Sound", {})) << "without a script nothing is done";
    EXPECT_EQ(pane.CategoryCount(), 0);
}

TEST_F(TagsControllerTest, ImportingReplacesTheCategoriesOnlyFromAFileThatHasThem) {
    const std::string withTags = folder.Write("tags.pwx", Saved());
    Tags().RemoveAll();
    const std::string plain = folder.Write("plain.pwx", MakeScriptXML("<Content/>"));
    const std::string broken = folder.Write("broken.pwx", "<Penwick");

    std::string error;
    EXPECT_FALSE(pane.ImportCategoriesFrom(PWFile(PWFileSpec(plain)), error));
    EXPECT_EQ(error, "File does not contain any tag categories.");
    EXPECT_FALSE(pane.ImportCategoriesFrom(PWFile(PWFileSpec(broken)), error));
    EXPECT_EQ(error, "Could not open the file");

    pane.chosen = std::make_shared<PWFile>(PWFileSpec(withTags));
    dialogs.answers = {DialogResponse::OK};
    pane.ImportCategoriesFromFile();
    EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Props", "Wardrobe"}));
    document->Undo();
    EXPECT_TRUE(CategoryNames().empty());
}

} // namespace
