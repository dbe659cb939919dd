#include "dialogs/elements/PWElementsDialog.h"
#include "dialogs/font/PWFontDialog.h"
#include "dialogs/templates/SaveAsTemplate.h"
#include "dialogs/typing/PWEditMacrosDialog.h"
#include "platform/files/PWFileSpec.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

class SettingsRules : public ScriptTest {
protected:
    PWElementsDialog elements{Script().GetElementList()};
};

TEST_F(SettingsRules, ANewElementTakesAFreeNameAndItsSuccessorsFollowIt) {
    elements.NewElement();
    elements.NewElement();
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element 2");
    EXPECT_FALSE(elements.CommitName("Action"));
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{"A style with that name already exists."});
    EXPECT_TRUE(elements.CommitName(""));

    PWElement& first = elements.GetElementList().front();
    first.SetReturnKey("New Element 2");
    EXPECT_TRUE(elements.CommitName("action"));
    EXPECT_EQ(first.GetReturnKey(), "action");
    elements.DeleteElement();
    EXPECT_EQ(first.GetReturnKey(), "Action");
    EXPECT_EQ(elements.GetSelectedElement().GetName(), "New Element");

    const int count = elements.GetElementList().GetCount();
    elements.SetSelection(PWElementsDialog::kLockedCount - 1);
    elements.DeleteElement();
    EXPECT_EQ(elements.GetElementList().GetCount(), count);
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
    EXPECT_TRUE(elements.StepLeftIndent(1.625));
    EXPECT_TRUE(elements.StepRightIndent(2.375));
    EXPECT_TRUE(elements.ValidateIndents());
    EXPECT_FALSE(elements.SetSpaceBefore(31));

    PWParagraphSpec& format = elements.GetSelectedElement().GetParagraphSpec();
    EXPECT_EQ(std::pair(format.GetLeftIndent(), format.GetRightIndent()), std::pair(108, 180));
    for (const int right : {170, 600}) {
        format.SetRightIndent(right);
        EXPECT_FALSE(elements.ValidateIndents()) << right;
    }
}

TEST_F(SettingsRules, ATemplatesElementsKeepOnlyTheSheetsOfTheirNamesakes) {
    PWElement action = Element("Dialogue");
    action.SetName("Action");
    PWElement stranger = Element("Character");
    stranger.SetName("Lyrics");
    elements.ReplaceElements({action, stranger});
    EXPECT_EQ(elements.GetElementList().At(0).GetStyleSheetID(), Element("Action").GetStyleSheetID());
    EXPECT_EQ(elements.GetElementList().At(1).GetStyleSheetID(), PWStyleSheetID());
}

TEST_F(SettingsRules, MacrosAreNumberedOnAndTheStandardOnesStay) {
    std::vector<PWMacroObject> standard(PWEditMacrosDialog::kStandardCount);
    standard[3].SetName("New Macro 4");
    PWEditMacrosDialog macros(standard, Script().GetElementList());
    const int added = macros.AddMacro();
    EXPECT_EQ(macros.GetMacros()[added].GetName(), "New Macro 5");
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
