// Each edit of the Story Map's lanes is one step of the script's history: undone, the saved file is the one from
// before it, elements and the beats of a removed lane included; redone, the one from after it.

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <gmock/gmock.h>

#include <functional>

using namespace attributes;

namespace {

using Lane = PWStoryMapDisplayBoard::LaneInfo;

/// Stands for the column's window: the element editor adds the element that the writer defines to the script.
struct ElementEditor : PWOutlineEditorPanelDelegate {
    explicit ElementEditor(PWScript& script) : script(script) {}
    PWElement CreateNewElement(PWStoryMapPanel&, const PWElement& prototype) override {
        if (!defines)
            return {};
        PWElement* added = script.AddElementCopy(prototype, "Sequence");
        return *added;
    }
    PWScript& script;
    bool defines = true;
};

class StoryMapLaneUndoTest : public XMLDocumentTest {
protected:
    StoryMapLaneUndoTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
        board = LaidOutStoryMap(Script());
        panel = std::make_shared<PWStoryMapPanel>(board);
        board->SetPanel(panel);
        panel->SetDelegate(std::make_unique<ElementEditor>(Script()));
        panel->RebuildDisplayInfo(*PWGraphics::CreateMeasuringGraphics());
        board->RebuildTimeline();
        History().Clear();
    }
    ~StoryMapLaneUndoTest() override {
        if (board)
            board->SetCommandDelegate(nullptr);
    }

    PWUndoMgr& History() { return *Script().GetUndoMgr(); }
    const Lane& LaneAt(int index) { return board->GetLaneInfos()[static_cast<std::size_t>(index)]; }

    /// A beat with a page goal in the lane.
    std::shared_ptr<PWListItem> AddBeatTo(int lane, double page) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kStyleID)->AssignValue(LaneAt(lane).styleId);
        beat->FindValue(kTitle)->AssignValue(std::string("Storm"));
        beat->SetPageGoal(page);
        Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        board->AddListItem(beat);
        return beat;
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWStoryMapDisplayBoard> board;
    std::shared_ptr<PWStoryMapPanel> panel;
};

/// What a lane edit works on.
struct Scene {
    [[nodiscard]] const Lane& LaneAt(int index) const { return board.GetLaneInfos()[static_cast<std::size_t>(index)]; }

    PWScript& script;
    PWStoryMapDisplayBoard& board;
};

/// A lane edit, after what it needs has been made ready outside the history.
struct LaneEdit {
    const char* step;
    std::function<void(const Scene&, PWStoryMapPanel&)> run;
    std::function<void(const Scene&, PWStoryMapPanel&)> prepare = {};
};

void PrintTo(const LaneEdit& edit, std::ostream* out) {
    *out << edit.step;
}

Lane Renamed(const Lane& lane, const std::string& label) {
    Lane renamed = lane;
    renamed.label = label;
    return renamed;
}

using Column = PWStoryMapPanel;
using Update = PWStoryMapPanel::UpdateInfo;

const LaneEdit kLaneEdits[] = {
    // A copy of an element that a lane shows already, for the writer to name.
    {"Add Lane", [](const Scene& test,
                    Column& column) { column.DoLaneCommand(lane_commands::kAddLane + test.LaneAt(1).styleId, 0); }},
    // An element that the writer defines in the element editor.
    {"Add Lane", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kAddLane, 1); }},
    {"Remove Lane", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kRemoveLane, 0); }},
    {"Outdent Lane", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kOutdent, 1); }},
    {"Indent Lane", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kIndent, 0); },
     [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kOutdent, 0); }},
    {"Move Lane Down", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kMoveLaneDown, 0); }},
    {"Move Lane Up", [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kMoveLaneUp, 1); }},
    {"Move Lane",
     [](const Scene&, Column& column) {
         column.BeginLaneDrag(1);
         column.DragLaneTo(0);
         column.DragLaneTo(1);
         column.DragLaneTo(0);
         column.EndLaneDrag(false);
     }},
    {"Change Lane Element",
     [](const Scene& test, Column& column) {
         column.DoLaneCommand(lane_commands::kChangeElement + test.LaneAt(1).styleId, 0);
     }},
    {"Change Lane Element",
     [](const Scene&, Column& column) { column.DoLaneCommand(lane_commands::kChangeElement, 0); }},
    {"Rename Lane",
     [](const Scene& test, Column& column) {
         column.UpdateLane({Update::kLaneEdited, 0, Renamed(test.LaneAt(0), "Act"), false});
     }},
    // Its element styles a paragraph of the text, so the lane takes a new element of that name.
    {"Rename Lane",
     [](const Scene& test, Column& column) {
         column.UpdateLane({Update::kLaneEdited, 1, Renamed(test.LaneAt(1), "Storm"), false});
     },
     [](const Scene& test, Column&) {
         const PWElement* element =
             test.script.GetElementList().FindElementByStyleSheetID(PWStyleSheetID(test.LaneAt(1).styleId));
         test.script.GetText()->ReplaceText("\rThe storm", PWRangeSpec(test.script.GetText()->GetLength()));
         test.script.ApplyElementToRange(element, PWRangeSpec(test.script.GetText()->GetLength() - 1));
     }},
};

class EachLaneEdit : public StoryMapLaneUndoTest, public testing::WithParamInterface<LaneEdit> {};

TEST_P(EachLaneEdit, IsOneStepThatUndoesAndRedoesToTheSavedFile) {
    const LaneEdit& edit = GetParam();
    const auto first = AddBeatTo(0, 6);
    const auto second = AddBeatTo(1, 9);
    if (edit.prepare)
        edit.prepare(Scene{Script(), *board}, *panel);
    History().Clear();
    const std::string before = Saved();
    const std::size_t elements = Script().GetElementList().size();

    edit.run(Scene{Script(), *board}, *panel);
    const std::string after = Saved();
    ASSERT_NE(after, before);
    ASSERT_EQ(History().GetUndoCount(), 1) << "one step";
    EXPECT_EQ(History().GetUndoMenuText(), std::string("Undo ") + edit.step);

    History().Undo();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Script().GetElementList().size(), elements);
    EXPECT_EQ(History().GetRedoMenuText(), std::string("Redo ") + edit.step);
    for (const auto& beat : {first, second})
        EXPECT_TRUE(board->ContainsItem(beat->GetUUID())) << "every beat is back on the map";
    EXPECT_EQ(panel->GetLaneCount(), 2) << "the column measured the lanes again";

    History().Redo();
    EXPECT_EQ(Saved(), after);
    History().Undo();
    EXPECT_EQ(Saved(), before);
}

INSTANTIATE_TEST_SUITE_P(StoryMapLaneUndoTest, EachLaneEdit, testing::ValuesIn(kLaneEdits));

TEST_F(StoryMapLaneUndoTest, AnEditThatChangesNothingLeavesNoStep) {
    const std::size_t elements = Script().GetElementList().size();
    const int last = panel->GetLaneCount() - 1;
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, last);
    panel->DoLaneCommand(lane_commands::kSubmenu, 0);
    panel->UpdateLane({PWStoryMapPanel::UpdateInfo::kLaneEdited, 0, LaneAt(0), false});
    panel->BeginLaneDrag(0);
    panel->EndLaneDrag(false);
    panel->BeginLaneDrag(0);
    panel->DragLaneTo(1);
    panel->EndLaneDrag(true);
    // The writer cancels the element editor.
    dynamic_cast<ElementEditor*>(panel->GetDelegate())->defines = false;
    panel->DoLaneCommand(lane_commands::kAddLane, 0);
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Script().GetElementList().size(), elements);
}

TEST_F(StoryMapLaneUndoTest, AnUndoneRenameGivesTheElementItsNameBackWhereItStands) {
    const PWElement* element = Script().GetElementList().FindElementByStyleSheetID(PWStyleSheetID(LaneAt(0).styleId));
    ASSERT_NE(element, nullptr);
    const std::string name = element->GetName();
    Lane renamed = LaneAt(0);
    renamed.label = "Act";
    panel->UpdateLane({PWStoryMapPanel::UpdateInfo::kLaneEdited, 0, renamed, false});
    ASSERT_EQ(element->GetName(), "Act");
    History().Undo();
    EXPECT_EQ(element->GetName(), name) << "the same element, not a copy in its place";
    EXPECT_EQ(LaneAt(0).label, name);
    EXPECT_EQ(panel->GetDisplayInfo(0).label.GetText(), name) << "the column shows the old name again";
}

/// A session's delegate that sends the steps of the operations it replays nowhere, as a session may.
class ReplayingDelegate : public PWDisplayBoardCmdDelegate {
public:
    [[nodiscard]] bool IsStandalone() const override { return false; }
    [[nodiscard]] bool IsApplyingRemoteEdit() const override { return replaying; }
    PWUndoMgr* GetUndoMgr(PWScriptBoard& board) override {
        return replaying ? nullptr : PWDisplayBoardCmdDelegate::GetUndoMgr(board);
    }
    bool replaying = false;
};

TEST_F(StoryMapLaneUndoTest, TheStepsGoWhereTheBoardsCommandDelegateSendsThem) {
    ReplayingDelegate session;
    board->SetCommandDelegate(&session);
    session.replaying = true;
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 0);
    EXPECT_EQ(History().GetUndoCount(), 0) << "another writer's edit is not this writer's to undo";
    session.replaying = false;
    panel->DoLaneCommand(lane_commands::kMoveLaneDown, 0);
    EXPECT_EQ(History().GetUndoMenuText(), "Undo Move Lane Down");
}

} // namespace
