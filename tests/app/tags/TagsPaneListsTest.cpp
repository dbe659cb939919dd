#include "dialogs/tags/PXEditTagDefinitionDlg.h"
#include "dialogs/tags/PXTagCategoryDlg.h"
#include "navigator/qt/PXNavTagListDelegate.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagManager.h"
#include "tests/app/production/ProductionTest.h"
#include "tests/core/support/NextPopupMenu.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using Strings = std::vector<std::string>;

/// The Navigator's tags pane over a script whose categories and tags are known, the script's list showing every tag.
class TagsPaneListsTest : public ProductionTest {
protected:
    TagsPaneListsTest() {
        PWPreference().Save(PWNavTagsController::kDefinitionListTypeKey, 0);
        Load({{"Scene Heading", "INT. BARN - NIGHT"}, {"Action", "A knife."}});
        Tags().RemoveAll();
        PWFontDesc italic;
        italic.SetStyle(PWStyleBits::Italic);
        props = Tags().CreateCategory("Props", italic);
        sounds = Tags().CreateCategory("Sounds", {});
        knife = Tags().CreateDefinition("Knife", props);
        thunder = Tags().CreateDefinition("Thunder", sounds);
        Tags().AddLink(knife, thunder);
        PWTagDisplayMgr::GetActive()->Refresh();
        pane = std::make_unique<PXNavTagsPane>();
    }
    ~TagsPaneListsTest() override {
        pane.reset();
        PWPreference().Remove(PWNavTagsController::kDefinitionListTypeKey);
    }

    PWTagManager& Tags() { return Document().GetScript()->AccessTagManager(); }
    static Strings Labels(const PXTagItemTable& list) {
        Strings labels;
        for (int row = 0; row < list.GetRowCount(); ++row)
            labels.push_back(list.GetDelegate().GetCell(list, row, list.GetTitle()).text);
        return labels;
    }
    static int Row(const PXTagItemTable& list, const std::string& label) {
        const Strings labels = Labels(list);
        return static_cast<int>(std::ranges::find(labels, label) - labels.begin());
    }

    PWUUID props, sounds, knife, thunder;
    std::unique_ptr<PXNavTagsPane> pane;
};

TEST_F(TagsPaneListsTest, TheListsShowAllTheCategoriesInTheirLookAndARingForALinkedTag) {
    const PXTagItemTable& categories = *pane->GetCategoryList();
    EXPECT_EQ(Labels(categories), (Strings{"All", "Props", "Sounds"}));
    const PXTagListDelegate& lists = categories.GetDelegate();
    // "All" keeps the list's own look; a category shows its own.
    EXPECT_EQ(lists.GetRowFormat(categories, 0, "Categories"), nullptr);
    ASSERT_NE(lists.GetRowFormat(categories, 1, "Categories"), nullptr);
    EXPECT_EQ(lists.GetRowFormat(categories, 1, "Categories")->GetStyle() & PWStyleBits::Italic, PWStyleBits::Italic);
    EXPECT_EQ(lists.GetCell(categories, 3, "Categories").text, "");

    const PXTagDefTable& script = *pane->GetScriptTagList();
    EXPECT_EQ(script.GetTitle(), "All Tags");
    EXPECT_EQ(Labels(script), (Strings{"Knife", "Thunder"}));
    const int knifeRow = Row(script, "Knife");
    EXPECT_EQ(lists.GetCell(script, knifeRow, PXTagDefTable::kLinkColumn).icon, 0);
    EXPECT_EQ(lists.GetCell(script, Row(script, "Thunder"), PXTagDefTable::kLinkColumn).icon, -1);
    // The label takes its category's look; the ring's column keeps the list's.
    ASSERT_NE(lists.GetRowFormat(script, knifeRow, "All Tags"), nullptr);
    EXPECT_EQ(lists.GetRowFormat(script, knifeRow, PXTagDefTable::kLinkColumn), nullptr);
    EXPECT_EQ(pane->GetSceneTagList()->GetTitle(), "Tags in Scene with Category");

    if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty()) {
        pane->resize(420, 260);
        pane->show();
        for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
            PWThemeCommand(theme).Execute();
            Idle(100);
            pane->grab().save(pictures + "/Tags pane lists - " + theme + ".png");
        }
        PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();
    }
}

TEST_F(TagsPaneListsTest, ChoosingACategoryStoresItAndChoosingItAgainKeepsTheChosenTag) {
    PXTagItemTable& categories = *pane->GetCategoryList();
    PXTagDefTable& script = *pane->GetScriptTagList();
    script.SelectItem(Row(script, "Thunder"));
    EXPECT_EQ(pane->GetStoredSettings().scriptDefinitionRow, Row(script, "Thunder"));

    // The row that is stored already: nothing is reloaded, the chosen tag stays.
    categories.SelectItem(0);
    EXPECT_EQ(pane->GetStoredSettings(), (PWNavTagCtlrSettings{0, -1, Row(script, "Thunder")}));

    // Another category: it is stored with no tag chosen.
    categories.SelectItem(2);
    EXPECT_EQ(pane->GetStoredSettings(), (PWNavTagCtlrSettings{2, -1, -1}));
    EXPECT_EQ(script.GetSelectedRow(), -1);

    // The categories' "-" follows the chosen row, and the delegate can switch it.
    QPushButton& remove = Find<QPushButton>(*pane, "Delete the category");
    EXPECT_TRUE(remove.isEnabled());
    auto& delegate = static_cast<PXNavTagListDelegate&>(categories.GetDelegate());
    delegate.EnableRemoveButton(false);
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_EQ(delegate.SelectedCategory(), Tags().FindCategory(sounds));
    categories.SelectItem(0);
    EXPECT_FALSE(remove.isEnabled()) << "All is no category";
    EXPECT_EQ(delegate.SelectedCategory(), nullptr);

    // Rows out of range keep what is stored.
    pane->SelectRows(9, 5, -7);
    EXPECT_EQ(pane->GetStoredSettings(), (PWNavTagCtlrSettings{0, -1, -1}));

    // The pane opens again on "All", whatever category was chosen when it closed.
    categories.SelectItem(2);
    pane = std::make_unique<PXNavTagsPane>();
    EXPECT_EQ(pane->GetCategoryList()->GetSelectedRow(), 0);
    EXPECT_EQ(pane->GetStoredSettings().categoryRow, 0);
    EXPECT_FALSE(Find<QPushButton>(*pane, "Delete the category").isEnabled());
}

TEST_F(TagsPaneListsTest, DoubleClicksEditTheCategoryOrTheTagButNotAll) {
    PXTagItemTable& categories = *pane->GetCategoryList();
    int opened = 0;
    const auto answer = [&](const QString& name) {
        OnNextDialog([&opened, name](QDialog& dialog) {
            ++opened;
            if (auto* category = dynamic_cast<PXEditTagCategoryDlg*>(&dialog)) {
                Find<QLineEdit>(*category, "Category Name").setText(name);
                category->accept();
            } else {
                dialog.reject();
            }
        });
    };
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            modal->reject();
        }
    });
    categories.GetDelegate().OnCellDoubleClick(categories, 0);
    categories.GetDelegate().OnCellDoubleClick(categories, -1);
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);

    // The first category's row edits it, keeping its look.
    answer("Objects");
    categories.GetDelegate().OnCellDoubleClick(categories, 1);
    EXPECT_EQ(opened, 1);
    const PWTagCategory* objects = Tags().FindCategoryByName("Objects", false);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->AccessFontDesc().GetStyle() & PWStyleBits::All, PWStyleBits::Italic);
    EXPECT_EQ(Labels(categories), (Strings{"All", "Objects", "Sounds"}));

    PXTagDefTable& script = *pane->GetScriptTagList();
    QString edited;
    OnNextDialog([&](QDialog& dialog) {
        edited = dialog.windowTitle();
        if (auto* tag = dynamic_cast<PXEditTagDefinitionDlg*>(&dialog))
            edited += " " + Find<QLineEdit>(*tag, "Tag Label").text();
        dialog.reject();
    });
    script.GetDelegate().OnCellDoubleClick(script, Row(script, "Thunder"));
    EXPECT_EQ(edited, "Edit Tag Thunder");
}

TEST_F(TagsPaneListsTest, TheCategoriesTitleImportsAndTheScriptListsTitleChoosesWhatItLists) {
    PXTagItemTable& categories = *pane->GetCategoryList();
    EXPECT_FALSE(categories.GetHeaderIcon(0).isNull());
    categories.horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(dialogs->messages.size(), 1U);
    EXPECT_EQ(dialogs->messages[0].text, "Import Categories from another file?");

    // The ring's column of the script's list is no title.
    PXTagDefTable& script = *pane->GetScriptTagList();
    script.horizontalHeader()->sectionClicked(0);
    const NextPopupMenu menu([](QMenu& shown) {
        for (QAction* action : shown.actions())
            if (action->text().remove('&') == "Tags in Scene")
                action->trigger();
    });
    EXPECT_FALSE(menu.shown);
    script.horizontalHeader()->sectionClicked(1);
    EXPECT_TRUE(menu.shown);
    EXPECT_EQ(PWNavTagsController::GetListTitle(), "Tags in Scene");
    EXPECT_EQ(script.GetTitle(), "Tags in Scene");
}

TEST_F(TagsPaneListsTest, ANewPaneListsTheTagsOfTheSceneWhereTheCaretIs) {
    Load({{"Scene Heading", "INT. BARN - NIGHT"}, {"Action", "A knife."}, {"Scene Heading", "EXT. FIELD - DAY"}});
    PutCaret(OffsetOf(u"FIELD"));
    pane = std::make_unique<PXNavTagsPane>();
    EXPECT_EQ(PWTagDisplayMgr::GetActive()->GetCurrentScene(), 1);
}

TEST_F(TagsPaneListsTest, UndoingAndRedoingATagStepRefreshesTheWindowsLists) {
    const PWTagDisplayMgr& window = *PWTagDisplayMgr::GetActive();
    const auto listed = [&window] {
        Strings labels;
        for (const PWTagDefSortable& tag : window.GetAllDefinitions())
            labels.push_back(tag.Label());
        return labels;
    };
    {
        const PWUndoRecorder step(*Document().GetScript(), undokinds::kAddTag);
        Tags().TagRange(Tags().CreateDefinition("Lamp", props), {0, 3}, false);
    }
    PWTagDisplayMgr::GetActive()->Refresh();
    ASSERT_EQ(listed(), (Strings{"Knife", "Lamp", "Thunder"}));

    PWUndoMgr& history = *Text().GetUndoMgr();
    history.Undo();
    EXPECT_EQ(listed(), (Strings{"Knife", "Thunder"}));
    history.Redo();
    EXPECT_EQ(listed(), (Strings{"Knife", "Lamp", "Thunder"}));

    // A tag that comes back through undo is listed as well as one that goes.
    {
        const PWUndoRecorder step(*Document().GetScript(), undokinds::kDeleteTag);
        Tags().DeleteDefinition(thunder);
    }
    PWTagDisplayMgr::GetActive()->Refresh();
    ASSERT_EQ(listed(), (Strings{"Knife", "Lamp"}));
    history.Undo();
    EXPECT_EQ(listed(), (Strings{"Knife", "Lamp", "Thunder"}));
}

} // namespace
