// The Story Map's lane column: how it measures its lanes, the lane menu, the lane commands as operations of the
// board, and how a collaboration session's delegate refuses, defers, records and replays them.

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWAbstractSingleton.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/tokens/PWBaseToken.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/ScriptNotifications.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/platform/support/ScriptedDialogFactory.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

using namespace attributes;
using testing::ElementsAre;

namespace {

using Lane = PWStoryMapDisplayBoard::LaneInfo;
using Rect = PWGenericRect<int>;

/// What the column's window would do, noted.
struct RecordingPanelDelegate : PWOutlineEditorPanelDelegate {
    struct Calls {
        std::vector<int> renamedNew;
        std::vector<int> renamed;
        int createRequests = 0;
    };
    explicit RecordingPanelDelegate(Calls& calls) : calls(calls) {}
    void RenameNewLane(PWStoryMapPanel&, int lane) override { calls.renamedNew.push_back(lane); }
    void RenameLane(PWStoryMapPanel&, int lane) override { calls.renamed.push_back(lane); }
    int GetOptionsButtonWidth(PWStoryMapPanel&) override { return 30; }
    PWElement CreateNewElement(PWStoryMapPanel&, const PWElement& /*prototype*/) override {
        ++calls.createRequests;
        return created ? *created : PWElement();
    }
    Calls& calls;
    std::optional<PWElement> created;
};

/// A collaboration session's delegate as the board sees it: it notes the operations that it is asked for,
/// refuses or holds back those it is told to, and says whose operation runs.
class SessionDelegate : public PWDisplayBoardCmdDelegate {
public:
    [[nodiscard]] bool IsStandalone() const override { return false; }
    [[nodiscard]] bool LacksControl() const override { return lacksControl; }
    [[nodiscard]] bool IsApplyingRemoteEdit() const override { return replaying; }

    std::vector<std::string> asked;
    std::set<std::string> refused;
    bool lacksControl = false;
    bool replaying = false;

protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override {
        const std::string name(GetCurrentToken() ? GetCurrentToken()->GetName() : "");
        asked.push_back(name);
        return !refused.contains(name);
    }
};

class StoryMapPanelTest : public ScriptTest {
protected:
    StoryMapPanelTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
        Script().UpdateSceneList();
        board->SetScript(&Script());
        board->SetBounds(Rect::FromSize(0, 0, 500, 300));
        panel = std::make_shared<PWStoryMapPanel>(board);
        auto recording = std::make_unique<RecordingPanelDelegate>(calls);
        delegate = recording.get();
        panel->SetDelegate(std::move(recording));
        panel->RebuildDisplayInfo(*PWGraphics::CreateMeasuringGraphics());
    }
    ~StoryMapPanelTest() override { board->SetCommandDelegate(nullptr); }

    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const Lane& lane : board->GetLaneInfos())
            labels.push_back(lane.label);
        return labels;
    }

    std::vector<std::string> Menu(int lane) {
        std::vector<std::string> titles;
        panel->BuildLaneMenu(lane, false, [&](const auto& item) { titles.push_back(item->title.GetText()); });
        return titles;
    }

    std::shared_ptr<PWContextMenuItem> MenuItem(int lane, std::string_view title) {
        std::shared_ptr<PWContextMenuItem> found;
        panel->BuildLaneMenu(lane, false, [&](const auto& item) {
            if (item->title.GetText() == title)
                found = item;
        });
        return found;
    }

    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<PWStoryMapPanel> panel;
    RecordingPanelDelegate::Calls calls;
    RecordingPanelDelegate* delegate = nullptr;
    SessionDelegate session;
};

// The names are measured in the day's theme and drawn in each theme in force, in its grey for controls made as dark or
// as light as it takes to read on its lanes: the grey itself read at 3.4 to 1, day and night.
TEST_F(StoryMapPanelTest, LabelsMeasuredInOneThemeAreDrawnReadablyInTheThemeInForce) {
    PWThemes& themes = PWThemes::GetInstance();
    const std::string day = themes.GetCurrentThemeName();
    for (const std::string& theme : {std::string(PWThemeIdConstants::kNightMode),
                                     std::string(PWThemeIdConstants::kMidnightMode), day}) {
        SCOPED_TRACE(theme);
        themes.SetCurrentTheme(theme);
        const PWColor ground = themes.GetColor(themes::kOELaneBackgroundColor);
        const PWColor ink = themes.GetColor(themes::kControlTextColor);
        RecordingGraphics graphics(500, 300);
        panel->Draw(graphics, Rect::FromSize(0, 0, 500, 300));
        themes.SetCurrentTheme(day);

        const auto& drawn = graphics.Drawn();
        ASSERT_THAT(drawn.GetTexts(), testing::IsSupersetOf({"Outline 1", "Outline 2", "SCRIPT"}));
        for (const auto& run : drawn.runs) {
            EXPECT_GE(PWColorUtils::GetContrastRatio(run.color, ground), PWColorUtils::kReadableContrast) << run.text;
            EXPECT_EQ(run.color, PWColorUtils::GetReadableColor(ink, ground)) << run.text;
        }
        // Whatever is filled behind them is the theme's ground, never the day's white.
        for (const auto& shape : drawn.shapes) {
            if (shape.kind == RecordingGraphicsImp::ShapeKind::Fill) {
                EXPECT_EQ(shape.color, ground);
            }
        }
    }
}

TEST_F(StoryMapPanelTest, TheColumnIsAsWideAsTheWidestIndentedLabel) {
    ASSERT_THAT(Labels(), ElementsAre("Outline 1", "Outline 2", "Script"));
    EXPECT_EQ(panel->GetLaneCount(), 2);
    EXPECT_GT(panel->GetIndentWidth(), 0);
    int widest = 0;
    for (int lane = 0; lane < 3; ++lane) {
        const auto& info = panel->GetDisplayInfo(lane);
        EXPECT_EQ(info.indent, (panel->GetMaxLevel() - board->GetLaneInfos()[lane].level) / 2);
        EXPECT_GT(info.width, 0);
        widest = std::max(widest, info.indent * panel->GetIndentWidth() + info.width);
    }
    EXPECT_EQ(panel->GetWidth(), widest + 3 * 8 + 30);
    EXPECT_EQ(panel->GetDisplayInfo(2).toolTip, "Actual script content");
    EXPECT_TRUE(panel->GetDisplayInfo(7).label.Empty()) << "past the lanes, an empty record";
    EXPECT_EQ(panel->GetLaneRect(1).x, 0);
    EXPECT_EQ(panel->GetLaneRect(1).width, panel->GetWidth());
    EXPECT_EQ(panel->GetLaneRect(1).y, board->GetLaneRect(1).y);

    std::weak_ptr<PWStoryMapDisplayBoard> weak = board;
    board.reset();
    EXPECT_EQ(panel->GetWidth(), 70) << "a column without its board";
    EXPECT_FLOAT_EQ(panel->GetLabelLineHeight(), 17.0F);
    EXPECT_DOUBLE_EQ(panel->GetZoom(), -1);
    board = std::make_shared<PWStoryMapDisplayBoard>();
}

TEST_F(StoryMapPanelTest, TheLaneMenuOffersWhatTheLaneAllows) {
    const int firstLevel = board->GetLaneInfos()[0].level;
    const std::vector<std::string> first = Menu(0);
    EXPECT_THAT(first, testing::Contains("Add Lane"));
    EXPECT_THAT(first, testing::Contains("Remove Lane"));
    EXPECT_THAT(first, testing::Not(testing::Contains("Move Lane Up")));
    EXPECT_THAT(first, testing::Contains("Move Lane Down"));
    EXPECT_THAT(first, testing::Contains("Change Element"));
    EXPECT_EQ(std::ranges::count(first, "Indent") == 1, firstLevel > 3);
    EXPECT_EQ(std::ranges::count(first, "Outdent") == 1, firstLevel < 11);
    EXPECT_THAT(Menu(1), testing::Not(testing::Contains("Move Lane Down")));
    EXPECT_TRUE(Menu(2).empty()) << "the script lane has no menu";
    EXPECT_EQ(MenuItem(0, "Indent") ? MenuItem(0, "Indent")->identifier : "d", "d");

    // An element already in a lane is offered as a new copy of itself.
    const auto add = MenuItem(0, "Add Lane");
    ASSERT_NE(add, nullptr);
    std::vector<std::string> elements;
    for (const auto& item : add->subItems)
        elements.push_back(item->title.GetText());
    EXPECT_THAT(elements, testing::Contains(testing::HasSubstr("Outline 2 (New)")));
    EXPECT_EQ(elements.back(), "New Outline Element...");
}

TEST_F(StoryMapPanelTest, AStyleBeyondTheCommandRangeIsNeitherOfferedNorRenamedNorFormatted) {
    PWElement* far = Script().AddElementCopy(*Script().GetElementList().GetOutline2Element(), "Far");
    ASSERT_NE(far, nullptr);
    far->GetParagraphSpec().SetStyleSheetID(PWStyleSheetID(150));
    std::vector<Lane> lanes = board->GetLaneInfos();
    lanes.insert(lanes.begin(), Lane("Far", 150, far->GetOutlineLevel()));
    board->SetLanes(lanes);
    panel->RebuildDisplayInfo(*PWGraphics::CreateMeasuringGraphics());
    ASSERT_EQ(board->GetLaneInfos()[0].styleId, 150);

    const std::vector<std::string> menu = Menu(0);
    EXPECT_THAT(menu, testing::Not(testing::Contains("Rename")));
    EXPECT_THAT(menu, testing::Not(testing::Contains("Format...")));
    const auto add = MenuItem(1, "Add Lane");
    ASSERT_NE(add, nullptr);
    for (const auto& item : add->subItems)
        EXPECT_THAT(item->title.GetText(), testing::Not(testing::HasSubstr("Far")));
}

TEST_F(StoryMapPanelTest, OutdentMovesTheLaneAndItsElementDeeper) {
    const int before = board->GetLaneInfos()[0].level;
    ASSERT_LT(before + 2, 11);
    board->SetCommandDelegate(&session);
    panel->DoLaneCommand(lane_commands::kOutdent, 0);
    EXPECT_EQ(board->GetLaneInfos()[0].level, before + 2);
    const PWElement* element =
        Script().GetElementList().FindElementByStyleSheetID(PWStyleSheetID(board->GetLaneInfos()[0].styleId));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetOutlineLevel(), before + 2);
    EXPECT_THAT(session.asked, testing::Each(std::string(board_tokens::kOutlineEditorPanelCommand)))
        << "one operation, with the lane updates inside it";
    EXPECT_FALSE(session.asked.empty());
}

TEST_F(StoryMapPanelTest, AddingALaneForAnElementInUseMakesACopyToName) {
    const std::size_t elements = Script().GetElementList().size();
    const int outline2 = board->GetLaneInfos()[1].styleId;
    panel->DoLaneCommand(lane_commands::kAddLane + outline2, 0);
    ASSERT_EQ(board->GetLaneInfos().size(), 4U);
    EXPECT_EQ(Script().GetElementList().size(), elements + 1);
    const Lane& added = board->GetLaneInfos()[1];
    EXPECT_NE(added.styleId, outline2) << "the lane has an element of its own";
    EXPECT_THAT(added.label, testing::StartsWith("Outline 2"));
    EXPECT_THAT(calls.renamedNew, ElementsAre(1));
    EXPECT_EQ(panel->GetLaneCount(), 3);
}

TEST_F(StoryMapPanelTest, LanesMoveAmongTheOutlineLanesAndARemovedLaneTakesItsBeats) {
    const PWUUID first = board->GetLaneInfos()[0].id;
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 0);
    EXPECT_EQ(board->GetLaneInfos()[1].id, first);
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 1);
    EXPECT_EQ(board->GetLaneInfos()[1].id, first) << "never past the script lane";
    EXPECT_TRUE(board->GetLaneInfos()[2].isScriptLane);

    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(kStyleID)->AssignValue(board->GetLaneInfos()[1].styleId);
    beat->SetPageGoal(8);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    board->AddListItem(beat);
    ASSERT_TRUE(board->ContainsItem(beat->GetUUID()));
    panel->DoLaneCommand(lane_commands::kRemoveLane, 1);
    EXPECT_EQ(board->GetLaneInfos().size(), 2U);
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
}

TEST_F(StoryMapPanelTest, ALaneCommandKeepsTheBoardsHeightOnAScaledScreen) {
    struct Screen : PWScreenResolution {
        double GetDPI(bool /*scaled*/) const override { return 192; }
    };
    const PWScopedInstance<PWScreenResolution> screen(std::make_unique<Screen>());
    board->SetBounds(0, 0, 500, 300);
    ASSERT_EQ(board->GetBounds().height, 300);
    const int laneHeight = board->GetLaneRect(0).height;
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 0);
    EXPECT_EQ(board->GetBounds().height, 300);
    panel->DoLaneCommand(lane_commands::kRemoveLane, 1);
    EXPECT_EQ(board->GetBounds().height, 300 - laneHeight) << "a removed lane takes its height with it";
}

TEST_F(StoryMapPanelTest, ALaneEditModifiesTheDocumentAndOneThatChangesNothingDoesNot) {
    const NotificationLog log({notifications::kDocModified});
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 1);
    EXPECT_EQ(log.Count(notifications::kDocModified), 0) << "the last outline lane stays where it is";
    for (const int command : {lane_commands::kMoveLaneDown, lane_commands::kOutdent, lane_commands::kRemoveLane}) {
        const int before = log.Count(notifications::kDocModified);
        panel->DoLaneCommand(command, 0);
        EXPECT_EQ(log.Count(notifications::kDocModified), before + 1) << command;
    }
    ASSERT_FALSE(log.senders.empty());
    EXPECT_EQ(log.senders.back(), static_cast<const PWSubject*>(&Script())) << "the document hears its script";
}

TEST_F(StoryMapPanelTest, ALaneDragCanBeCancelled) {
    const std::vector<Lane> before = board->GetLaneInfos();
    panel->BeginLaneDrag(0);
    ASSERT_TRUE(panel->IsDraggingLane());
    panel->DragLaneTo(1);
    EXPECT_EQ(board->GetLaneInfos()[1].id, before[0].id);
    panel->EndLaneDrag(true);
    EXPECT_EQ(board->GetLaneInfos()[0].id, before[0].id);
    EXPECT_FALSE(panel->IsDraggingLane());
    panel->BeginLaneDrag(2);
    EXPECT_FALSE(panel->IsDraggingLane()) << "the script lane stays where it is";
}

TEST_F(StoryMapPanelTest, AnUpdateNamingTheScriptLaneOrChangingNothingDoesNothing) {
    const std::size_t elements = Script().GetElementList().size();
    const std::vector<Lane> before = board->GetLaneInfos();
    Lane script = before[2];
    script.level = 7;
    panel->UpdateLane(PWStoryMapPanel::UpdateInfo(PWStoryMapPanel::UpdateInfo::kLaneEdited, 2, script, true));
    EXPECT_EQ(Script().GetElementList().size(), elements) << "no copy of an element goes into the script";
    EXPECT_EQ(board->GetLaneInfos(), before);

    panel->UpdateLane(PWStoryMapPanel::UpdateInfo(PWStoryMapPanel::UpdateInfo::kLaneEdited, 0, before[0], false));
    EXPECT_EQ(board->GetLaneInfos(), before);
    EXPECT_EQ(Script().GetElementList().size(), elements);
}

// A peer's command names its lane by index: one naming the script lane or beyond changes nothing and asks nobody.
TEST_F(StoryMapPanelTest, ACommandNamingTheScriptLaneOrBeyondChangesNothing) {
    using namespace lane_commands;
    const std::size_t elements = Script().GetElementList().size();
    const std::vector<Lane> before = board->GetLaneInfos();
    ASSERT_TRUE(before[2].isScriptLane);
    const int outline2 = before[1].styleId;
    Script().GetUndoMgr()->Clear();
    const NotificationLog log({notifications::kDocModified});
    for (const int index : {2, 3, 1000, -1}) {
        for (const int command :
             {kAddLane, kAddLane + outline2, kChangeElement, kChangeElement + outline2, kFormat + outline2,
              kRename + outline2, kOutdent, kIndent, kMoveLaneUp, kMoveLaneDown, kRemoveLane}) {
            panel->DoLaneCommand(command, index);
            EXPECT_EQ(board->GetLaneInfos(), before) << command << " on lane " << index;
            EXPECT_EQ(Script().GetElementList().size(), elements) << command << " on lane " << index;
        }
        EXPECT_TRUE(Menu(index).empty()) << index;
    }
    EXPECT_EQ(log.Count(notifications::kDocModified), 0);
    EXPECT_TRUE(calls.renamed.empty());
    EXPECT_TRUE(calls.renamedNew.empty());
    EXPECT_EQ(calls.createRequests, 0);
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 0);
}

TEST_F(StoryMapPanelTest, RenamingALaneWhoseElementIsInTheTextMakesANewElement) {
    const Lane lane = board->GetLaneInfos()[0];
    const PWElement* element = Script().GetElementList().FindElementByStyleSheetID(PWStyleSheetID(lane.styleId));
    const std::string oldName = element->GetName();
    Text().ReplaceText("\rAct One", PWRangeSpec(Text().GetLength()));
    Script().ApplyElementToRange(element, PWRangeSpec(Text().GetLength() - 1));

    Lane renamed = lane;
    renamed.label = "Act One";
    panel->UpdateLane(PWStoryMapPanel::UpdateInfo(PWStoryMapPanel::UpdateInfo::kLaneEdited, 0, renamed, false));

    EXPECT_NE(Script().GetElementList().FindElementByName(oldName), nullptr) << "the text keeps its element";
    EXPECT_EQ(board->GetLaneInfos()[0].label, "Act One");
    EXPECT_NE(board->GetLaneInfos()[0].styleId, lane.styleId);
    EXPECT_THAT(calls.renamedNew, ElementsAre(0));
}

TEST_F(StoryMapPanelTest, ANewOutlineElementThatIsNoOutlineIsRefusedWithAMessage) {
    auto dialogs = std::make_unique<ScriptedDialogFactory>();
    ScriptedDialogFactory& shown = *dialogs;
    const PWScopedInstance<PWDialogFactory> installed(std::move(dialogs));
    delegate->created = *Script().GetElementList().GetActionElement();
    const std::vector<Lane> before = board->GetLaneInfos();
    panel->DoLaneCommand(lane_commands::kAddLane, 0);
    EXPECT_EQ(board->GetLaneInfos(), before);
    EXPECT_THAT(shown.GetMessageTexts(), ElementsAre(testing::HasSubstr("Invalid Element")));

    delegate->created.reset();
    panel->DoLaneCommand(lane_commands::kAddLane, 0);
    EXPECT_EQ(board->GetLaneInfos(), before) << "a cancelled editor changes nothing";
}

TEST_F(StoryMapPanelTest, InASessionTheColumnAsksTheSessionsDelegate) {
    board->SetCommandDelegate(&session);
    EXPECT_FALSE(MenuItem(0, "Format...")->enabled) << "another writer's elements are not edited here";
    const auto add = MenuItem(0, "Add Lane");
    EXPECT_FALSE(add->subItems.back()->enabled);

    session.lacksControl = true;
    panel->DoLaneCommand(lane_commands::kRename + board->GetLaneInfos()[0].styleId, 0);
    EXPECT_TRUE(calls.renamed.empty()) << "another writer has control";
    session.lacksControl = false;

    // Refused, the operation changes nothing; held back and replayed as another writer's, it runs but asks
    // nobody here to name the new lane.
    session.refused.insert(std::string(board_tokens::kOutlineEditorPanelCommand));
    const int outline2 = board->GetLaneInfos()[1].styleId;
    panel->DoLaneCommand(lane_commands::kAddLane + outline2, 0);
    EXPECT_EQ(board->GetLaneInfos().size(), 3U);
    session.refused.clear();
    session.replaying = true;
    panel->DoLaneCommand(lane_commands::kAddLane + outline2, 0);
    EXPECT_EQ(board->GetLaneInfos().size(), 4U);
    EXPECT_TRUE(calls.renamedNew.empty());
    EXPECT_EQ(calls.createRequests, 0);
}

TEST_F(StoryMapPanelTest, ALaneUpdateTravelsAsItsRecordAndACutRecordIsRefused) {
    const PWStoryMapPanel::UpdateInfo sent(PWStoryMapPanel::UpdateInfo::kElementChanged, 1, board->GetLaneInfos()[1],
                                           true);
    PWMemObject memory;
    PWOStream(memory).WriteObject(sent);
    PWStoryMapPanel::UpdateInfo received;
    PWIStream(memory).ReadObject(received);
    EXPECT_EQ(received.kind, sent.kind);
    EXPECT_EQ(received.laneIndex, 1);
    EXPECT_EQ(received.lane, sent.lane);
    EXPECT_TRUE(received.newElement);

    PWMemObject cut(std::string(memory.GetBytes()).substr(0, memory.GetBytes().size() / 2));
    PWStoryMapPanel::UpdateInfo untouched;
    EXPECT_ANY_THROW(PWIStream(cut).ReadObject(untouched));
    EXPECT_EQ(untouched.laneIndex, -1);
}

} // namespace
