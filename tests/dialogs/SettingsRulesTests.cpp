#include "dialogs/cast/PWCastHighlightDialog.h"
#include "dialogs/elements/PWElementsDialog.h"
#include "dialogs/font/PWFontDialog.h"
#include "dialogs/templates/SaveAsTemplate.h"
#include "dialogs/typing/PWEditMacrosDialog.h"
#include "platform/files/PWFileSpec.h"
#include "tests/core/support/TemporaryFolder.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

/// The rules of the Elements dialog behind a window that records what it is told to show.
class ElementsWindow : public PWElementsDialog {
public:
    using PWElementsDialog::PWElementsDialog;

    std::string name;
    bool nameEnabled = false;
    bool deleteEnabled = false;
    bool paginateAsEnabled = false;
    std::string leftIndent;
    std::string rightIndent;

protected:
    void SetNameText(const std::string& text) override { name = text; }
    std::string GetNameText() override { return name; }
    void EnableNameField(bool enable) override { nameEnabled = enable; }
    void EnableDeleteButton(bool enable) override { deleteEnabled = enable; }
    void EnablePaginateAs(bool enable) override { paginateAsEnabled = enable; }
    void ShowLeftIndentText(const std::string& text) override { leftIndent = text; }
    void ShowRightIndentText(const std::string& text) override { rightIndent = text; }
};

class SettingsRules : public ScriptTest {
protected:
    SettingsRules() { elements.Initialize(); }

    bool Rename(const std::string& name) {
        elements.name = name;
        return elements.CommitName();
    }

    ElementsWindow elements{Script().GetElementList()};
};

TEST_F(SettingsRules, ANewElementTakesAFreeNameAndItsSuccessorsFollowIt) {
    elements.NewElement();
    elements.NewElement();
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element 2");
    EXPECT_FALSE(Rename("Action"));
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{"A style with that name already exists."});
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element 2");
    EXPECT_TRUE(Rename(""));
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element 2");

    PWElement& first = elements.GetElementList().front();
    first.SetReturnKey("New Element 2");
    EXPECT_TRUE(Rename("action"));
    EXPECT_EQ(first.GetReturnKey(), "action");
    elements.DeleteElement();
    EXPECT_EQ(first.GetReturnKey(), "Action");
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element");

    const int count = elements.GetElementList().GetCount();
    elements.SetSelection(PWElementsDialog::kLockedCount - 1);
    elements.DeleteElement();
    EXPECT_EQ(elements.GetElementList().GetCount(), count);
}

TEST_F(SettingsRules, OnlyTheElementsAfterTheStandardOnesCanBeRenamedOrDeletedOrPaginateOtherwise) {
    for (const int row : {0, PWElementsDialog::kLockedCount - 1, PWElementsDialog::kLockedCount}) {
        elements.SetSelection(row);
        elements.UpdateControls();
        const bool free = row >= PWElementsDialog::kLockedCount;
        EXPECT_EQ(std::tuple(elements.nameEnabled, elements.deleteEnabled, elements.paginateAsEnabled),
                  std::tuple(free, free, free))
            << row;
        EXPECT_EQ(elements.name, elements.GetSelectedElement().GetName());
    }
}

TEST_F(SettingsRules, AShortcutInUseIsRefusedUntilItIsCleared) {
    elements.SetShortcut("Shift+Q");
    elements.SetSelection(1);
    elements.SetShortcut("shift+q");
    EXPECT_NE(elements.GetSelectedElement().GetWinShortcut(), "shift+q");
    elements.SetSelection(0);
    elements.SetShortcut("");
    EXPECT_TRUE(elements.IsShortcutFree("shift+q"));
}

TEST_F(SettingsRules, IndentsAndSpaceBeforeKeepToTheirLimits) {
    EXPECT_FALSE(elements.StepLeftIndent(1.5));
    EXPECT_FALSE(elements.StepRightIndent(2.5));
    const std::pair shown(elements.leftIndent, elements.rightIndent);
    EXPECT_TRUE(elements.StepLeftIndent(1.625));
    EXPECT_TRUE(elements.StepRightIndent(2.375));
    EXPECT_EQ(std::pair(elements.leftIndent, elements.rightIndent), shown);
    EXPECT_TRUE(elements.ValidateParagraph());
    EXPECT_FALSE(elements.SetSpaceBefore(31));
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{"Enter a number between 0 and 30."});

    PWParagraphSpec& format = elements.GetSelectedElement().GetParagraphSpec();
    EXPECT_EQ(std::pair(format.GetLeftIndent(), format.GetRightIndent()), std::pair(108, 180));
    for (const int right : {170, 600}) {
        format.SetRightIndent(right);
        EXPECT_FALSE(elements.ValidateParagraph()) << right;
    }
}

TEST_F(SettingsRules, ATemplatesElementsKeepOnlyTheSheetsOfTheirNamesakes) {
    PWElement action = Element("Dialogue");
    action.SetName("Action");
    PWElement stranger = Element("Character");
    stranger.SetName("Lyrics");
    elements.ReplaceElements({action, stranger});
    EXPECT_EQ(elements.GetElementList().GetElementAt(0).GetStyleSheetID(), Element("Action").GetStyleSheetID());
    EXPECT_EQ(elements.GetElementList().GetElementAt(1).GetStyleSheetID(), PWStyleSheetID());
}

TEST_F(SettingsRules, MacrosAreNumberedOnAndTheStandardOnesStay) {
    std::vector<PWMacroObject> standard(PWEditMacrosDialog::kStandardCount);
    standard[3].SetName("New Macro 4");
    standard[5].SetName("New Macro7");
    standard[6].SetName("New Macros 9");
    PWEditMacrosDialog macros(standard, Script().GetElementList());
    const int added = macros.AddMacro();
    EXPECT_EQ(macros.GetMacros()[added].GetName(), "New Macro 8") << "a number typed against the base counts";
    EXPECT_TRUE(macros.CanDelete(added));
    EXPECT_FALSE(macros.CanDelete(added - 1));

    std::vector<bool> some(Script().GetElementList().size(), false);
    const std::vector<bool> none = some;
    some[2] = some[5] = true;
    for (const std::vector<bool>& active : {none, some, std::vector<bool>(some.size(), true)}) {
        PWMacroObject macro;
        macro.SetActivateIn(macros.EncodeActivateIn(active));
        EXPECT_EQ(macros.DecodeActivateIn(macro), active);
    }
}

// Choosing a colour for a character who is not highlighted highlights them, unless it is the colour they have.
TEST_F(SettingsRules, AHighlightsOwnColourChosenAgainChangesNothing) {
    Load({{kCharacterElementName, "ANNA"}, {kDialogueElementName, "Hello."}});
    PWCastHighlightDialog dialog(Script());
    ASSERT_EQ(dialog.GetHighlights().size(), 1U);
    const PWColor red(0xFFFF, 0, 0);
    dialog.SetColor(0, red);
    dialog.SetHighlighted(0, false);
    dialog.SetColor(0, red);
    EXPECT_FALSE(dialog.GetHighlights().GetAt(0).highlighted);

    dialog.SetColor(0, PWColor(0, 0, 0xFFFF));
    EXPECT_TRUE(dialog.GetHighlights().GetAt(0).highlighted);
}

TEST(FontRules, SizesAndColoursThatCannotServeGiveWay) {
    PWFontDialog dialog{PWFontDesc()};
    for (const auto& [text, size] : {std::pair("72", 72), {"200", 12}, {"0", 12}, {"-3", 12}}) {
        dialog.SetSizeText(text);
        EXPECT_EQ(dialog.GetFontDesc().GetSize(), size) << text;
    }
    dialog.SetSizeText("");
    EXPECT_FALSE(dialog.GetFontDesc().IsAnyValid());
    dialog.SetTextColor(PWColor::kWhite);
    EXPECT_EQ(dialog.GetFontDesc().GetTextColor(), PWColor::kBlack);
}

TEST(TemplateNames, NeverReplaceATemplate) {
    const TemporaryFolder folder;
    for (const char* taken : {"Drama.pwxt", "Drama 1.pwxt", "Drama 4.pwxt"})
        folder.Write(taken, "");
    for (const auto& [name, file] : {std::pair("Outline.pwxt", "Outline.pwxt"),
                                     {"Drama", "Drama 2.pwxt"},
                                     {"Drama 4", "Drama 5.pwxt"},
                                     {"Drama 3", "Drama 3.pwxt"}})
        EXPECT_EQ(MakeFreeTemplateFile(PWDirectorySpec(folder.Path()), name).GetFileName(), file);
}

} // namespace
