#include "core/messaging/PWNotificationCenter.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/UndoStrings.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

/// The changes that the writer makes to a scene's or a paragraph's properties, each as one undo step that restores
/// what the text keeps beside its words.
class ScenePropertyUndoTest : public ScriptTest {
protected:
    void LoadScenes() {
        Load({{"Scene Heading", "INT. HALL"},
              {"Character", "Anna"},
              {"Dialogue", "You first."},
              {"Character", "Ben"},
              {"Dialogue", "No, you."},
              {"Scene Heading", "EXT. YARD"},
              {"Character", "Anna"},
              {"Dialogue", "Cold."},
              {"Action", "Snow."},
              {kOutline1ElementName, "Act two"},
              {"Scene Heading", "INT. CAR"},
              {"Character", "Ben"},
              {"Dialogue", "Warm."}});
        Script().RebuildAllSceneCastLists();
        // A non-speaking extra in two scenes, put there without a step of its own.
        for (const int index : {0, 2}) {
            PWScene scene = Script().GetScene(index);
            scene.AddCastMember("GUARD", {}, false);
        }
        History().Clear();
    }

    /// Every property that these steps change, one scene to a line, then the colours of the paragraphs.
    std::string Properties() {
        std::string state;
        for (int index = 0; index < Script().GetSceneCount(); ++index) {
            const PWScene scene = Script().GetScene(index);
            const PWColor color = scene.GetColor().GetColor();
            state += fmt::format("{} \"{}\" {:x}{:x}{:x} \"{}\":", index, scene.GetTitle(), color.GetRed(),
                                 color.GetGreen(), color.GetBlue(), scene.GetSummary().GetText());
            for (const PWCastMember& member : scene.GetCastList())
                state += fmt::format(" {}{}/{}", member.GetName(), member.IsSpeaking() ? "*" : "",
                                     member.GetAttributedName().GetText());
            state += '\n';
        }
        for (const PWSPParagraphRun& run : Text().GetParagraphRuns().GetRuns()) {
            const PWColor color = run.GetColor();
            state += fmt::format("run {} {:x}{:x}{:x}\n", run.GetRange().start, color.GetRed(), color.GetGreen(),
                                 color.GetBlue());
        }
        return state + DescribeState(Text());
    }
};

struct PropertyStep {
    const char* what;
    std::string name;
    /// Posted by the script when the step has been undone or redone, in this order.
    std::vector<std::string_view> news;
    std::function<void(PWScript&)> change;
};

TEST_F(ScenePropertyUndoTest, EachChangeIsOneNamedStepThatUndoesRedoesAndTellsTheScript) {
    using namespace notifications;
    const PWColor red(0xFFFF, 0, 0);
    const std::vector<PropertyStep> steps = {
        {"a scene's title",
         strings::kUndoSceneTitle.GetString(),
         {kScriptChanged, kScenePropertiesChanged},
         [](PWScript& script) {
             const PWUndoRecorder step(script, undokinds::kSceneTitle);
             script.GetScene(1).SetTitle("The yard");
         }},
        {"the colours of three scenes",
         strings::kUndoSceneColor.GetString(),
         {kScriptChanged, kSceneColorChanged},
         [](PWScript& script) {
             const PWUndoRecorder step(script, undokinds::kSceneColor);
             for (int index = 0; index < 3; ++index)
                 script.GetScene(index).SetColor(PWColor(0x1000 * (index + 1), 0x2000, 0x3000));
         }},
        {"a paragraph's colour",
         "Color Change",
         {kScriptChanged, kSceneColorChanged},
         [&](PWScript& script) { script.GetText()->SetParagraphColor(red, PWRangeSpec(OffsetOf("Act two"))); }},
        {"a scene's cast list",
         strings::kUndoSceneCastList.GetString(),
         {kScriptChanged, kScenePropertiesChanged},
         [](PWScript& script) { PWSceneCharacterUtils(script).AddNonSpeakingCharacter("DRIVER", script.GetScene(2)); }},
        {"the removal of a non-speaking character",
         strings::kUndoRemoveNonSpeaking.GetString(),
         {kCastListChanged},
         [](PWScript& script) { PWSceneCharacterUtils(script).RemoveNonSpeakingCharacterEverywhere("GUARD"); }},
        {"an arc beat",
         strings::kUndoArcBeat.GetString(),
         {kScriptChanged, kScenePropertiesChanged},
         [](PWScript& script) {
             const PWUndoRecorder step(script, undokinds::kArcBeat);
             script.GetScene(0).SetCastMemberAttributedName("ANNA", PWAttributedString("She wins him over"));
         }},
        {"two speeches side by side",
         strings::kUndoDualDialogue.GetString(),
         {kScriptChanged},
         [&](PWScript& script) { script.GetText()->InsertDualDialogue(PWRangeSpec(OffsetOf("Anna"))); }},
        {"a scene's summary",
         strings::kUndoSceneSummary.GetString(),
         {},
         [](PWScript& script) { script.GetScene(1).SetSummary(PWAttributedString("Anna is cold.")); }},
    };

    for (const PropertyStep& step : steps) {
        SCOPED_TRACE(step.what);
        LoadScenes();
        const std::string before = Properties();
        step.change(Script());
        const std::string after = Properties();
        ASSERT_NE(after, before);
        ASSERT_EQ(History().GetUndoCount(), 1);
        EXPECT_EQ(History().GetTopUndoObject()->GetName(), step.name);

        for (int round = 0; round < 2; ++round) {
            NotificationLog undone({kScriptChanged, kScenePropertiesChanged, kSceneColorChanged, kCastListChanged});
            History().Undo();
            EXPECT_EQ(Properties(), before);
            std::vector<std::string> fromScript;
            for (std::size_t index = 0; index < undone.names.size(); ++index) {
                if (undone.senders[index] == &Script())
                    fromScript.push_back(undone.names[index]);
            }
            EXPECT_THAT(fromScript, ElementsAreArray(step.news));
            ASSERT_EQ(History().GetRedoCount(), 1);
            EXPECT_EQ(History().GetTopRedoObject()->GetName(), step.name);

            History().Redo();
            EXPECT_EQ(Properties(), after);
            EXPECT_EQ(History().GetUndoCount(), 1);
        }
    }
}

TEST_F(ScenePropertyUndoTest, AParagraphWithoutDataGetsItsColourAndLosesItAgain) {
    LoadScenes();
    const int outline = OffsetOf("Act two");
    ASSERT_EQ(Text().GetParagraphRuns().FindRun(PWTextPosition(outline)), nullptr);
    Text().SetParagraphColor(PWColor::kBlack, PWRangeSpec(outline));
    ASSERT_NE(Text().GetParagraphRuns().FindRun(PWTextPosition(outline)), nullptr);
    History().Undo();
    const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(outline));
    EXPECT_TRUE(!run || run->GetColor() == PWColor::kUnset);
    History().Redo();
    EXPECT_EQ(Text().GetParagraphRuns().FindRun(PWTextPosition(outline))->GetColor(), PWColor::kBlack);
}

TEST_F(ScenePropertyUndoTest, StepsOfPropertiesNeverRunTogether) {
    LoadScenes();
    for (const char* title : {"One", "Two", "Three"}) {
        const PWUndoRecorder step(Script(), undokinds::kSceneTitle);
        Script().GetScene(0).SetTitle(title);
    }
    {
        const PWUndoRecorder step(Script(), undokinds::kSceneColor);
        Script().GetScene(0).SetColor(PWColor::kWhite);
    }
    EXPECT_EQ(History().GetUndoCount(), 4);
    History().Undo();
    History().Undo();
    EXPECT_EQ(Script().GetScene(0).GetTitle(), "Two");
    EXPECT_EQ(Script().GetScene(0).GetColor().GetColor(), PWColor::kUnset);
}

} // namespace
