#include "tests/script/support/ScriptFixture.h"

#include "script/alternates/PWAltManager.h"
#include "script/cast/PWCastList.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>

namespace {

const Paragraphs kScript{
    {"Scene Heading", "INT. HALL"}, {"Summary", "They meet."},      {"Character", "AMY"}, {"Dialogue", "Hello there."},
    {"Scene Heading", "EXT. YARD"}, {"Scene Heading", "INT. BARN"}, {"Action", "Hay."},   {"Character", "BO"},
    {"Dialogue", "The end."},
};

class OmittingScenes : public ScriptTest {
protected:
    OmittingScenes() { Load(kScript); }

    void Omit(int scene) {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(scene).Omit();
    }

    void Restore(int scene) {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(scene).Restore();
    }

    /// The paragraphs with their formats and what they carry, in words.
    std::vector<std::string> State() {
        std::vector<std::string> state;
        int offset = 0;
        for (const auto& [element, text] : Dump()) {
            const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(offset));
            const PWRange range(offset, offset + static_cast<int>(text.size()));
            const PWFontDesc font = Text().GetFontDesc(range);
            state.push_back(fmt::format("{}|{}|{}|{}|{}|{}|{}", element, text, font.GetName(),
                                        font.GetStyle() & font.GetValidStyles(),
                                        Text().GetParagraphDesc(range).GetLeftIndent(), run ? run->GetNumber() : "",
                                        run ? run->GetBookmark() : ""));
            offset = range.end + 1;
        }
        return state;
    }
};

TEST_F(OmittingScenes, ANewHeadingPutsTheHiddenSceneAtItsStart) {
    Omit(1);
    Script().GetScene(1).SetHeadingText(std::string("Omitted: the yard"));
    const PWScene scene = Script().GetScene(1);
    EXPECT_EQ(Text().GetText(scene.GetRange()), "[]Omitted: the yard\r");
    EXPECT_TRUE(scene.IsOmitted());
    Restore(1);
    EXPECT_EQ(Dump(), kScript);
}

TEST_F(OmittingScenes, AnySceneComesBackExactlyByRestoringOrByUndo) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        Load(kScript);
        Script().GetScene(index).SetSceneNumber("12");
        Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), RangeOf("Hello there."));
        for (const char* words : {"Hello", "The end"})
            Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf(words))).SetBookmark(words);
        const auto whole = State();

        Omit(index);
        const auto omitted = State();
        const PWScene scene = Script().GetScene(index);
        ASSERT_EQ(Script().GetSceneCount(), 3);
        EXPECT_EQ(Text().GetText(scene.GetRange()), index == 2 ? "OMITTED[]" : "OMITTED[]\r");
        EXPECT_EQ(scene.GetNumberedHeadingText(), "12  OMITTED");

        Restore(index);
        EXPECT_EQ(State(), whole);
        EXPECT_EQ(Text().GetSelectionOffsets().start, scene.GetHeadingOffset());

        History().Undo();
        EXPECT_EQ(State(), omitted);
        History().Undo();
        EXPECT_EQ(State(), whole);
        History().Redo();
        EXPECT_EQ(State(), omitted);
        History().Redo();
        EXPECT_EQ(State(), whole);
    }
}

TEST_F(OmittingScenes, AnOmittedSceneKeepsItsSummaryAndCastButHasNoLength) {
    Omit(0);
    Idle();
    const PWScene scene = Script().GetScene(0);
    EXPECT_TRUE(scene.IsOmitted());
    EXPECT_EQ(scene.GetSummaryText(), "They meet.");
    EXPECT_TRUE(scene.GetCastList().Contains("AMY"));
    EXPECT_EQ(scene.GetLengthInEighthsText(), "0");
}

TEST_F(OmittingScenes, RestoringTouchesNoOtherScene) {
    Omit(2);
    const auto before = State();
    Restore(0);
    Omit(2);
    EXPECT_EQ(State(), before);
}

TEST_F(OmittingScenes, TheLastSceneComesBackBeforeThoseWrittenSince) {
    Omit(2);
    Script().AppendScene();
    Restore(2);
    Paragraphs expected = kScript;
    expected.emplace_back("Scene Heading", "");
    EXPECT_EQ(Dump(), expected);
}

TEST_F(OmittingScenes, ASceneComesBackInItsElementsAsTheyAreNow) {
    Omit(0);
    PWElementList elements = Script().GetElementList();
    elements.FindElementByName("Dialogue")->SetLeftIndent(200);
    elements.FindElementByName("Dialogue")->GetFontSpec().SetSize(14);
    elements.remove_if([](const PWElement& element) { return element.GetName() == "Summary"; });
    Text().ReplaceElementDefinitions(elements, true);

    Restore(0);
    Paragraphs expected = kScript;
    expected[1].first = "Action";
    EXPECT_EQ(Dump(), expected);
    EXPECT_EQ(Text().GetParagraphDesc(RangeOf("Hello")).GetLeftIndent(), 200);
    EXPECT_EQ(Text().GetParagraphDesc(RangeOf("Hello")).GetRightIndent(), 432);
    EXPECT_EQ(Text().GetFontDesc(RangeOf("Hello")).GetSize(), 14);
}

TEST_F(OmittingScenes, DualDialogueComesBack) {
    Load({{"Scene Heading", "INT. A"},
          {"Character", "AMY"},
          {"Dialogue", "Yes."},
          {"Character", "BO"},
          {"Dialogue", "No."},
          {"Action", "Rain."}});
    const Paragraphs unfolded = Dump();
    Text().InsertDualDialogue(RangeOf("AMY"));
    Omit(0);
    Restore(0);
    Text().ExpandDualDialogue(OffsetOf("[]"));
    EXPECT_EQ(Dump(), unfolded);
}

TEST_F(OmittingScenes, ATrackedOmissionCanBeRejected) {
    Text().SetTrackChanges(true, true);
    Omit(0);
    Text().RejectTrackedChanges(PWDocumentRangeSpec());
    EXPECT_EQ(Dump(), kScript);
}

TEST_F(OmittingScenes, ASceneThatHasBecomeTheLastComesBackWithoutAnExtraParagraph) {
    Omit(0);
    Script().DeleteScenes({Script().GetScene(1), Script().GetScene(2)});
    Restore(0);
    EXPECT_EQ(Dump(), Paragraphs(kScript.begin(), kScript.begin() + 4));

    const Paragraphs unfinished{{"Scene Heading", "INT. HALL"}, {"Character", "AMY"}, {"Dialogue", ""}};
    Load(unfinished);
    Omit(0);
    Restore(0);
    EXPECT_EQ(Dump(), unfinished);
}

TEST_F(OmittingScenes, AScenePastedIntoAnotherScriptComesBackInThatScriptsElements) {
    const Paragraphs scene{{"Scene Heading", "INT. A"}, {"Action", "Rain."},   {"Character", "Amy"},
                           {"Dialogue", "Yes."},        {"Character", "Bo"},   {"Dialogue", "No."},
                           {"Character", "Cy"},         {"Dialogue", "Maybe."}};
    Load(scene);
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), RangeOf("Rain"));
    const int alternate = Text().GetAltManager().Add(std::make_shared<PWStyledText>());
    Text().GetAltManager().Get(alternate)->SetText("Never.", PWRangeSpec(0));
    Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf("Maybe"))).AddAltId(alternate);
    Text().InsertDualDialogue(RangeOf("Amy"));
    Omit(0);
    const auto scrap = Text().CopyToScrap(Text().GetWholeRange());

    // The other script numbers two of its elements the other way round.
    Load({{"General", ""}});
    PWElementList elements = Script().GetElementList();
    PWElement& action = *elements.FindElementByName("Action");
    PWElement& cue = *elements.FindElementByName("Character");
    const PWStyleSheetID actionSheet = action.GetStyleSheetID();
    action.GetParagraphSpec().SetStyleSheetID(cue.GetStyleSheetID());
    cue.GetParagraphSpec().SetStyleSheetID(actionSheet);
    Text().ReplaceElementDefinitions(elements, true);

    const auto paste = [&] {
        const PWUndoRecorder step(Text(), UndoKind::Paste);
        Text().PasteScrap(*scrap, PWRangeSpec(0));
    };
    // Neither an earlier paste of the scrap nor undo and redo may make a difference.
    paste();
    History().Undo();
    paste();
    History().Undo();
    History().Redo();
    Restore(0);
    Text().ExpandDualDialogue(OffsetOf("[]"));
    EXPECT_EQ(Dump(), scene);
    EXPECT_EQ(Text().GetText(Text().GetWholeRange(), kAsDisplayed), "INT. A\rRain.\rAMY\rYes.\rBO\rNo.\rCY\rMaybe.");
    EXPECT_TRUE(Text().GetFontDesc(RangeOf("Rain")).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(Text().GetParagraphDesc(RangeOf("Cy")).GetLeftIndent(),
              Element("Character").GetParagraphSpec().GetLeftIndent());
    const auto ids = Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf("Maybe"))).GetAltIds();
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(Text().GetAltManager().Get(ids.front()));
    EXPECT_EQ(Text().GetAltManager().Get(ids.front())->GetText(PWDocumentRangeSpec()), "Never.");
}

} // namespace

namespace {

TEST_F(OmittingScenes, RestoringKeepsTheWordsThatAnEditJoinedToTheOmission) {
    const Paragraphs scenes{{"Scene Heading", "INT. HALL"}, {"Action", "Rain."}, {"Scene Heading", "EXT. YARD"},
                            {"Action", "Wind."},            {"Scene Heading", "INT. BARN"}, {"Action", "Hay."}};
    Paragraphs bare = scenes;
    bare.erase(bare.begin() + 1);
    // Backspace at the omission's start joins it to the paragraph before; Delete at its end, the next heading to it.
    const struct {
        const Paragraphs& script;
        KeyCode key;
        int joinedScene;
    } cases[] = {{scenes, KeyCode::Backspace, 0}, {bare, KeyCode::Backspace, 0}, {scenes, KeyCode::ForwardDelete, 1}};
    for (const auto& [script, key, scene] : cases) {
        SCOPED_TRACE(testing::Message() << script.size() << " paragraphs, scene " << scene);
        Load(script);
        Omit(1);
        const int omission = Text().GetParagraphRange(Script().GetSceneStart(1)).start;
        PutCaret(key == KeyCode::Backspace ? omission : GetParagraphWords(Text(), omission).end);
        Press(key);
        Script().UpdateSceneList();
        ASSERT_TRUE(Script().GetScene(scene).IsOmitted());

        Restore(scene);
        EXPECT_EQ(Dump(), script);
        History().Undo();
        EXPECT_TRUE(Script().GetScene(scene).IsOmitted()) << "one step takes it back";
    }
}

} // namespace
