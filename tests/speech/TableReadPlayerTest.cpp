#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "script/PWScript.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/speech/support/PlayerTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using State = PWTextToSpeechPlayer::State;

const Paragraphs kScene = {
    {kSceneHeadingElementName, "int. kitchen - night"},
    {kActionElementName, "Rain beats on the window."},
    {kCharacterElementName, "MARA"},
    {kDialogueElementName, "Where were you?"},
    {kCharacterElementName, "OTIS"},
    {kParentheticalElementName, "(quietly)"},
    {kDialogueElementName, "Out."},
    {kTransitionElementName, "CUT TO:"},
};

TEST_F(PlayerTest, EachParagraphIsReadByItsCharactersActorOrByTheNarrator) {
    OpenScript(kScene);
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(), ElementsAre("en-us: Interior kitchen - night", "en-us: Rain beats on the window.",
                                             "en-us+f3: MARA", "en-us+f3: Where were you?", "en-us+m3: OTIS",
                                             "en-us: (quietly)", "en-us+m3: Out.", "en-us: CUT TO:"));
    // Each clip covers its paragraph, and the mark that ends it.
    ASSERT_FALSE(Player().GetQueue().empty());
    EXPECT_EQ(Player().GetQueue().front()->range, PWGenericRange<int>(0, 21));
    EXPECT_EQ(Player().GetQueue().front()->GetVoice(), kNarratorVoice);
}

TEST_F(PlayerTest, DialogueAtTheStartIsReadByTheCueAboveIt) {
    OpenScript(kScene);
    Player().BuildQueue(PWRangeSpec(OffsetOf("Where")));
    EXPECT_THAT(DescribeQueue(), testing::ElementsAreArray({"en-us+f3: Where were you?", "en-us+m3: OTIS",
                                                            "en-us: (quietly)", "en-us+m3: Out.", "en-us: CUT TO:"}));
}

TEST_F(PlayerTest, SkippedElementsAreNotReadThoughCuesStillNameTheSpeakerAndDialogueIsAlwaysRead) {
    OpenScript(kScene);
    Script().GetVoicePrefs().SetNarratorElements({"CHARACTER", "DIALOGUE", "ACTION", "SCENE HEADING"});
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(),
                ElementsAre("en-us+f3: Where were you?", "en-us: (quietly)", "en-us+m3: Out.", "en-us: CUT TO:"));
}

TEST_F(PlayerTest, ACueWithAnExtensionIsStillItsCharactersOwn) {
    OpenScript({{kCharacterElementName, "MARA (V.O.)"},
                {kDialogueElementName, "Hello."},
                {kCharacterElementName, "otis (o.s.)"},
                {kParentheticalElementName, "(beat)"},
                {kDialogueElementName, "Bye."}});
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(), ElementsAre("en-us+f3: MARA (V.O.)", "en-us+f3: Hello.", "en-us+m3: otis (o.s.)",
                                             "en-us: (beat)", "en-us+m3: Bye."));
    // Begun below the cue, and with cues not read, the speech is still hers.
    Player().BuildQueue(PWRangeSpec(OffsetOf("Hello")));
    EXPECT_THAT(DescribeQueue(), testing::Contains("en-us+f3: Hello."));
    Script().GetVoicePrefs().SetNarratorElements({"CHARACTER"});
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(), ElementsAre("en-us+f3: Hello.", "en-us: (beat)", "en-us+m3: Bye."));
}

TEST_F(PlayerTest, DualDialogueIsReadColumnByColumnAndAnObjectSaysNothing) {
    OpenScript({{kActionElementName, "Start."},
                {kCharacterElementName, "MARA"},
                {kDialogueElementName, "Left line."},
                {kCharacterElementName, "OTIS"},
                {kDialogueElementName, "Right line."},
                {kSceneHeadingElementName, "INT. HALL"},
                {kActionElementName, "Gone."},
                {kSceneHeadingElementName, "EXT. ROOF"},
                {kActionElementName, "After."}});
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("MARA")));
    ASSERT_GE(block, 0);
    Script().GetScenes().front().Omit(); // INT. HALL
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(),
                ElementsAre("en-us: Start.", "en-us+f3: MARA", "en-us+f3: Left line.", "en-us+m3: OTIS",
                            "en-us+m3: Right line.", "en-us: OMITTED", "en-us: Exterior ROOF", "en-us: After."));
    // Each line of the block shows the block while it is read.
    const auto& queue = Player().GetQueue();
    ASSERT_EQ(queue.size(), 8u);
    const PWGenericRange<int> folded =
        Text().GetRange(PWParagraphRangeSpec(ParagraphMode::WithMark, PWRangeSpec(block)));
    for (auto clip = std::next(queue.begin()); clip != std::next(queue.begin(), 5); ++clip)
        EXPECT_EQ((*clip)->range, folded);
}

TEST_F(PlayerTest, AColumnsSpeechUnderACueOutsideTheCastIsTheNarrators) {
    // The column's offsets, taken as the script's, would land in MARA's speech at the top.
    OpenScript({{kCharacterElementName, "MARA"},
                {kDialogueElementName, "Hi there, all of you."},
                {kCharacterElementName, "OTIS"},
                {kDialogueElementName, "Left."},
                {kCharacterElementName, "STRANGER"},
                {kDialogueElementName, "Right."}});
    ASSERT_GE(Text().InsertDualDialogue(PWRangeSpec(OffsetOf("OTIS"))), 0);
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(), ElementsAre("en-us+f3: MARA", "en-us+f3: Hi there, all of you.", "en-us+m3: OTIS",
                                             "en-us+m3: Left.", "en-us: STRANGER", "en-us: Right."));
}

TEST_F(PlayerTest, ParagraphsWithoutAnActorAreLeftOut) {
    OpenScript(kScene);
    Script().GetCharacterList()[1].SetActor("NOBODY");
    Script().GetVoicePrefs().GetNarratorCharacter().SetActor("");
    Player().BuildQueue(PWRangeSpec(0));
    EXPECT_THAT(DescribeQueue(), ElementsAre("en-us+f3: MARA", "en-us+f3: Where were you?"));
}

TEST_F(PlayerTest, AnExtentRunsFromTheFirstWordToTheEndOfTheLastTakingAClosingMarkAlong) {
    OpenScript({{kActionElementName, "Rain beats on the window. It stops."}, {kActionElementName, "Silence."}});
    const PWSPText& text = Text();
    const int end = text.GetLength();
    struct Case {
        PWRange selection;
        PWRange visit;
        PWRange clip;
    };
    const Case cases[] = {
        // A caret inside a word reads from the word to the end.
        {{7, 7}, {0, end}, {5, end}},
        // A caret at the end of a word starts after it.
        {{4, 4}, {0, end}, {5, end}},
        // A selection ending inside "window" takes the whole word and the period.
        {{6, 20}, {0, 25}, {5, 25}},
    };
    for (const Case& c : cases) {
        const auto extent = PWTextToSpeechPlayer::ComputeExtent(text, PWRangeSpec(c.selection));
        ASSERT_TRUE(extent);
        EXPECT_EQ(extent->visit, c.visit) << c.selection.start << "-" << c.selection.end;
        EXPECT_EQ(extent->clip, c.clip) << c.selection.start << "-" << c.selection.end;
    }
    EXPECT_FALSE(PWTextToSpeechPlayer::ComputeExtent(text, PWRangeSpec(end)));

    // A selection that ends with the text has no character after it to look at.
    const auto whole = PWTextToSpeechPlayer::ComputeExtent(text, PWRangeSpec(0, end));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->clip.end, end);
}

TEST_F(PlayerTest, TextIsPreparedForSpeaking) {
    struct Case {
        std::string text;
        ElementType type;
        std::string prepared;
    };
    const Case cases[] = {
        {"int. HALL - DAY", ElementType::SceneHeading, "Interior HALL - DAY"},
        {"EXT. ROOF", ElementType::SceneHeading, "Exterior ROOF"},
        {"EXT.", ElementType::SceneHeading, "Exterior"},
        {"int. hall", ElementType::Action, "int. hall"},
        {"INTERIOR", ElementType::SceneHeading, "INTERIOR"},
        {"  \u201cWell\u2026\u201d she said...\r\n", ElementType::Action, "Well\u2026 she said ..."},
        {"He said \"\"nothing\"\".", ElementType::Action, "He said nothing."},
        {"It\u2019s\ttabbed\t", ElementType::Dialogue, "It's\ttabbed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PWTextToSpeechPlayer::PrepareText(c.text, c.type), c.prepared) << c.text;
}

TEST_F(PlayerTest, PlayingReadsTheSceneIntoTheOutputAndSelectsEachParagraphInTurn) {
    OpenScript(kScene);
    NotificationLog finished({speech::kFinishedSpeaking});
    EXPECT_TRUE(Player().Play(PWRangeSpec(0)));
    EXPECT_EQ(Player().GetState(), State::Playing);
    EXPECT_EQ(Selected(), "int. kitchen - night\r");

    EXPECT_THAT(PlayToEnd(), ElementsAre("int. kitchen - night\r", "Rain beats on the window.\r", "MARA\r",
                                         "Where were you?\r", "OTIS\r", "(quietly)\r", "Out.\r", "CUT TO:"));
    EXPECT_EQ(Player().GetState(), State::Stopped);
    EXPECT_EQ(finished.Count(speech::kFinishedSpeaking), 8);
    ASSERT_EQ(Heard().size(), 8u);
    for (const auto& clip : Heard()) {
        EXPECT_GT(clip->GetFrameCount(), clip->sampleRate / 10);
        EXPECT_TRUE(std::ranges::any_of(clip->samples, [](std::int16_t s) { return std::abs(s) > 1000; }));
    }
    // MARA's voice is quicker than the narrator's, her cue no longer than his reading of it would be.
    EXPECT_NE(Heard()[2]->samples, Heard()[0]->samples);
}

TEST_F(PlayerTest, WithoutReadAlongTheSelectionStays) {
    OpenScript(kScene);
    Player().SetReadAlong(false);
    PutCaret(OffsetOf("OTIS"));
    Player().Play(PWRangeSpec(OffsetOf("OTIS")));
    PlayToEnd();
    EXPECT_EQ(Heard().size(), 4u);
    EXPECT_EQ(Pane().GetSelection(), PWRange(OffsetOf("OTIS"), OffsetOf("OTIS")));
}

TEST_F(PlayerTest, PauseHoldsTheReadAndResumeGoesOn) {
    OpenScript(kScene);
    Player().Play(PWRangeSpec(0));
    RunUntil([&] { return Heard().size() == 2; });
    Player().Pause();
    EXPECT_EQ(Player().GetState(), State::Paused);
    EXPECT_TRUE(Player().IsPaused());
    scheduler.Advance(60'000);
    EXPECT_EQ(Heard().size(), 2u);
    EXPECT_EQ(Selected(), "Rain beats on the window.\r");

    Player().Resume();
    EXPECT_EQ(Player().GetState(), State::Playing);
    EXPECT_EQ(PlayToEnd().size(), 6u);
}

TEST_F(PlayerTest, StopKeepsTheQueueAndResumeAfterItDoesNothing) {
    OpenScript(kScene);
    Player().Pause();
    EXPECT_EQ(Player().GetState(), State::Paused); // though nothing was paused
    Player().Play(PWRangeSpec(0));
    RunUntil([&] { return Heard().size() == 1; });
    Player().Stop();
    EXPECT_EQ(Player().GetState(), State::Stopped);
    EXPECT_EQ(Player().GetQueue().size(), 8u);
    Player().Resume();
    EXPECT_EQ(Player().GetState(), State::Stopped);
    scheduler.Advance(60'000);
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_FALSE(Engine().IsSpeaking());
}

// Another script's player, reading the same pane: the engine is the one shared thing between them.
TEST_F(PlayerTest, APlayElsewhereStopsThisReadWhetherPlayingOrPausedAndOnlyTheNewOneIsHeard) {
    OpenScript(kScene);
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        const auto other = std::make_shared<PWTextToSpeechPlayer>();
        Player().Play(PWRangeSpec(0));
        RunUntil([&] { return ClipsStarted() >= 1; });
        if (paused)
            Player().Pause();
        ASSERT_EQ(Engine().IsPaused(), paused);

        const std::size_t before = ClipsStarted();
        EXPECT_TRUE(other->Play(PWRangeSpec(OffsetOf("OTIS"))));
        EXPECT_EQ(Player().GetState(), State::Stopped);
        EXPECT_FALSE(Player().IsPaused());
        EXPECT_FALSE(Engine().IsPaused()) << "the new read is heard";
        // This read's Stop, Pause and Resume leave the other's alone.
        Player().Stop();
        Player().Resume();
        EXPECT_TRUE(Engine().IsSpeaking());
        EXPECT_EQ(other->GetState(), State::Playing);

        RunUntil([&] { return other->GetState() == State::Stopped; });
        EXPECT_EQ(ClipsStarted() - before, 4u) << "OTIS, his aside, his line and the transition";
        EXPECT_EQ(Player().GetState(), State::Stopped);
    }
}

TEST_F(PlayerTest, AnotherPlayerThatGoesOrStopsLeavesTheReadThatIsHeard) {
    OpenScript(kScene);
    auto other = std::make_shared<PWTextToSpeechPlayer>();
    other->Play(PWRangeSpec(0));
    Player().Play(PWRangeSpec(OffsetOf("OTIS")));
    ASSERT_EQ(other->GetState(), State::Stopped);
    // Its Pause and Stop, and its going with its script, leave alone the read that the engine speaks.
    other->Pause();
    EXPECT_FALSE(Engine().IsPaused());
    other->Stop();
    other.reset();
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_EQ(Player().GetState(), State::Playing);
    EXPECT_EQ(PlayToEnd().size(), 4u);
}

TEST_F(PlayerTest, NextAndPreviousParagraphStepAndReadOn) {
    OpenScript(kScene);
    Player().Play(PWRangeSpec(OffsetOf("Where")));
    EXPECT_EQ(Player().GetPosition(), OffsetOf("Where"));

    Player().FastForward();
    EXPECT_EQ(Player().GetState(), State::Playing);
    EXPECT_EQ(Player().GetPosition(), OffsetOf("OTIS"));
    EXPECT_EQ(Selected(), "OTIS\r");

    Player().Rewind();
    EXPECT_EQ(Player().GetPosition(), OffsetOf("Where"));
    Player().Rewind();
    EXPECT_EQ(Player().GetPosition(), OffsetOf("MARA"));

    // At the first paragraph it starts again from the top.
    Player().Play(PWRangeSpec(0));
    Player().Rewind();
    EXPECT_EQ(Player().GetPosition(), 0);
    EXPECT_EQ(Player().GetState(), State::Playing);
}

TEST_F(PlayerTest, PreviousParagraphStepsOverParagraphsThatAreNotRead) {
    OpenScript(kScene);
    Script().GetVoicePrefs().SetNarratorElements({"CHARACTER", "PARENTHETICAL"});
    Player().Play(PWRangeSpec(OffsetOf("Out.")));
    Player().Rewind();
    EXPECT_EQ(Player().GetPosition(), OffsetOf("Where"));
}

TEST_F(PlayerTest, EditsDuringAReadKeepEachHighlightOnItsOwnParagraph) {
    OpenScript(kScene);
    Player().Play(PWRangeSpec(OffsetOf("Rain")));
    ASSERT_EQ(Selected(), "Rain beats on the window.\r");
    // While the action is heard, the writer renames the place above it, and types and deletes below it.
    Text().ReplaceText("a long hall, somewhere", PWRangeSpec(RangeOf("kitchen")));
    Text().ReplaceText("HERE ", PWRangeSpec(OffsetOf("Where")));
    Text().DeleteText(PWRangeSpec(RangeOf("quietly")));
    EXPECT_EQ(Player().GetPosition(), OffsetOf("Rain"));
    // The action's own sound begins after the edits, which moved the writer's caret.
    EXPECT_THAT(PlayToEnd(),
                ElementsAre(testing::_, "MARA\r", "HERE Where were you?\r", "OTIS\r", "()\r", "Out.\r", "CUT TO:"));

    // Stepping back goes from where the last paragraph now lies.
    Player().Rewind();
    EXPECT_EQ(Selected(), "Out.\r");
}

TEST_F(PlayerTest, PlaySpeaksBeforeALongQueueIsBuiltAndEndsWithTheSameQueue) {
    // Seven paragraphs a scene, so that the stretches end at different places in it.
    Paragraphs script;
    for (int i = 0; i < 320; ++i)
        script.insert(script.end(), kScene.begin(), kScene.end() - 1);
    OpenScript(script);
    const auto describe = [&] {
        std::vector<std::string> described = DescribeQueue();
        for (std::size_t i = 0; const auto& clip : Player().GetQueue())
            described[i++] += " @" + std::to_string(clip->range.start) + "-" + std::to_string(clip->range.end);
        return described;
    };
    Player().BuildQueue(PWRangeSpec(OffsetOf("Rain")));
    const std::vector<std::string> whole = describe();
    ASSERT_EQ(whole.size(), 320u * 7 - 1);

    ASSERT_TRUE(Player().Play(PWRangeSpec(OffsetOf("Rain"))));
    EXPECT_TRUE(Player().IsBuildingQueue());
    EXPECT_LT(Player().GetQueue().size(), whole.size());
    EXPECT_EQ(Selected(), "Rain beats on the window.\r");
    RunUntil([&] { return !Player().IsBuildingQueue(); });
    EXPECT_EQ(describe(), whole);
    EXPECT_EQ(Player().GetState(), State::Playing);

    // An edit above the paragraphs still to be visited leaves the same paragraphs to be read, each where it now is.
    ASSERT_TRUE(Player().Play(PWRangeSpec(OffsetOf("Rain"))));
    ASSERT_TRUE(Player().IsBuildingQueue());
    Text().ReplaceText("Thunder. ", PWRangeSpec(OffsetOf("Rain")));
    Text().DeleteText(PWRangeSpec(RangeOf("int. kitchen - night")));
    RunUntil([&] { return !Player().IsBuildingQueue(); });
    std::vector<std::string> edited = describe();
    Player().Stop();
    Player().BuildQueue(PWRangeSpec(OffsetOf("Thunder")));
    std::vector<std::string> rebuilt = describe();
    // Only what the first clip says was taken before the edit.
    ASSERT_FALSE(edited.empty());
    EXPECT_EQ(edited.front(), "en-us: Rain beats on the window. @1-36");
    EXPECT_EQ(rebuilt.front(), "en-us: Thunder. Rain beats on the window. @1-36");
    edited.erase(edited.begin());
    rebuilt.erase(rebuilt.begin());
    EXPECT_EQ(edited, rebuilt);
    OpenScript(script);

    // Stopped before the rest is built, the queue is still kept whole; next paragraph reads on from there.
    Player().Play(PWRangeSpec(OffsetOf("Rain")));
    Player().Stop();
    EXPECT_FALSE(Player().IsBuildingQueue());
    EXPECT_EQ(describe(), whole);
    Player().FastForward();
    EXPECT_EQ(Player().GetPosition(), OffsetOf("MARA"));
    EXPECT_EQ(Player().GetState(), State::Playing);
    RunUntil([&] { return !Player().IsBuildingQueue(); });
    EXPECT_EQ(Player().GetQueue().size(), whole.size() - 1);
    EXPECT_EQ(Player().GetQueue().front()->range.start, OffsetOf("MARA"));
}

TEST_F(PlayerTest, AReadHoldsOnlyTheSamplesOfTheClipBeingSpoken) {
    Paragraphs script;
    for (int i = 0; i < 6; ++i)
        script.insert(script.end(), kScene.begin(), kScene.end());
    OpenScript(script);
    KeepNoClips();
    ASSERT_TRUE(Player().Play(PWRangeSpec(0)));
    int most = 0;
    RunUntil([&] {
        most = std::max(most, LiveClips());
        return Player().GetState() == State::Stopped;
    });
    ASSERT_EQ(Player().GetState(), State::Stopped);
    EXPECT_EQ(ClipsStarted(), 6u * kScene.size());
    EXPECT_EQ(MostLiveClipsAtAStart(), 1) << "a clip's samples go before the next clip starts";
    EXPECT_EQ(most, 1);
    EXPECT_EQ(LiveClips(), 0) << "and the last one's once it has been heard";
}

TEST_F(PlayerTest, PlayAtTheEndStopsAtOnceAndPostsNothing) {
    OpenScript(kScene);
    NotificationLog finished({speech::kFinishedSpeaking});
    EXPECT_FALSE(Player().Play(PWRangeSpec(Text().GetLength())));
    EXPECT_EQ(Player().GetState(), State::Stopped);
    scheduler.Advance(1000);
    EXPECT_EQ(finished.Count(speech::kFinishedSpeaking), 0);
}

TEST_F(PlayerTest, EditingVoicesStopsAndAClosedPaneIsForgotten) {
    OpenScript(kScene);
    Player().Play(PWRangeSpec(0));
    pw::Notifications().PostGenericNotification(speech::kEditingVoices);
    EXPECT_EQ(Player().GetState(), State::Stopped);

    Player().Play(PWRangeSpec(OffsetOf("OTIS")));
    OpenScript(kScene); // the old pane goes
    EXPECT_EQ(Player().GetState(), State::Stopped);
    EXPECT_EQ(Player().GetPosition(), 0);
    scheduler.Advance(60'000);
    EXPECT_LE(Heard().size(), 1u);
}

} // namespace
