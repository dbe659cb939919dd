// The windows of the index cards and the Scene View: clicks that select and edit, the wheel, the commands, and
// scenes dragged between panes.

#include "core/commands/CommandId.h"
#include "core/input/PWClickCounter.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/qt/PXIndexCardPane.h"
#include "panes/qt/PXOutlinePane.h"
#include "panes/qt/PXSceneMimeData.h"
#include "panes/qt/PXScenePaneAccessible.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/core/support/MenuAtPoint.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/panes/support/ScenePaneFixture.h"
#include "text/undo/PWUndoMgr.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXTextAreaProvider.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class ScenePaneWindows : public ScenePaneTest {
protected:
    ScenePaneWindows() {
        LoadScenes(8);
        PXCommandRouter::Get().SetRouteSource([this] { return cards ? cards->GetCommandRoute() : PXCommandRoute(); });
    }

    PXIndexCardPane& OpenCards(int width = 1000, int height = 600) {
        cards = std::make_unique<PXIndexCardPane>(&Script());
        cards->setFrameShape(QFrame::NoFrame);
        cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        cards->resize(width, height);
        cards->show();
        cards->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(cards.get()));
        return *cards;
    }

    [[nodiscard]] QPoint Middle(const PXFlexiList& list, int index) const {
        const PWRect cell = list.GetCellRect(index);
        return {cell.x + cell.width / 2, cell.y + cell.height / 2 - list.GetScrollPosition()};
    }

    /// A drop of the scenes in the pane's selection, from `from`, at a point of `to`.
    static bool DropScenes(PXScenePane& from, PXScenePane& to, const QPoint& point) {
        const PWScenePane& source = from.GetScenePane();
        auto data = std::make_unique<PXSceneMimeData>(
            std::make_shared<PWSceneCopyScrap>(*source.GetScript(), source.GetSelectedScenes()), source.GetText());
        QDragEnterEvent enter(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to.viewport(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to.viewport(), &move);
        QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to.viewport(), &drop);
        return drop.isAccepted();
    }

    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::unique_ptr<PXIndexCardPane> cards;
};

TEST_F(ScenePaneWindows, CardsAreFiveByThreeAcrossTheWidth) {
    PXIndexCardPane& pane = OpenCards();
    EXPECT_EQ(pane.GetCardsAcross(), 2) << "the document's setting";
    pane.SetCardsAcross(4);
    EXPECT_EQ(pane.GetCardSize(), PWPoint(250, 150));
    pane.SetCardsAcross(3);
    EXPECT_EQ(pane.GetCardSize(), PWPoint(333, 201));
}

TEST_F(ScenePaneWindows, CardsAcrossIsACheckedCommandKeptWithTheDocument) {
    OpenCards();
    ASSERT_TRUE(PXCommandRouter::Get().Execute(kCardsAcrossCommands.At(8)));
    EXPECT_EQ(cards->GetCardsAcross(), 9);
    EXPECT_EQ(Text().GetData().indexCards.cardsAcross, 9);
    EXPECT_EQ(PXCommandRouter::Get().GetState(kCardsAcrossCommands.At(8)).checked, true);
    EXPECT_EQ(PXCommandRouter::Get().GetState(kCardsAcrossCommands.At(1)).checked, false);

    PXOutlinePane outline(&Script());
    PXCommandRouter::Get().SetRouteSource([&outline] { return outline.GetCommandRoute(); });
    EXPECT_FALSE(PXCommandRouter::Get().GetState(kCardsAcrossCommands.At(2)).enabled);
    EXPECT_FALSE(PXCommandRouter::Get().GetState(CommandId::Font).enabled);
}

TEST_F(ScenePaneWindows, ModifierClicksSelect) {
    PXIndexCardPane& pane = OpenCards();
    pane.SetCardsAcross(4);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 1));
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(1));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ShiftModifier, Middle(pane, 3));
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(1, 2, 3));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ControlModifier, Middle(pane, 2));
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(1, 3));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ControlModifier, Middle(pane, 6));
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(1, 3, 6));
    EXPECT_FALSE(pane.IsEditing()) << "modifier clicks never edit";
}

TEST_F(ScenePaneWindows, TheMenuKeyOpensTheChosenScenesMenuOnTheCurrentCardAndKeepsTheChoice) {
    PXIndexCardPane& pane = OpenCards();
    pane.SetCardsAcross(4);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 1));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ControlModifier, Middle(pane, 3));
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    // Qt places the menu key's event at the middle of a pane that has no caret, here over another card.
    const QPoint middle = Middle(pane, 6);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, middle, pane.viewport()->mapToGlobal(middle));
    QApplication::sendEvent(&pane, &key);
    ASSERT_TRUE(shownAt);
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(1, 3));
    const PWRect card = pane.GetCellRect(3);
    EXPECT_TRUE(QRect(pane.viewport()->mapToGlobal(QPoint(card.x, card.y - pane.GetScrollPosition())),
                      QSize(card.width, card.height))
                    .contains(*shownAt));
}

TEST_F(ScenePaneWindows, ASecondClickEditsAfterTheDoubleClickTime) {
    PXIndexCardPane& pane = OpenCards();
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 2));
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    EXPECT_FALSE(pane.IsEditing()) << "the first click only selects";

    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 2));
    EXPECT_FALSE(pane.IsEditing());
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    EXPECT_TRUE(pane.IsEditing());
    EXPECT_TRUE(pane.GetSummaryEditor().isVisible());
}

TEST_F(ScenePaneWindows, AHeadingFarDownTheCardsIsClickedAndEditedOnItsCard) {
    PXIndexCardPane& pane = OpenCards(1000, 400);
    pane.setFocus();
    pane.SelectOnly(7);
    pane.ScrollIntoView(7);
    const int scrolled = pane.GetScrollPosition();
    ASSERT_GT(scrolled, 100);
    const PWRect cell = pane.GetCellRect(7);
    const QRect shown(cell.x, cell.y - scrolled, cell.width, cell.height);

    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(shown.center().x(), shown.top() + 20));
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Heading) << "a click on the heading edits the heading";
    EXPECT_TRUE(shown.contains(pane.GetSummaryEditor().geometry().center())) << "the editor is over the card";
    pane.EndEditing();

    QTest::keyClick(&pane, Qt::Key_Return);
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Heading);
    EXPECT_TRUE(shown.contains(pane.GetSummaryEditor().geometry().center()));
}

TEST_F(ScenePaneWindows, TheFieldBeingEditedMovesWithItsCardWhenTheCardsScroll) {
    PXIndexCardPane& pane = OpenCards(1000, 400);
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 0));
        scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    }
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Summary);
    const int top = pane.GetSummaryEditor().geometry().top();
    pane.SetScrollPosition(120);
    ASSERT_EQ(pane.GetScrollPosition(), 120);
    EXPECT_EQ(pane.GetSummaryEditor().geometry().top(), top - 120);
}

TEST_F(ScenePaneWindows, AnOutlineHeadingEditorLiesOverItsRowsHeadingScrolledOrNot) {
    PXOutlinePane outline(&Script());
    outline.setFrameShape(QFrame::NoFrame);
    outline.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outline.resize(600, 200);
    outline.show();
    outline.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outline));
    outline.setFocus();
    for (const int index : {0, 7}) {
        outline.SelectOnly(index);
        outline.ScrollIntoView(index);
        QTest::keyClick(&outline, Qt::Key_Return);
        ASSERT_EQ(outline.GetEditingKind(), SceneFieldKind::Heading) << index;
        const PWRect heading = outline.GetScenePane().GetHeadingBounds(index);
        const QRect editor = outline.GetSummaryEditor().geometry();
        // The editor's text starts inside its margins, so the editor starts by them before the heading.
        EXPECT_EQ(editor.topLeft(), QPoint(heading.x - 3, heading.y - 2 - outline.GetScrollPosition())) << index;
        EXPECT_EQ(outline.GetSummaryEditor().GetTextInset().y, 2);
        outline.EndEditing();
    }
}

TEST_F(ScenePaneWindows, ASummaryTypedOnACardIsKeptWithTheScene) {
    // As the program does at its start, before any text window is made.
    PXTextAreaProvider::Install();
    PXIndexCardPane& pane = OpenCards();
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 2));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 2));
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    ASSERT_TRUE(pane.IsEditing());
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Summary);
    QTest::keyClicks(&pane.GetSummaryEditor(), "Fog rolls in");
    // A screen reader reads the field being typed in as the scene's summary, with what was typed.
    QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(&pane.GetSummaryEditor());
    ASSERT_TRUE(summary && summary->textInterface());
    EXPECT_EQ(summary->text(QAccessible::Name), "Summary");
    EXPECT_EQ(summary->textInterface()->text(0, summary->textInterface()->characterCount()), "Fog rolls in");
    // It is reached from the pane, after the scenes, as a screen reader walks the window.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), pane.GetCellCount() + 1);
    EXPECT_EQ(list->child(pane.GetCellCount()), summary);
    EXPECT_EQ(list->indexOfChild(summary), pane.GetCellCount());
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 5));
    EXPECT_FALSE(pane.IsEditing());
    EXPECT_EQ(list->childCount(), pane.GetCellCount()) << "a shut field is not read";
    EXPECT_EQ(pane.GetScene(2).GetSummaryText(), "Fog rolls in");
    History().Undo();
    EXPECT_EQ(pane.GetScene(2).GetSummaryText(), "");
}

TEST_F(ScenePaneWindows, ADoubleClickAsksForTheSceneAndTheReleaseAfterItDoesNothing) {
    PXIndexCardPane& pane = OpenCards();
    std::vector<std::string> asked;
    struct Listener : PWObserver {
        std::vector<std::string>& asked;
        explicit Listener(std::vector<std::string>& asked) : asked(asked) {}
        void Notify(const PWNotification& notification) override { asked.emplace_back(notification.GetMessageName()); }
    } listener(asked);
    pw::Notifications().AddObserver(&listener, notifications::kSceneDoubleClick);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 3));
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, Middle(pane, 3));
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    pw::Notifications().RemoveObserver(&listener);
    EXPECT_EQ(asked.size(), 1U);
    EXPECT_FALSE(pane.IsEditing());
}

TEST_F(ScenePaneWindows, ScenesDraggedToAGapMoveAsOneStep) {
    PXIndexCardPane& pane = OpenCards();
    pane.SetCardsAcross(1);
    pane.SetRowHeight(40);
    pane.SelectRange(1, 2);
    const std::vector<std::string> before = Headings();
    // Just above the middle of card 5: the gap before it.
    const PWRect fifth = pane.GetCellRect(5);
    ASSERT_TRUE(DropScenes(pane, pane, QPoint(20, fifth.y + 5)));
    EXPECT_THAT(Headings(),
                ElementsAre(before[0], before[3], before[4], before[1], before[2], before[5], before[6], before[7]));
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(3, 4));
    History().Undo();
    EXPECT_EQ(Headings(), before);
}

TEST_F(ScenePaneWindows, ScenesOfAnotherScriptAreRefused) {
    PXIndexCardPane& pane = OpenCards();
    pane.SelectRange(0, 0);
    auto other = std::make_unique<TestScript>();
    other->script.GetText()->ReplaceText("x", PWDocumentRangeSpec());
    PXOutlinePane stranger(&other->script);
    const std::vector<std::string> before = Headings();
    EXPECT_FALSE(DropScenes(pane, stranger, QPoint(10, 10)));
    EXPECT_FALSE(DropScenes(stranger, pane, QPoint(10, 10)));
    EXPECT_EQ(Headings(), before);
}

TEST_F(ScenePaneWindows, OnlyWholeNotchesOfTheWheelScroll) {
    PXIndexCardPane& pane = OpenCards(400, 200);
    ASSERT_GT(pane.GetScrollLimit(), 0);
    const auto turn = [&pane](int delta) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(pane.viewport(), &wheel);
    };
    for (int step = 0; step < 3; ++step)
        turn(-30);
    EXPECT_EQ(pane.GetScrollPosition(), 0) << "three quarters of a notch";
    turn(-30);
    EXPECT_EQ(pane.GetScrollPosition(), pane.GetRowHeight()) << "one notch, one row";
}

TEST_F(ScenePaneWindows, ScreenReadersHearEachSceneAsANamedItem) {
    PXIndexCardPane& pane = OpenCards();
    pane.SelectRange(2, 2);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 8);
    QAccessibleInterface* third = list->child(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->role(), QAccessible::ListItem);
    EXPECT_TRUE(third->text(QAccessible::Name).startsWith(QStringLiteral("Scene 3, INT. SCENE 2")))
        << third->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(third->state().selected);
    EXPECT_FALSE(list->child(1)->state().selected);
    EXPECT_EQ(list->indexOfChild(third), 2);
    EXPECT_EQ(list->child(2), third) << "one interface to a scene";
    const QRect at = third->rect();
    EXPECT_EQ(list->childAt(at.center().x(), at.center().y()), third);
    // A scene's item goes with its pane, rather than stay on the registry for a reader to reach the pane through.
    const QAccessible::Id scene = QAccessible::uniqueId(third);
    cards.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(scene), nullptr);
}

TEST_F(ScenePaneWindows, AScenesNameLeavesOutAHeadingNotYetWritten) {
    Load({{"Scene Heading", "INT. DOCK - DAY"}, {"Action", "Rain."}, {"Scene Heading", ""}});
    ASSERT_EQ(Script().GetSceneCount(), 2);
    const std::string page = Script().GetScene(1).GetPageNumberText();
    EXPECT_EQ(PXScenePaneAccessible::GetSceneName(Script().GetScene(1), 1).toStdString(),
              page.empty() ? "Scene 2" : "Scene 2, page " + page);
    EXPECT_TRUE(PXScenePaneAccessible::GetSceneName(Script().GetScene(0), 0).startsWith("Scene 1, INT. DOCK - DAY"));
}

TEST_F(ScenePaneWindows, AHeadingTypedFromTheKeyboardIsUndoneFromTheCards) {
    PXIndexCardPane& pane = OpenCards();
    pane.setFocus();
    pane.SelectRange(2, 2);
    QTest::keyClick(&pane, Qt::Key_Return);
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Heading);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, &pane.GetSummaryEditor());
    QTest::keyClicks(editor, " NIGHT");
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_FALSE(pane.IsEditing());
    ASSERT_NE(Headings()[2], "INT. SCENE 2");
    EXPECT_EQ(QApplication::focusWidget(), &pane) << "the cards have the keyboard again";
    PXCommandRouter& commands = PXCommandRouter::Get();
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool ribbonWasShown = prefs.GetRibbonShown();
    prefs.SetRibbonShown(false);
    const PXCommandState undo = commands.GetState(CommandId::Undo);
    prefs.SetRibbonShown(ribbonWasShown);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, History().GetUndoMenuText()) << "the menu item names the script's last step";
    const NotificationLog log({notifications::kBuildSceneList});
    ASSERT_TRUE(commands.Execute(CommandId::Undo));
    EXPECT_EQ(Headings()[2], "INT. SCENE 2");
    ASSERT_EQ(log.Count(notifications::kBuildSceneList), 1) << "the script's scene panes rebuild its scene list";
    EXPECT_EQ(log.senders.front(), &Script());
}

TEST_F(ScenePaneWindows, LinesPastedIntoAHeadingOnACardStayOneHeading) {
    PXIndexCardPane& pane = OpenCards();
    pane.setFocus();
    pane.SelectRange(2, 2);
    QTest::keyClick(&pane, Qt::Key_Return);
    ASSERT_EQ(pane.GetEditingKind(), SceneFieldKind::Heading);
    const std::size_t scenes = Headings().size();
    PWClipboard::SetText("\nNIGHT\r\nRAIN");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    pane.GetSummaryEditor().Paste();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(pane.IsEditing());
    ASSERT_EQ(Headings().size(), scenes);
    EXPECT_EQ(Headings()[2], "INT. SCENE 2 NIGHT RAIN");
}

TEST_F(ScenePaneWindows, AfterAnEditControlHomeBringsTheFirstCardBackIntoView) {
    PXIndexCardPane& pane = OpenCards(400, 200);
    pane.setFocus();
    pane.SelectRange(7, 7);
    pane.ScrollIntoView(7);
    ASSERT_GT(pane.GetScrollPosition(), 0);
    QTest::keyClick(&pane, Qt::Key_Return);
    ASSERT_TRUE(pane.IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_THAT(pane.GetSelectedIndices(), ElementsAre(0));
    EXPECT_EQ(pane.GetScrollPosition(), 0);
}

} // namespace
