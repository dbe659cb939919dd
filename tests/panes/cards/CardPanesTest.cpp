#include "tests/panes/support/ScenePaneFixture.h"

#include "core/color/PWColorUtils.h"
#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "panes/PaneNotifications.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"
#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "printing/scenes/PWOutlineRow.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/panes/support/TwoPanelWindow.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class CardPanes : public ScenePaneTest {
protected:
    CardPanes() { LoadScenes(3); }

    void SetSummary(int index, const std::string& summary) { Script().GetScene(index).SetSummary(summary); }
    std::vector<std::string> ActionsOf(int index) {
        std::vector<std::string> actions;
        const PWScene scene = Script().GetScene(index);
        for (auto at = scene.GetHeadingParagraph(); at != scene.GetEndParagraph(); at.Next())
            if (at->GetElementType() == ElementType::Action)
                actions.push_back(at->GetText());
        return actions;
    }
};

TEST_F(CardPanes, ACardEditsItsSummaryOnlyWhileItShowsSummaries) {
    TestCardPane cards(&Script());
    const PWPoint body = cards.GetSummaryBounds(1).GetCenter();
    const PWPoint heading = cards.GetHeadingBounds(1).GetCenter();
    EXPECT_EQ(cards.HitTestArea(1, body)->GetFieldKind(), SceneFieldKind::Summary);
    EXPECT_EQ(cards.HitTestArea(1, heading)->GetFieldKind(), SceneFieldKind::Heading);
    EXPECT_EQ(cards.HitTestArea(3, heading)->GetFieldKind(), SceneFieldKind::None);

    cards.SetMode(PWIndexCardPane::ScriptText);
    EXPECT_EQ(cards.HitTestArea(1, body)->GetFieldKind(), SceneFieldKind::None);
    EXPECT_FALSE(cards.ShowsSummary());
}

TEST_F(CardPanes, TabGoesFromHeadingToSummaryToTheNextCard) {
    TestCardPane cards(&Script());
    cards.list.selection = {0};
    cards.BeginHeadingEdit(0, {});
    cards.TabToNextField();
    EXPECT_EQ(cards.GetEditingKind(), SceneFieldKind::Summary);
    EXPECT_EQ(cards.configuredSummaries, 1);
    cards.editor.TypeText("Ann waits.");
    cards.TabToNextField();
    EXPECT_EQ(Script().GetScene(0).GetSummaryText(), "Ann waits.");
    EXPECT_EQ(cards.GetEditingKind(), SceneFieldKind::Heading);
    EXPECT_THAT(cards.list.selection, ElementsAre(1));
    cards.TabToPreviousField();
    EXPECT_EQ(cards.GetEditingKind(), SceneFieldKind::Summary);
    EXPECT_THAT(cards.list.selection, ElementsAre(0));

    // The last field of the last card keeps the editor where it is.
    cards.list.selection = {2};
    cards.ActivateSummaryArea(2, {});
    EXPECT_TRUE(cards.IsAtLastField());
    cards.TabToNextField();
    EXPECT_EQ(cards.GetEditingKind(), SceneFieldKind::Summary);

    cards.SetMode(PWIndexCardPane::ScriptText);
    cards.list.selection = {0};
    cards.BeginHeadingEdit(0, {});
    cards.TabToNextField();
    EXPECT_EQ(cards.GetEditingKind(), SceneFieldKind::Heading);
    EXPECT_THAT(cards.list.selection, ElementsAre(1));
}

TEST_F(CardPanes, AHeadingTypedOnACardIsStoredInThePagesCapitalsOnATurkishDesktop) {
    // Turkish capitals would store "İNT. BİG HALL", which is no scene intro and not what the page shows.
    const ScopedIcuLocale turkish("tr", "TR");
    TestCardPane cards(&Script());
    cards.list.selection = {0};
    cards.BeginHeadingEdit(0, {});
    cards.editor.SetText("");
    cards.editor.TypeText("int. big hall");
    cards.EndEditing();
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. BIG HALL");
}

TEST_F(CardPanes, AnEmptySummaryTypesInTheFontThatItReopensIn) {
    TestCardPane cards(&Script());
    cards.list.selection = {0};
    const auto typingFont = [&cards] {
        const PWFontDesc font = cards.editor.GetAttributedText().GetAttr().front().second;
        return std::pair(font.GetName(), font.GetSize());
    };
    // The field edited before must not lend its font to the empty summary.
    cards.BeginHeadingEdit(0, {});
    cards.TabToNextField();
    cards.editor.TypeText("Ann waits.");
    const auto typed = typingFont();
    cards.EndEditing();
    ASSERT_EQ(Script().GetScene(0).GetSummaryText(), "Ann waits.");

    cards.ActivateSummaryArea(0, {});
    EXPECT_EQ(typingFont(), typed);
    const PWElement* summary = Script().GetElementList().FindElementByType(ElementType::OutlineBody);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(typed.first, summary->GetFontSpec().GetName());
}

TEST_F(CardPanes, AHeadingsBlueIsEditedReadablyOnANightField) {
    TestCardPane cards(&Script());
    cards.list.selection = {0};
    for (const PWColor& ground : {PWColor::kWhite, PWColor::Gray(8823)}) {
        cards.editor.SetBackgroundColor(ground);
        cards.BeginHeadingEdit(0, {});
        const PWColor ink = cards.editor.GetAttributedText().GetAttr().front().second.GetTextColor();
        EXPECT_GE(PWColorUtils::GetContrastRatio(ink, ground), 4.5) << PWColorUtils::GetHEXStringFromColor(ground);
        EXPECT_GT(ink.GetBlue(), ink.GetRed()) << "still blue";
        cards.EndEditing();
    }
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. SCENE 0") << "the colour is only shown";
}

TEST_F(CardPanes, SummariesGoToTheScriptAsActionsInOneStep) {
    SetSummary(0, "A\n\nB");
    SetSummary(2, "Last");
    SetSummary(1, "\n\n");
    TestCardPane cards(&Script());
    cards.list.selection = {2, 0, 1};
    const int steps = History().GetUndoCount();
    ASSERT_TRUE(cards.ExecuteCommand(CommandId::SendSummaryToScript));
    EXPECT_THAT(ActionsOf(0), ElementsAre("Action 0", "A", "B"));
    EXPECT_THAT(ActionsOf(1), ElementsAre("Action 1"));
    EXPECT_THAT(ActionsOf(2), ElementsAre("Action 2", "Last"));
    EXPECT_EQ(Script().GetScene(0).GetSummaryText(), "A\n\nB");
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    History().Undo();
    EXPECT_THAT(ActionsOf(0), ElementsAre("Action 0"));
    EXPECT_THAT(ActionsOf(2), ElementsAre("Action 2"));
}

TEST_F(CardPanes, TheCardMenuFollowsTheModeAndTheSelection) {
    TestCardPane cards(&Script());
    PWContextMenuItems items = cards.BuildContextMenu();
    ASSERT_GT(items.size(), 8U);
    EXPECT_EQ(items[0]->commandId, CommandId::IndexCardsSummary);
    EXPECT_TRUE(items[0]->checked);
    EXPECT_FALSE(items[1]->checked);
    EXPECT_EQ(items[6]->title.GetText(), "Send to Script  ");
    EXPECT_FALSE(items[6]->enabled);
    EXPECT_TRUE(items[3]->enabled);
    for (std::size_t at = 8; at < items.size(); ++at)
        EXPECT_FALSE(items[at]->enabled);

    cards.list.selection = {1};
    items = cards.BuildContextMenu();
    EXPECT_TRUE(items[6]->enabled);
    EXPECT_TRUE(items[8]->enabled);
    // Without a summary there is nothing to send, whatever the menu says.
    EXPECT_FALSE(cards.GetCommandFactory()->MakeCommand(CommandId::SendSummaryToScript, cards).Enabled());
}

TEST_F(CardPanes, CardsAcrossIsKeptWithTheDocument) {
    TestCardPane cards(&Script());
    EXPECT_EQ(Text().GetData().indexCards.cardsAcross, 2);
    cards.SetCardsAcrossFromCommand(4);
    EXPECT_EQ(cards.GetCardsAcross(), 4);
    EXPECT_EQ(Text().GetData().indexCards.cardsAcross, 4);
    cards.SetCardsAcrossFromCommand(12);
    EXPECT_EQ(Text().GetData().indexCards.cardsAcross, PWIndexCardPane::kMostCardsAcross);
}

TEST_F(CardPanes, OutlineLinesShowAndHideAndAreKept) {
    TestOutlinePane outline(&Script());
    const int full = outline.ComputeRowHeight();
    for (const CommandId id :
         {CommandId::ShowSceneViewTitle, CommandId::ShowSceneViewSummary, CommandId::ShowSceneViewAction})
        EXPECT_TRUE(outline.ExecuteCommand(id));
    EXPECT_FALSE(Text().GetData().showsSceneTitle);
    EXPECT_FALSE(Text().GetData().showsSummary);
    EXPECT_FALSE(Text().GetData().showsAction);
    const PWOutlineRow bare(0, 600, &Script(), outline.graphics, outline.GetFont(), {}, {false, false, false}, 0, 0);
    EXPECT_EQ(outline.list.cell.y, bare.GetHeadingLineHeight() + 12);
    EXPECT_LT(outline.list.cell.y, full);
    EXPECT_EQ(outline.GetFieldLabel(PWOutlinePane::Field::Summary), "Show Su&mmary");

    // A hidden title is never edited; Tab goes from heading to heading.
    EXPECT_EQ(outline.HitTestArea(1, outline.GetTitleBounds(1).GetTopLeft())->GetFieldKind(), SceneFieldKind::None);
    outline.list.selection = {0};
    outline.BeginHeadingEdit(0, {});
    outline.TabToNextField();
    EXPECT_EQ(outline.GetEditingKind(), SceneFieldKind::Heading);
    EXPECT_THAT(outline.list.selection, ElementsAre(1));

    TestOutlinePane reopened(&Script());
    EXPECT_FALSE(reopened.ShowsTitle());
}

TEST_F(CardPanes, AnOutlineTitleIsEditedInPlace) {
    TestOutlinePane outline(&Script());
    outline.list.selection = {1};
    const auto area = outline.HitTestArea(1, outline.GetTitleBounds(1).GetTopLeft());
    ASSERT_EQ(area->GetFieldKind(), SceneFieldKind::Title);
    outline.list.selection = {0};
    outline.BeginHeadingEdit(0, {});
    outline.TabToNextField();
    ASSERT_EQ(outline.GetEditingKind(), SceneFieldKind::Title);
    outline.editor.TypeText("The wait");
    outline.EndEditing();
    EXPECT_EQ(Script().GetScene(0).GetTitle(), "The wait");
    History().Undo();
    EXPECT_EQ(Script().GetScene(0).GetTitle(), "");
}

/// A script's window split between index cards, active, and the script.
class CardsBesideScript : public TwoPanelWindow<ShownPanel> {
public:
    CardsBesideScript(PWDisplayPane& cards, PWDisplayPane& script)
        : TwoPanelWindow(ShownPanel(PanelType::IndexCard, cards), ShownPanel(PanelType::Script, script),
                         SplitMode::Vertical) {
        SetSplitView(this);
        ObserveNotifications();
    }

    bool SetPanelType(int, PanelType, int) override { return false; }
    void SwapPanes() override {}
    int GetFirstPaneSize() const override { return 0; }
    int GetTotalSize() const override { return 0; }
    void SetFirstPaneSize(int) override {}
};

TEST_F(CardPanes, TheCardsSendTheScriptPanelBesideThemToTheirSceneAndActivateIt) {
    TestCardPane cards(&Script());
    TestPane script(Text());
    CardsBesideScript window(cards, script);
    cards.SelectOnly(2);
    const auto ask = [&](const PWDisplayPane& sender) {
        pw::Notifications().PostGenericNotification(notifications::kGotToScene, &sender);
    };

    ask(script);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 0)) << "only the cards ask";
    window.SetSplitMode(SplitMode::None);
    ask(cards);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(0, 0)) << "nothing beside them";

    window.SetSplitMode(SplitMode::Vertical);
    ask(cards);
    const int start = Script().GetScene(2).GetRange().start;
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(start, start));
    EXPECT_EQ(script.GetSelection(), PWRange(start, start));
    EXPECT_EQ(window.GetActivePane(), window.GetSecondPane());
}

} // namespace
