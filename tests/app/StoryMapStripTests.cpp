// The Story Map strip above the panels of a script's window: shown by default, hidden and shown again from the
// View menu and from its own context menu, for every window at once, and kept as the writer left it.

#include "app/DocumentOpening.h"
#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "boards/qt/PXOverlayWindow.h"
#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/qt/PXStoryMapView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationNames.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/core/support/Descendants.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/views/support/PaintedRegion.h"
#include "tests/views/support/ShownPixels.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXSplitterWnd.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct StoryMapStrip : AppTest {
    StoryMapStrip() { Load(scene); }

    [[nodiscard]] PXChildFrame& Frame() { return dynamic_cast<PXChildFrame&>(*Tabs().GetActiveFrame()); }
    [[nodiscard]] PXStoryMapView& Strip() { return *Frame().GetStoryMapView(); }
    [[nodiscard]] std::shared_ptr<PWStoryMapDisplayBoard> Board() {
        return std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(
            Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0));
    }
    /// A beat of the Beat Board dropped on the Story Map's first lane at page 3.
    std::shared_ptr<PWListItem> PutBeatOnTheMap(const std::string& title) {
        const auto beats = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(attributes::kTitle)->Set(title);
        const auto card = PWGenericRect<int>::FromSize(100, 100, 240, 100);
        beats->AddListItem(beat, &card);
        Idle(50);
        if (const auto& lanes = Board()->GetLaneInfos(); !lanes.empty())
            Board()->AddItemsAt({Board()->EighthToX(16) + 1, lanes.front().rect.y + 2}, {beat->GetUUID()});
        Idle(50);
        return beat;
    }
    [[nodiscard]] std::string MenuText() {
        return PXCommandRouter::Get().GetState(CommandId::ShowHideStoryMap).text.value_or("");
    }

    /// Loads the script and tells its boards that it has finished opening, as a script the test makes has not been
    /// opened.
    void LoadAsOpened(const Paragraphs& paragraphs) {
        Load(paragraphs);
        Document().GetScript()->Post(notifications::kDocumentHasFinishedOpening);
        Idle();
    }

    /// Saves the script into the folder and opens it again from there.
    void SaveAndOpenAgain(const TemporaryFolder& folder) {
        const std::string path = folder.Path("Dock.pwx");
        Document().SaveToFile(PWFile(PWFileSpec(path)));
        DocumentOpening::Open(PWFileSpec(path));
        Idle(100);
        ASSERT_EQ(Document().GetFileSpec().GetFullPath(), path);
    }

    const Paragraphs scene{{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}};
    const Paragraphs twoScenes{{"Scene Heading", "INT. DOCK - NIGHT"},
                               {"Action", "Rain on the water."},
                               {"Scene Heading", "EXT. PIER - DAWN"},
                               {"Action", "Gulls."}};
};

/// Refuses every board operation, as a session's delegate does when another writer holds the board.
class RefusingDelegate : public PWDisplayBoardCmdDelegate {
protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override { return false; }
};

TEST_F(StoryMapStrip, AScriptWindowShowsItAboveThePanelsAtItsPreferredHeight) {
    ASSERT_TRUE(Frame().GetStoryMapView());
    ASSERT_TRUE(Strip().isVisible());
    Idle();
    EXPECT_EQ(Strip().height(), Strip().GetPreferredHeight());
    EXPECT_GE(Strip().height(), PXStoryMapView::kLeastHeight);
    EXPECT_EQ(Strip().GetBoardView().GetBoard(), Board());
    const QWidget* split = Descendant<PXSplitterWnd>(Frame());
    ASSERT_TRUE(split);
    EXPECT_LE(Strip().geometry().bottom(), split->geometry().top());
    EXPECT_EQ(Strip().width(), split->width());
    EXPECT_EQ(MenuText(), "Hide Outline &Editor");
}

TEST_F(StoryMapStrip, AReloadOfTheScriptsViewsTellsTheStripOnceTheyHaveReloaded) {
    Idle();
    const NotificationLog refreshed{notifications::kDocumentRefreshed};
    Document().UpdateAllViews();
    ASSERT_THAT(refreshed.senders, testing::ElementsAre(Document().GetScript()));
    EXPECT_FALSE(Document().GetScript()->IsRefreshing());
    Idle();
    EXPECT_EQ(Strip().height(), Strip().GetPreferredHeight());
}

TEST_F(StoryMapStrip, TheViewMenuHidesAndShowsItInEveryWindowAndTheChoiceIsKept) {
    PXChildFrame& first = Frame();
    Load(scene);
    PXChildFrame& second = Frame();
    ASSERT_NE(&first, &second);

    // The focus in the strip goes back to the script, which the next key reaches.
    second.GetStoryMapView()->GetBoardView().setFocus();
    ASSERT_TRUE(Run(CommandId::ShowHideStoryMap));
    // The first window's tab is behind, so its strip can only be asked whether it is hidden.
    EXPECT_TRUE(first.GetStoryMapView()->isHidden());
    EXPECT_FALSE(second.GetStoryMapView()->isVisible());
    EXPECT_FALSE(second.GetStoryMapView()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(PWAppPrefs::GetAppPrefs().GetShowOutlineEditor());
    EXPECT_FALSE(PWAppPrefs().GetShowOutlineEditor()) << "the choice is stored";
    EXPECT_EQ(MenuText(), "Show Outline &Editor");

    // Hidden, it stays so for the windows of the scripts opened next.
    savePaths.push_back(folder.Path("Dock.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Run(CommandId::Close);
    App().OpenDocument(PWFileSpec(folder.Path("Dock.pwx")));
    Idle();
    EXPECT_FALSE(Frame().GetStoryMapView()->isVisible());

    ASSERT_TRUE(Run(CommandId::ShowHideStoryMap));
    EXPECT_TRUE(Frame().GetStoryMapView()->isVisible());
    // An opened script has measured its lanes, which the strip is tall enough to show.
    Idle();
    ASSERT_TRUE(Frame().GetStoryMapView()->GetPanelView().GetPanel());
    EXPECT_GT(Frame().GetStoryMapView()->GetPanelView().GetPanel()->GetLaneCount(), 0);
    EXPECT_EQ(Frame().GetStoryMapView()->height(), Frame().GetStoryMapView()->GetPreferredHeight());
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            App().GetMainFrame().grab().save(folder + "/Story Map strip - " + theme + ".png");
    }
    EXPECT_FALSE(first.GetStoryMapView()->isHidden());
    EXPECT_TRUE(PWAppPrefs().GetShowOutlineEditor());
}

TEST_F(StoryMapStrip, AClickOnABeatPreviewsItsBeatBoardCard) {
    // An opened script has its lanes.
    savePaths.push_back(folder.Path("Dock.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Run(CommandId::Close);
    App().OpenDocument(PWFileSpec(folder.Path("Dock.pwx")));
    Idle();
    const auto beat = PutBeatOnTheMap("The storm breaks");
    ASSERT_TRUE(Board()->ContainsItem(beat->GetUUID()));

    PXBoardView& map = Strip().GetBoardView();
    const auto frame = map.BoardToWindowRect(Board()->GetItem(beat->GetUUID())->GetBounds());
    const QPoint onBeat(frame.x + frame.width / 2, frame.y + frame.height / 2);
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, onBeat);
    Idle(50);
    PXItemBoxPopoverController* previews = map.GetPopoverController();
    ASSERT_NE(previews, nullptr);
    EXPECT_TRUE(previews->IsShown());
    EXPECT_NE(previews->FindPreview(beat->GetUUID()), nullptr);
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, onBeat);
    EXPECT_FALSE(previews->IsShown());

    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(50);
        QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, onBeat);
        Idle(50);
        EXPECT_TRUE(previews->IsShown()) << theme;
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            App().GetMainFrame().grab().save(folder + "/Story Map preview - " + theme + ".png");
        QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, onBeat);
    }
}

TEST_F(StoryMapStrip, ADoubleClickOnASceneOfTheScriptLaneTakesTheScriptThere) {
    LoadAsOpened(twoScenes);
    PWSPText& text = *Document().GetScriptText();
    text.SetSelection(PWRangeSpec(0));
    const auto board = Board();
    ASSERT_TRUE(board);
    Document().GetScript()->UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    std::optional<PWGenericRect<int>> second;
    for (const PWUUID& id : board->GetItemIdList()) {
        const auto item = board->GetListItem(id);
        if (item->GetListItemType() == kListItemTypeScene && item->FindValue(attributes::kSceneIndex)->Get() == 1)
            second = board->GetItemBounds(id);
    }
    ASSERT_TRUE(second);
    PXBoardView& view = Strip().GetBoardView();
    const PWGenericPoint<int> at =
        view.BoardToWindowPoint({second->x + std::min(second->width / 2, 20), second->y + second->height / 2});
    // A single click only lets the selection go.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    EXPECT_EQ(text.GetSelectionOffsets().start, 0);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    Idle();
    EXPECT_EQ(text.GetSelectionOffsets().start, Document().GetScript()->GetSceneStart(1));
}

// Without a pointer: Tab chooses each card of the map in turn, a screen reader hears each as it is chosen, and Enter
// opens it, a scene of the script lane as a double click does. Enter on a scene did nothing.
TEST_F(StoryMapStrip, TabReachesEveryCardAndEnterOnASceneTakesTheScriptThere) {
    LoadAsOpened(twoScenes);
    ASSERT_TRUE(Board()->ContainsItem(PutBeatOnTheMap("The storm breaks")->GetUUID()));
    PWSPText& text = *Document().GetScriptText();
    text.SetSelection(PWRangeSpec(0));
    PXBoardView& view = Strip().GetBoardView();
    view.setFocus(Qt::TabFocusReason);
    Idle();
    ASSERT_TRUE(view.hasFocus());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(list);
    const auto heard = [&] {
        QStringList focused;
        for (int index = 0; index < list->childCount(); ++index)
            if (QAccessibleInterface* card = list->child(index); card && card->state().focused)
                focused << card->text(QAccessible::Name);
        return focused;
    };
    QStringList reached;
    for (std::size_t step = 0; step < view.GetCards().size(); ++step) {
        QTest::keyClick(&view, Qt::Key_Tab);
        ASSERT_TRUE(view.hasFocus()) << "left the map at card " << step;
        const QStringList focused = heard();
        ASSERT_EQ(focused.size(), 1) << focused.join(" / ").toStdString();
        reached << focused.front();
    }
    EXPECT_THAT(reached, testing::UnorderedElementsAre("Scene 1, INT. DOCK - NIGHT, page 1",
                                                       "Scene 2, EXT. PIER - DAWN, page 1", "The storm breaks"));

    // Back to the second scene, and Enter.
    while (!heard().contains("Scene 2, EXT. PIER - DAWN, page 1") && view.hasFocus())
        QTest::keyClick(&view, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(heard(), QStringList{"Scene 2, EXT. PIER - DAWN, page 1"});
    QTest::keyClick(&view, Qt::Key_Return);
    Idle();
    EXPECT_EQ(text.GetSelectionOffsets().start, Document().GetScript()->GetSceneStart(1));

    // From the last card Tab leaves the map, and Shift+Tab from the control it reached comes back to it.
    view.setFocus(Qt::TabFocusReason);
    Idle();
    for (std::size_t step = 0; step <= view.GetCards().size() && view.hasFocus(); ++step)
        QTest::keyClick(&view, Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    ASSERT_TRUE(after && after != &view && !view.isAncestorOf(after));
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    Idle();
    EXPECT_TRUE(view.hasFocus()) << "from " << after->metaObject()->className() << " to "
                                 << (QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "nowhere");
}

// The strip keeps none of the keys that a click gives it, so that the writer clicks in it and types on in the script;
// the keyboard brings them there: F6 to its cards, each heard by its name as Tab chooses it, and past the last card to
// the lanes' column, from which Shift+Tab goes back to the cards.
TEST_F(StoryMapStrip, AClickLeavesTheKeysInTheScriptAndTheKeyboardReachesTheCardsAndTheLanes) {
    LoadAsOpened(twoScenes);
    ASSERT_TRUE(Board()->ContainsItem(PutBeatOnTheMap("The storm breaks")->GetUUID()));
    QWidget& window = App().GetMainFrame();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* script = QApplication::focusWidget();
    ASSERT_TRUE(script && !Strip().isAncestorOf(script));
    PXBoardView& map = Strip().GetBoardView();
    const auto names = [](QWidget* widget) {
        QStringList focused;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        for (int index = 0; read && index < read->childCount(); ++index)
            if (QAccessibleInterface* child = read->child(index); child && child->state().focused)
                focused << child->text(QAccessible::Name);
        return focused;
    };

    // A click on the strip away from its cards, and typing.
    PWSPText& text = *Document().GetScriptText();
    const int length = text.GetLength();
    text.SetSelection(PWRangeSpec(length));
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, QPoint(map.viewport()->width() - 4, 4));
    Idle(50);
    EXPECT_EQ(QApplication::focusWidget(), script);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(text.GetLength(), length + 1) << "the typing went to the script";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), &map);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&map)->text(QAccessible::Name), "Story Map cards");
    QStringList reached;
    for (std::size_t step = 0; step < map.GetCards().size(); ++step) {
        QTest::keyClick(&map, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &map) << "left the map at card " << step;
        const QStringList heard = names(&map);
        ASSERT_EQ(heard.size(), 1) << heard.join(" / ").toStdString();
        reached << heard.front();
    }
    EXPECT_THAT(reached, testing::UnorderedElementsAre("Scene 1, INT. DOCK - NIGHT, page 1",
                                                       "Scene 2, EXT. PIER - DAWN, page 1", "The storm breaks"));

    QTest::keyClick(&map, Qt::Key_Tab);
    PXStoryMapPanelView& lanes = Strip().GetPanelView();
    ASSERT_EQ(QApplication::focusWidget(), &lanes);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&lanes)->text(QAccessible::Name), "Story Map lanes");
    EXPECT_FALSE(names(&lanes).isEmpty()) << "a lane reads as chosen";
    QTest::keyClick(&lanes, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &map);
    QTest::keyClick(&map, Qt::Key_F6);
    EXPECT_FALSE(Strip().isAncestorOf(QApplication::focusWidget()));
}

TEST_F(StoryMapStrip, AScriptSavedAndOpenedAgainShowsItsScenesInTheScriptLane) {
    LoadAsOpened({{"Scene Heading", "INT. DOCK - NIGHT"},
                  {"Action", "Rain on the water."},
                  {"Scene Heading", "EXT. PIER - DAWN"},
                  {"Action", "Gulls."},
                  {"Scene Heading", "INT. BOAT - DAY"},
                  {"Action", "Engines."}});
    const TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(folder));
    const auto board = Board();
    ASSERT_TRUE(board);
    int scenes = 0;
    for (const PWUUID& id : board->GetItemIdList()) {
        if (board->GetListItem(id)->GetListItemType() != kListItemTypeScene)
            continue;
        ++scenes;
        const std::optional<PWGenericRect<int>> bounds = board->GetItemBounds(id);
        ASSERT_TRUE(bounds);
        EXPECT_GT(bounds->height, 0) << "scene " << scenes << " is drawn flat";
    }
    EXPECT_EQ(scenes, 3);
}

TEST_F(StoryMapStrip, ScenesDeletedBeforeASaveLeaveNoItemInTheFileOrTheMap) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"},
          {"Action", "Rain on the water."},
          {"Scene Heading", "EXT. PIER - DAWN"},
          {"Action", "Gulls."},
          {"Scene Heading", "INT. BOAT - DAY"},
          {"Action", "Engines."}});
    PWScript& script = *Document().GetScript();
    script.Post(notifications::kDocumentHasFinishedOpening);
    Idle();
    const auto board = Board();
    ASSERT_TRUE(board);
    script.UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    const auto sceneItems = [&] {
        std::vector<PWUUID> ids;
        for (const PWUUID& id : script.GetListMgr().GetSubscriberList(board->GetListID())->GetOrder())
            if (script.FindListItemById(id)->GetListItemType() == kListItemTypeScene)
                ids.push_back(id);
        return ids;
    };
    const std::vector<PWUUID> before = sceneItems();
    ASSERT_EQ(before.size(), 3U);

    PWSPText& text = *Document().GetScriptText();
    text.DeleteText(PWRange{script.GetSceneStart(1), text.GetLength()});
    script.UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_EQ(sceneItems().size(), 1U) << "the map's list keeps the scenes that are gone";

    const TemporaryFolder folder;
    const std::string path = folder.Path("Dock.pwx");
    Document().SaveToFile(PWFile(PWFileSpec(path)));
    std::ifstream file(path);
    const std::string saved{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(saved.empty());
    for (const PWUUID& id : before)
        EXPECT_EQ(saved.find(id.ToString()), std::string::npos) << "the file carries a scene item of the map";
}

TEST_F(StoryMapStrip, AScreenReaderHearsTheScenesByTheirHeadingsAndTheBeatsByTheirTitles) {
    LoadAsOpened(twoScenes);
    ASSERT_TRUE(Board()->ContainsItem(PutBeatOnTheMap("The storm breaks")->GetUUID()));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&Strip().GetBoardView());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(QAccessible::Name), "Story Map cards");
    QStringList names;
    for (int index = 0; index < list->childCount(); ++index)
        names << list->child(index)->text(QAccessible::Name);
    EXPECT_THAT(names, testing::UnorderedElementsAre("Scene 1, INT. DOCK - NIGHT, page 1",
                                                     "Scene 2, EXT. PIER - DAWN, page 1", "The storm breaks"));
}

// Outline paragraphs sent from the Beat Board stand in the script lane too, and were heard as "Untitled beat".
TEST_F(StoryMapStrip, AScenesBoxTooNarrowForItsHeadingShowsItWholeUnderThePointer) {
    LoadAsOpened(twoScenes);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&Strip().GetBoardView());
    ASSERT_TRUE(list && list->childCount() == 2);
    QWidget& viewport = *Strip().GetBoardView().viewport();
    for (int index = 0; index < list->childCount(); ++index) {
        const QRect box = list->child(index)->rect();
        const QPoint global = box.center();
        QHelpEvent help(QEvent::ToolTip, viewport.mapFromGlobal(global), global);
        QApplication::sendEvent(&viewport, &help);
        EXPECT_EQ(QToolTip::text(), list->child(index)->text(QAccessible::Name));
    }
    EXPECT_THAT(QToolTip::text().toStdString(), testing::HasSubstr("EXT. PIER - DAWN"));
    QToolTip::hideText();
}

TEST_F(StoryMapStrip, AScreenReaderHearsTheScriptsOutlineParagraphsByTheirText) {
    // Scenes of a few pages each.
    Paragraphs script;
    for (const auto& [outline, heading] : {std::pair("Opening: the letter", "INT. DOCK - NIGHT"),
                                           std::pair("Finale: the reunion", "EXT. PIER - DAWN")}) {
        script.push_back({"Outline 1", outline});
        script.push_back({"Scene Heading", heading});
        for (int line = 0; line < 120; ++line)
            script.push_back({"Action", "Rain on the water, and gulls."});
    }
    // A box is as wide as its paragraph on the page: this one is wide enough to be read at the widest zoom.
    std::string middle = "Middle: the long wait";
    for (int line = 0; line < 30; ++line)
        middle += ", and the tide comes in";
    script.insert(script.begin() + 60, {"Outline 1", middle});
    LoadAsOpened(script);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&Strip().GetBoardView());
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    for (int index = 0; index < list->childCount(); ++index)
        names.push_back(list->child(index)->text(QAccessible::Name).toStdString());
    EXPECT_THAT(names, testing::IsSupersetOf({"Opening: the letter", "Finale: the reunion"}));
    EXPECT_THAT(names, testing::Not(testing::Contains("Untitled beat")));
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
            // The scenes' boxes cover the outline paragraphs' within them: the picture shows the paragraphs alone.
            Board()->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::NoScenes);
            Board()->SetZoom(Board()->GetZoomRange().maximum);
            Board()->RebuildTimeline();
            Idle(100);
            Strip().grab().save(folder + "/Story Map outline paragraphs - " + theme + ".png");
        }
    }
}

TEST_F(StoryMapStrip, AScreenReaderHearsWhichLaneHoldsEachCard) {
    LoadAsOpened({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}});
    const auto beat = PutBeatOnTheMap("The storm breaks");
    auto body = attributes::InitialValue<std::shared_ptr<PWSPScrapText>>();
    body->GetText()->SetText("The boats come in.", PWDocumentRangeSpec());
    beat->FindValue(attributes::kContent)->Set(body);
    ASSERT_TRUE(Board()->ContainsItem(beat->GetUUID()));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&Strip().GetBoardView());
    ASSERT_TRUE(list);
    QStringList heard;
    for (int index = 0; index < list->childCount(); ++index)
        heard << list->child(index)->text(QAccessible::Name) + " | " +
                     list->child(index)->text(QAccessible::Description);
    EXPECT_THAT(heard, testing::UnorderedElementsAre("Scene 1, INT. DOCK - NIGHT, page 1 | In the Script lane",
                                                     "The storm breaks | In the Outline 1 lane. The boats come in."));

    // A lane renamed from its menu is heard by its new name.
    const auto panel = Strip().GetPanelView().GetPanel();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(Board()->GetLaneInfos().empty());
    PWStoryMapDisplayBoard::LaneInfo lane = Board()->GetLaneInfos().front();
    lane.label = "Acts";
    panel->UpdateLane({PWStoryMapPanel::UpdateInfo::kLaneEdited, 0, lane, false});
    Idle(50);
    QStringList renamed;
    for (int index = 0; index < list->childCount(); ++index)
        renamed << list->child(index)->text(QAccessible::Description);
    EXPECT_THAT(renamed, testing::Contains("In the Acts lane. The boats come in."));
}

TEST_F(StoryMapStrip, ANewElementForALaneIsDefinedInTheElementsDialogAndCancellingChangesNothing) {
    Document().GetScript()->Post(notifications::kDocumentHasFinishedOpening);
    Idle();
    const auto panel = Strip().GetPanelView().GetPanel();
    ASSERT_TRUE(panel);
    ASSERT_GT(panel->GetLaneCount(), 0);
    const PWElementList& elements = Document().GetScript()->GetElementList();
    const int count = elements.GetCount();
    const int laneStyle = Board()->GetLaneInfos().front().styleId;
    const auto modal = [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); };

    ASSERT_TRUE(HandleDialog([&] { panel->DoLaneCommand(lane_commands::kChangeElement, 0); }, modal,
                             [](QDialog& dialog) { dialog.reject(); }, 500));
    EXPECT_EQ(elements.GetCount(), count);
    EXPECT_EQ(Board()->GetLaneInfos().front().styleId, laneStyle);

    ASSERT_TRUE(HandleDialog([&] { panel->DoLaneCommand(lane_commands::kChangeElement, 0); }, modal,
                             [](QDialog& dialog) { dialog.accept(); }, 500));
    Idle();
    ASSERT_EQ(elements.GetCount(), count + 1);
    const PWElement* made = elements.FindElementByName("New Outline Element");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetElementClass(), ElementType::Outline);
    EXPECT_EQ(Board()->GetLaneInfos().front().styleId, made->GetStyleSheetID().GetStyleID());
}

TEST_F(StoryMapStrip, ABeatDraggedFromTheBeatBoardPanelOntoTheStripLandsOnTheMap) {
    savePaths.push_back(folder.Path("Dock.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));
    Run(CommandId::Close);
    App().OpenDocument(PWFileSpec(folder.Path("Dock.pwx")));
    Idle();
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    auto* panel = dynamic_cast<PXBeatBoardView*>(&Tabs().GetActiveFrame()->GetActiveView());
    ASSERT_NE(panel, nullptr);
    PXBoardView& beats = panel->GetBoardView();
    const auto board = beats.GetBoard();
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(attributes::kTitle)->Set(std::string("Catalyst"));
    const auto card = PWGenericRect<int>::FromSize(100, 100, 240, 100);
    board->AddListItem(beat, &card);
    board->SelectOnly(beat);
    Idle(50);

    QWidget* from = beats.viewport();
    const PWGenericPoint<int> start = beats.BoardToWindowPoint({220, 150});
    const QPoint press(start.x, start.y);
    ASSERT_FALSE(Board()->GetLaneInfos().empty());
    const auto& lane = Board()->GetLaneInfos().front();
    PXBoardView& map = Strip().GetBoardView();
    const PWGenericPoint<int> target = map.BoardToWindowPoint({Board()->EighthToX(16) + 1, lane.rect.y + 2});
    const QPoint over = from->mapFromGlobal(map.viewport()->mapToGlobal(QPoint(target.x, target.y)));
    QTest::mousePress(from, Qt::LeftButton, {}, press);
    for (const QPoint& at : {press + QPoint(20, 20), press + QPoint(40, 40), over}) {
        QMouseEvent move(QEvent::MouseMove, at, from->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(from, &move);
    }
    Idle(50);
    ASSERT_NE(beats.GetDragOverlay(), nullptr);
    EXPECT_TRUE(beats.GetDragOverlay()->isVisible());
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        App().GetMainFrame().grab().save(folder + "/Beat dragged over the Story Map.png");
    QTest::mouseRelease(from, Qt::LeftButton, {}, over);
    Idle(50);
    EXPECT_EQ(beats.GetDragOverlay(), nullptr);
    ASSERT_TRUE(Board()->ContainsItem(beat->GetUUID()));

    // A beat without a length of its own lands half a page long, however narrow the timeline makes that, and a
    // screen reader still hears it by its title, which the pill may be too narrow to draw.
    const auto pill = Board()->GetItem(beat->GetUUID())->GetBounds();
    const int eighth = Board()->XToEighth(pill.x);
    EXPECT_EQ(pill.width,
              Board()->EighthToX(eighth + PWStoryMapDisplayBoard::kEighthsPerPage / 2) - Board()->EighthToX(eighth));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&map);
    ASSERT_TRUE(list);
    QStringList names;
    for (int index = 0; index < list->childCount(); ++index)
        names << list->child(index)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains("Catalyst")) << names.join(", ").toStdString();
}

TEST_F(StoryMapStrip, ALaneAddedFromItsMenuGrowsTheStripSoThatTheScriptLaneStillShows) {
    Document().GetScript()->Post(notifications::kDocumentHasFinishedOpening);
    Idle();
    const auto panel = Strip().GetPanelView().GetPanel();
    ASSERT_TRUE(panel);
    const int lanes = panel->GetLaneCount();
    const int before = Strip().height();
    const int laneStyle = Board()->GetLaneInfos().front().styleId;
    panel->DoLaneCommand(lane_commands::kAddLane + laneStyle, 0);
    Idle();
    ASSERT_EQ(panel->GetLaneCount(), lanes + 1);
    EXPECT_GT(Strip().height(), before);
    EXPECT_EQ(Strip().height(), Strip().GetPreferredHeight());
    const double scale = PWCoreUtils::AdjustToDeviceDPI(1.0);
    for (const auto& lane : Board()->GetLaneInfos()) {
        SCOPED_TRACE(lane.label);
        EXPECT_LE(std::lround(lane.rect.GetBottom() * scale), Strip().GetBoardView().viewport()->height())
            << "every lane lies within the strip";
    }
}

// The strip was held at the least height its lanes need, some fifteen pixels a lane, where a scene's heading
// hardly fits: the bar under it makes it taller, its lanes share the height, and the script opens with it again.
TEST_F(StoryMapStrip, TheBarUnderItMakesItsLanesTallerAndTheScriptOpensAgainWithThatHeight) {
    LoadAsOpened(twoScenes);
    const int least = Strip().GetPreferredHeight();
    ASSERT_EQ(Strip().height(), least);
    const int laneBefore = Board()->GetLaneInfos().front().rect.height;
    auto* rows = qobject_cast<QSplitter*>(Strip().parentWidget());
    ASSERT_TRUE(rows);
    QSplitterHandle* bar = rows->handle(1);
    ASSERT_TRUE(bar && bar->isVisible());
    // A hand's press on the bar and its moves, by the way it has gone from the press; the bar moves under it.
    const auto drag = [&](int way) {
        const QPoint from = bar->mapToGlobal(bar->rect().center());
        const auto send = [&](QEvent::Type type, int by, Qt::MouseButtons held) {
            const QPoint global = from + QPoint(0, by);
            QMouseEvent event(type, bar->mapFromGlobal(global), global, Qt::LeftButton, held, {});
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, way * step / 5, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, way, Qt::NoButton);
        Idle();
    };
    drag(150);
    EXPECT_NEAR(Strip().height(), least + 150, 2);
    EXPECT_GT(Board()->GetLaneInfos().front().rect.height, laneBefore + 30) << "the lanes share the new height";

    // Dragged back up, the strip stops at the least its lanes need.
    drag(-400);
    EXPECT_EQ(Strip().height(), least);
    drag(120);
    const int drawn = Strip().height();
    ASSERT_NEAR(drawn, least + 120, 2);

    const TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(folder));
    EXPECT_NEAR(Strip().height(), drawn, 2);
}

TEST_F(StoryMapStrip, AStripSavedTallerThanTheWindowLeavesTheScriptRoomToWriteIn) {
    LoadAsOpened(twoScenes);
    auto* rows = qobject_cast<QSplitter*>(Strip().parentWidget());
    ASSERT_TRUE(rows);
    // Drawn as low as it goes, in a window twice as high on a larger screen.
    QSplitterHandle* bar = rows->handle(1);
    const QPoint from = bar->mapToGlobal(bar->rect().center());
    for (const auto& [type, by, held] : {std::tuple{QEvent::MouseButtonPress, 0, Qt::LeftButton},
                                         std::tuple{QEvent::MouseMove, rows->height(), Qt::LeftButton},
                                         std::tuple{QEvent::MouseButtonRelease, rows->height(), Qt::NoButton}}) {
        const QPoint global = from + QPoint(0, by);
        QMouseEvent event(type, bar->mapFromGlobal(global), global, Qt::LeftButton, held, {});
        QApplication::sendEvent(bar, &event);
    }
    Idle();
    Board()->SetBounds(PWGenericRect<int>::FromSize(0, 0, Board()->GetBounds().width, rows->height() * 2));
    ASSERT_GT(Strip().height(), rows->height() * 3 / 4);
    const TemporaryFolder folder;
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(folder));
    rows = qobject_cast<QSplitter*>(Strip().parentWidget());
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->widget(1)->height(), rows->height() / 2 - rows->handleWidth());
    EXPECT_GE(Strip().height(), Strip().GetPreferredHeight());
}

TEST_F(StoryMapStrip, ItsContextMenuHidesIt) {
    ASSERT_TRUE(Board()->RunContextMenuCommand(static_cast<int>(CommandId::ShowHideStoryMap), {10, 10}));
    EXPECT_FALSE(Strip().isVisible());
    EXPECT_FALSE(PWAppPrefs::GetAppPrefs().GetShowOutlineEditor());
}

TEST_F(StoryMapStrip, ABoardThatRefusesTheChangeKeepsItShown) {
    RefusingDelegate refusing;
    Board()->SetCommandDelegate(&refusing);
    EXPECT_TRUE(Run(CommandId::ShowHideStoryMap));
    EXPECT_TRUE(Strip().isVisible());
    EXPECT_TRUE(PWAppPrefs::GetAppPrefs().GetShowOutlineEditor());
    Board()->SetCommandDelegate(nullptr);
}

TEST_F(StoryMapStrip, FocusModeHidesItAndLeavingShowsItUnlessTheWriterChoseMeanwhile) {
    Run(CommandId::FocusMode);
    EXPECT_FALSE(Strip().isVisible());
    Run(CommandId::FocusMode);
    EXPECT_TRUE(Strip().isVisible());

    Run(CommandId::FocusMode);
    Run(CommandId::ShowHideStoryMap);
    Run(CommandId::ShowHideStoryMap);
    EXPECT_FALSE(Strip().isVisible());
    Run(CommandId::FocusMode);
    EXPECT_FALSE(Strip().isVisible()) << "the writer hid it last";
}

struct StoryMapRepaints : StoryMapStrip {
    StoryMapRepaints() {
        Paragraphs paragraphs;
        for (int scene = 0; scene < 24; ++scene) {
            paragraphs.push_back({"Scene Heading", fmt::format("INT. ROOM {} - NIGHT", scene)});
            for (int line = 0; line < 2 + scene % 5; ++line)
                paragraphs.push_back({"Action", fmt::format("Rain on the window of room {}, line {}.", scene, line)});
        }
        Load(paragraphs);
        Document().GetScript()->Post(notifications::kDocumentHasFinishedOpening);
        Idle(300);
    }

    /// Every item of the map by its list item, with its bounds: the script lane's, the beats and the marker.
    [[nodiscard]] std::map<PWUUID, PWGenericRect<int>> Items() {
        std::map<PWUUID, PWGenericRect<int>> items;
        for (const PWUUID& id : Board()->GetItemIdList())
            if (const std::optional<PWGenericRect<int>> bounds = Board()->GetItemBounds(id))
                items[id] = *bounds;
        return items;
    }

    /// Where the window shows the rectangle of the board, with the margin that the view repaints round an item.
    [[nodiscard]] QRect OnScreen(const PWGenericRect<int>& rect) {
        constexpr int kMargin = 10;
        const PWGenericRect<int> window = Strip().GetBoardView().BoardToWindowRect(PWGenericRect<int>::FromSize(
            rect.x - kMargin, rect.y - kMargin, rect.width + 2 * kMargin, rect.height + 2 * kMargin));
        return {window.x, window.y, window.width, window.height};
    }

    /// What a change repainted: the region the board's view repainted, the region of the items that moved, came or
    /// went, and each of those items' places, where it was and where it is, as much of each as the window shows.
    struct Repaint {
        QRegion painted;
        QRegion moved;
        std::vector<std::pair<std::string, QRect>> places;
    };

    /// Makes the change and lets the map catch up, and answers what it repainted.
    Repaint RepaintedAndMoved(const std::function<void()>& change) {
        QWidget& viewport = *Strip().GetBoardView().viewport();
        Idle(600);
        const std::map<PWUUID, PWGenericRect<int>> before = Items();
        PaintedRegion painted(viewport);
        change();
        Idle(600);
        const std::map<PWUUID, PWGenericRect<int>> after = Items();
        Repaint repaint;
        const auto place = [&](const char* when, int index, const PWGenericRect<int>& bounds) {
            const QRect shown = OnScreen(bounds) & viewport.rect();
            repaint.moved += shown;
            repaint.places.emplace_back(fmt::format("the {} place of item {}", when, index), shown);
        };
        int index = 0;
        for (const auto& [id, bounds] : before) {
            if (const auto now = after.find(id); now == after.end() || now->second != bounds)
                place("old", index, bounds);
            ++index;
        }
        index = 0;
        for (const auto& [id, bounds] : after) {
            if (const auto then = before.find(id); then == before.end() || then->second != bounds)
                place("new", index, bounds);
            ++index;
        }
        repaint.painted = painted.region & viewport.rect();
        return repaint;
    }

    /// Whether the paint took in what moved, every old and new place whole, and nothing beyond it.
    static void ExpectThePlacesRepainted(const Repaint& repaint, const char* after) {
        for (const auto& [name, rect] : repaint.places)
            EXPECT_TRUE(Covers(repaint.painted, rect))
                << after << ": " << name << " at " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                << rect.height() << " is not all repainted";
        EXPECT_TRUE(repaint.painted.subtracted(repaint.moved).isEmpty()) << after << ": beyond what moved";
    }

    /// The screen against a whole paint from pictures made afresh, so that a picture kept past a change of what it
    /// shows is caught as well as a place left unpainted.
    void ExpectTheScreenAsAWholePaint(const char* after) {
        const QImage shown = Shown(Strip());
        PXBoardView& view = Strip().GetBoardView();
        view.ClearItemImageCache();
        view.SetPictureTimePerPaint(std::numeric_limits<PWTicks>::max() / 2);
        const QImage whole = Strip().grab().toImage().convertToFormat(QImage::Format_RGB32);
        view.SetPictureTimePerPaint(PXBoardView::kPictureTimePerPaint);
        EXPECT_EQ(shown.size(), whole.size()) << after;
        EXPECT_TRUE(shown == whole) << after << ": the screen differs from a whole paint";
    }

    void TypeAt(int offset, std::string_view keys) {
        Document().GetScriptText()->SetSelection(PWRangeSpec(offset));
        Type(keys);
    }
};

TEST_F(StoryMapRepaints, AnEditRepaintsOnlyWhatMovedOnTheMapAndTheScreenShowsWhatAWholePaintWould) {
    ASSERT_TRUE(Strip().isVisible());
    PWScript& script = *Document().GetScript();
    const QRect view = Strip().GetBoardView().viewport()->rect();
    ASSERT_GT(script.GetSceneCount(), 20);
    ExpectTheScreenAsAWholePaint("opening");

    // A word in the middle of a line moves no scene; at most the caret's marker.
    const Repaint word = RepaintedAndMoved([&] { TypeAt(script.GetSceneStart(3) + 4, "X"); });
    ExpectThePlacesRepainted(word, "a word");
    EXPECT_LT(word.painted.boundingRect().width(), view.width() / 4);
    ExpectTheScreenAsAWholePaint("a word");

    // A heading retyped moves nothing either.
    ExpectThePlacesRepainted(RepaintedAndMoved([&] { TypeAt(script.GetSceneStart(5) + 9, "OM"); }), "a heading");
    ExpectTheScreenAsAWholePaint("a heading");

    // Lines added to the second scene push the scenes after it along: their old and new places are repainted, the
    // first scene's is not.
    const Repaint lines =
        RepaintedAndMoved([&] { TypeAt(script.GetSceneStart(2) - 1, "\nMore rain.\nAnd more.\nAnd more again."); });
    EXPECT_FALSE(lines.painted.isEmpty());
    ASSERT_FALSE(lines.places.empty()) << "the scenes after the second moved";
    ExpectThePlacesRepainted(lines, "lines added");
    ExpectTheScreenAsAWholePaint("lines added");

    // A scene added and taken away again.
    const int scenes = script.GetSceneCount();
    const int at = script.GetSceneStart(1) - 1;
    const int length = Document().GetScriptText()->GetLength();
    const Repaint added = RepaintedAndMoved([&] {
        TypeAt(at, "\n");
        Type("int. cellar - day\nDark.");
    });
    EXPECT_EQ(script.GetSceneCount(), scenes + 1);
    EXPECT_FALSE(added.painted.isEmpty());
    ExpectThePlacesRepainted(added, "a scene added");
    ExpectTheScreenAsAWholePaint("a scene added");
    const int typed = Document().GetScriptText()->GetLength() - length;
    const Repaint removed = RepaintedAndMoved([&] {
        Document().GetScriptText()->SetSelection(PWRangeSpec(at, at + typed));
        Type("\b");
    });
    EXPECT_EQ(script.GetSceneCount(), scenes);
    EXPECT_FALSE(removed.painted.isEmpty());
    ExpectThePlacesRepainted(removed, "the scene taken away");
    ExpectTheScreenAsAWholePaint("the scene taken away");
}

// The map follows an edit at the typing pause. A double click or a screen reader's read that comes before it has the
// map brought up to date first, and acts on the scenes where the edit left them: a double click went to the scene
// whose old place the map still showed, and a reader heard the cards as they were before the edit.
TEST_F(StoryMapRepaints, ADoubleClickOrAReadBeforeThePauseFindsTheScenesWhereTheEditLeftThem) {
    PWScript& script = *Document().GetScript();
    PWSPText& text = *Document().GetScriptText();
    PXBoardView& view = Strip().GetBoardView();
    const auto sceneAt = [&](const PWGenericPoint<int>& point) {
        for (const PWUUID& id : Board()->GetItemIdList()) {
            const auto item = Board()->GetListItem(id);
            const std::optional<PWGenericRect<int>> bounds = Board()->GetItemBounds(id);
            if (item && item->GetListItemType() == kListItemTypeScene && bounds && bounds->Contains(point))
                return item->FindValue(attributes::kSceneIndex)->Get();
        }
        return -2;
    };
    const auto cardNames = [&] {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        std::vector<std::string> names;
        for (int index = 0; list && index < list->childCount(); ++index)
            names.push_back(list->child(index)->text(QAccessible::Name).toStdString());
        return names;
    };
    const auto addSceneBeforeTheSecond = [&] {
        TypeAt(script.GetSceneStart(1) - 1, "\n");
        Type("int. cellar - day\nDark.");
        Idle();
        ASSERT_TRUE(script.IsSceneListDirty()) << "the pause has not come";
    };
    Idle(600);

    // The middle of the twelfth scene as the map showed it before the edit.
    constexpr int kClicked = 11;
    std::optional<PWGenericPoint<int>> point;
    for (const PWUUID& id : Board()->GetItemIdList())
        if (const auto item = Board()->GetListItem(id); item && item->GetListItemType() == kListItemTypeScene &&
                                                        item->FindValue(attributes::kSceneIndex)->Get() == kClicked) {
            const PWGenericRect<int> bounds = *Board()->GetItemBounds(id);
            point = PWGenericPoint<int>{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        }
    ASSERT_TRUE(point);
    addSceneBeforeTheSecond();
    const PWGenericPoint<int> at = view.BoardToWindowPoint(*point);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    const int went = text.GetSelectionOffsets().start;
    Idle(600);
    const int shown = sceneAt(*point);
    ASSERT_NE(shown, kClicked) << "the scene under the click is another once the map follows the edit";
    EXPECT_EQ(went, script.GetSceneStart(shown));

    // A reader's list of the cards before the pause is the one after it, the new scene among them.
    addSceneBeforeTheSecond();
    const std::vector<std::string> read = cardNames();
    Idle(600);
    EXPECT_EQ(read, cardNames());
    EXPECT_EQ(read.size(), static_cast<std::size_t>(script.GetSceneCount())) << "a card for every scene";
}

} // namespace
