#include "tests/script/support/ScriptFixture.h"

#include "core/color/PWColorUtils.h"
#include "script/PWScriptUtils.h"
#include "script/cast/PWCastList.h"
#include "script/lists/PWSubordinateTo.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/undo/PWUndoRecorder.h"

#include <random>

namespace {

using Names = std::vector<std::string>;

const Paragraphs kTwoScenes{
    {"Action", "FADE IN:"},
    {"Scene Heading", "int. hall - day"},
    {"Character", "zed (V.O.)"},
    {"Dialogue", "One."},
    {"Character", "AMY"},
    {"Dialogue", "Two."},
    {"Character", "ZED"},
    {"Dialogue", "Three."},
    {"Scene Heading", "EXT. YARD - NIGHT"},
    {"Action", "Rain falls."},
};

class Scenes : public ScriptTest {
protected:
    Scenes() { Load(kTwoScenes); }

    Names CastOf(int scene) { return PWSceneCharacterUtils::GetNames(Script().GetScene(scene).GetCastList()); }

    std::vector<int> ListedStarts() {
        std::vector<int> starts;
        for (const PWScene& scene : Script().GetScenes())
            starts.push_back(scene.GetHeadingOffset());
        return starts;
    }

    std::vector<int> ActualStarts() {
        std::vector<int> starts;
        int offset = 0;
        for (const auto& [element, text] : Dump()) {
            if (element == kSceneHeadingElementName)
                starts.push_back(offset);
            offset += static_cast<int>(text.size()) + 1;
        }
        return starts;
    }
};

TEST_F(Scenes, AreFoundByPosition) {
    ASSERT_EQ(Script().GetSceneCount(), 2);
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. HALL - DAY");
    EXPECT_EQ(Script().GetSceneRange(0), PWRange(OffsetOf("int."), OffsetOf("EXT.")));
    EXPECT_EQ(Script().GetSceneIndexAt(0), 2);
    EXPECT_EQ(Script().GetSceneIndexAt(OffsetOf("EXT.") - 1), 0);
    EXPECT_EQ(Script().GetSceneIndexAt(Text().GetLength()), 1);
    EXPECT_EQ(Script().GetScenesFromRange({OffsetOf("Two"), OffsetOf("EXT.")}), std::vector{Script().GetScene(0)});
    EXPECT_FALSE(Script().GetScene(2).IsValid());
}

TEST_F(Scenes, KeepInStepWithAnyEditAndItsUndoing) {
    Load(GenerateScreenplay(4));
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        const int start = static_cast<int>(random() % (Text().GetLength() + 1));
        const PWRange range(start, std::min(start + static_cast<int>(random() % 80), Text().GetLength()));
        const unsigned choice = random() % 7;
        if (choice == 0) {
            History().Undo();
        } else if (choice == 1) {
            History().Redo();
        } else {
            const PWUndoRecorder recorder(Text(), UndoKind::TextChange);
            if (choice == 2)
                Text().DeleteText(range);
            else if (choice == 3)
                Text().SetText("x\ry", PWRangeSpec(start));
            else if (choice == 4)
                Text().PasteText(*Text().CopyRangeToTemporaryText(range), PWRangeSpec(start / 2));
            else
                Script().ApplyElementTypeToRange(choice == 5 ? ElementType::SceneHeading : ElementType::Action, range);
        }
        if (random() % 3 == 0) {
            // Every range at once, asked first while the index may still be stale, runs from each heading to the
            // next, the last to the end of the text, and is what asking for it alone answers.
            std::vector<PWRange> ranges{{0, 1}};
            Script().GetSceneRanges(ranges);
            const std::vector<int> starts = ActualStarts();
            ASSERT_EQ(ListedStarts(), starts) << "step " << step;
            ASSERT_EQ(ranges.size(), starts.size()) << "step " << step;
            for (std::size_t index = 0; index < ranges.size(); ++index) {
                const bool last = index + 1 == ranges.size();
                const PWRange alone = Script().GetSceneRange(static_cast<int>(index));
                EXPECT_EQ(ranges[index], PWRange(starts[index], last ? Text().GetLength() : starts[index + 1]))
                    << "step " << step << ", scene " << index;
                EXPECT_EQ(ranges[index], alone) << "step " << step << ", scene " << index;
                EXPECT_EQ(ranges[index].flag, last) << "step " << step << ", scene " << index;
            }
        }
    }
}

TEST_F(Scenes, AreInsertedAndDeletedWhole) {
    Script().GetScene(1).SetTitle("Wet");
    Script().InsertSceneBefore(1);
    Script().AppendScene();
    Script().InsertSceneBefore(99);
    ASSERT_EQ(Script().GetSceneCount(), 4);
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "");
    EXPECT_EQ(Script().GetScene(2).GetTitle(), "Wet");

    Script().DeleteScenes({Script().GetScene(1), Script().GetScene(3)});
    EXPECT_EQ(Dump(), kTwoScenes);
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Wet");
    Script().DeleteScene(1);
    EXPECT_EQ(Dump(), Paragraphs(kTwoScenes.begin(), kTwoScenes.end() - 2));
}

TEST_F(Scenes, AreWalkedThroughDualDialogue) {
    ASSERT_GE(Text().InsertDualDialogue(RangeOf("AMY"), true), 0);
    const PWScene scene = Script().GetScene(0);
    Paragraphs walked;
    for (PWSPParagraphRef at = scene.GetHeadingParagraph(); at != scene.GetEndParagraph(); at.Next())
        walked.emplace_back(at->GetElement().GetName(), at->GetText());
    EXPECT_EQ(walked, Paragraphs(kTwoScenes.begin() + 1, kTwoScenes.end() - 2));

    Idle();
    EXPECT_EQ(CastOf(0), (Names{"AMY", "ZED"}));
}

TEST_F(Scenes, KnowTheirCastInTheScriptsOrder) {
    PWSceneCharacterUtils utils(Script());
    utils.AddNonSpeakingCharacter("Bea", Script().GetScene(0));
    EXPECT_EQ(CastOf(0), (Names{"AMY", "BEA", "ZED"}));
    Script().SetCastListSetting(CastListSortOrder::Appearance);
    Script().Post(notifications::kCastListSortOrderChanged);
    EXPECT_EQ(CastOf(0), (Names{"ZED", "AMY", "BEA"}));
    EXPECT_FALSE(utils.RenameNonSpeakingCharacter("bea", "amy", Script().GetScene(0)));

    EXPECT_TRUE(utils.RemoveNonSpeakingCharacterEverywhere("bea"));
    EXPECT_FALSE(utils.RemoveNonSpeakingCharacterEverywhere("amy"));
    EXPECT_EQ(CastOf(0), (Names{"ZED", "AMY"}));
    History().Undo();
    EXPECT_TRUE(utils.IsNonSpeakingInScene("BEA", Script().GetScene(0)));

    Text().SetText("bea", RangeOf("AMY"));
    Idle();
    EXPECT_EQ(CastOf(0), (Names{"ZED", "BEA"}));
    EXPECT_TRUE(utils.IsSpeakingInScene("BEA", Script().GetScene(0)));
}

TEST_F(Scenes, PassOnTheirSilentCastWhenTheHeadingIsDeleted) {
    Idle();
    Script().GetScene(1).AddCastMember("DOG", {}, false);
    Text().DeleteText({OffsetOf("EXT."), OffsetOf("Rain")});
    Idle();
    EXPECT_EQ(CastOf(0), (Names{"AMY", "DOG", "ZED"}));
}

TEST_F(Scenes, TakeBackTheirSilentCastWhenTheKeystrokeIsUndone) {
    Idle();
    Script().GetScene(1).AddCastMember("DOG", {}, false);
    Select({OffsetOf("EXT."), OffsetOf("Rain")});
    Type("\b");
    Idle();
    EXPECT_EQ(CastOf(0), (Names{"AMY", "DOG", "ZED"}));
    History().Undo();
    Idle();
    EXPECT_EQ(CastOf(0), (Names{"AMY", "ZED"}));
    EXPECT_EQ(CastOf(1), Names{"DOG"});
    History().Redo();
    Idle();
    EXPECT_EQ(CastOf(0), (Names{"AMY", "DOG", "ZED"}));
}

TEST_F(Scenes, HaveTheirSummariesUnderTheHeading) {
    for (const bool headingEndsText : {false, true}) {
        const Paragraphs before(kTwoScenes.begin(), kTwoScenes.end() - headingEndsText);
        Load(before);
        PWScene scene = Script().GetScene(1);
        scene.SetSummary(std::string("It pours."));
        scene.SetSummary(std::string("Wet.\rCold."));
        EXPECT_EQ(scene.GetSummaryText(), "Wet.\rCold.");
        EXPECT_EQ(Dump().size(), before.size() + 2);

        scene.SetSummary(std::string());
        EXPECT_EQ(Dump(), before);
        History().Undo();
        EXPECT_EQ(scene.GetSummaryText(), "Wet.\rCold.");
    }
}

TEST_F(Scenes, WriteASummaryTypedInAnotherFontInTheSummaryElementsFont) {
    // A card's editor writes in the card's own font, and in bold where the writer asked for it.
    PWFontDesc card(PWFontSpec("Liberation Sans", 15));
    PWFontDesc bold = card;
    bold.SetStyle(PWStyleBits::Bold);
    PWScene scene = Script().GetScene(1);
    scene.SetSummary(PWAttributedString("Wet. Cold.", {{{0, 5}, card}, {{5, 10}, bold}}));

    const PWFontSpec summary = Script().GetElementList().FindElementByType(ElementType::OutlineBody)->GetFontSpec();
    const int start = Text().GetParagraphRangeByNumber(9).start;
    ASSERT_EQ(Dump()[9], (std::pair<std::string, std::string>{"Summary", "Wet. Cold."}));
    for (const int at : {start, start + 6}) {
        const PWFontDesc written = Text().GetFontDesc(PWRange(at, at + 1));
        EXPECT_EQ(written.GetName(), summary.GetName());
        EXPECT_EQ(written.GetSize(), summary.GetSize());
        EXPECT_EQ(written.HasStyle(PWStyleBits::Bold), at > start);
    }
}

TEST_F(Scenes, TakeTheSummariesThatOlderDocumentsKeptInObjectsWhenTheScriptIsOpen) {
    // The later first, so that the earlier offset stays where it was.
    const std::pair<std::string_view, std::string> kept[] = {{"EXT. YARD - NIGHT", "Wet."},
                                                             {"int. hall - day", "Dry."}};
    for (const auto& [heading, summary] : kept) {
        const int end = OffsetOf(heading) + static_cast<int>(heading.size());
        Text().InsertEmbeddedRefAt(PWSceneSummaryEmbedRef(summary), PWRangeSpec(end), false);
    }
    // The objects' summaries are in their scenes before the script writes stored summaries out under the headings,
    // whatever the order in which the two were asked for.
    Script().AddLoadCompletionHandler("legacySummaryProcessor", PWScriptUtils::ConvertLegacySummaries);
    Script().AddLoadCompletionHandler("99legacySummaryProcessor", PWScriptUtils::StoreEmbeddedSummaries);
    Script().RunLoadCompletionHandlers();

    Paragraphs expected = kTwoScenes;
    expected.insert(expected.begin() + 9, {"Summary", "Wet."}); // under each heading
    expected.insert(expected.begin() + 2, {"Summary", "Dry."});
    EXPECT_EQ(Dump(), expected);
    EXPECT_EQ(Script().GetScene(0).GetStoredSummary().GetText(), "Dry.");
    EXPECT_EQ(Script().GetScene(1).GetStoredSummary().GetText(), "Wet.");
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
}

TEST_F(Scenes, KeepASummaryThatAnOlderDocumentKeptBeforeTheFirstHeadingWhereItStood) {
    // One in the text before the first heading, whose paragraph already has a Summary under it, and one in a scene.
    Load({{"Action", "FADE IN:"},
          {"Summary", "Already here."},
          {"Scene Heading", "INT. HALL - DAY"},
          {"Action", "Steps."}});
    const auto keep = [&](std::string_view after, const std::string& summary) {
        const int end = OffsetOf(after) + static_cast<int>(after.size());
        Text().InsertEmbeddedRefAt(PWSceneSummaryEmbedRef(summary), PWRangeSpec(end), false);
    };
    keep("INT. HALL - DAY", "In the hall.");
    keep("FADE IN:", "The town wakes.");
    Script().AddLoadCompletionHandler("99legacySummaryProcessor", PWScriptUtils::StoreEmbeddedSummaries);
    Script().RunLoadCompletionHandlers();

    // Neither lost nor given to the first scene, nor written over the Summary that was there.
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "FADE IN:"},
                                  {"Summary", "The town wakes."},
                                  {"Summary", "Already here."},
                                  {"Scene Heading", "INT. HALL - DAY"},
                                  {"Action", "Steps."}}));
    EXPECT_EQ(Script().GetScene(0).GetStoredSummary().GetText(), "In the hall.");
    int objects = 0;
    Text().ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(),
                              [&](const PWEmbeddedRef&, int) { ++objects; });
    EXPECT_EQ(objects, 0);

    // A script without headings keeps it the same way.
    Load({{"Action", "Notes."}, {"Action", "More notes."}});
    keep("Notes.", "What this is.");
    Script().AddLoadCompletionHandler("99legacySummaryProcessor", PWScriptUtils::StoreEmbeddedSummaries);
    Script().RunLoadCompletionHandlers();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Notes."}, {"Summary", "What this is."}, {"Action", "More notes."}}));
}

TEST_F(Scenes, KeepTheirDataUnderANewHeading) {
    PWScene scene = Script().GetScene(1);
    EXPECT_EQ(scene.GetColor().GetName(), "None");
    scene.SetColor(palette::kBlue);
    scene.SetSubordinateTo({kSubordinatePageGoal, 2.5});
    scene.SetHeadingText(std::string("int. barn"));
    EXPECT_EQ(scene.GetHeadingText(), "INT. BARN");
    EXPECT_EQ(scene.GetColor().GetColor(), palette::kBlue);
    EXPECT_EQ(scene.GetPageGoalLabel(), "[g.3 4/8]");
}

TEST_F(Scenes, AreMeasuredWithoutTheirTrailingBlanks) {
    Paragraphs script{{"Scene Heading", "INT. A"}};
    script.insert(script.end(), 70, {"General", "Line."});
    script.insert(script.end(), 10, {"General", ""});
    script.emplace_back("Scene Heading", "INT. B");
    Load(script);
    EXPECT_EQ(Script().GetScene(0).GetLengthInEighthsText(), "1 3/8");
    EXPECT_EQ(Script().GetScene(0).GetPageLabels(), (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(Script().GetScene(1).GetPageNumberText(), "2");
}

} // namespace
