#include "script/alternates/PWAltManager.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/script/support/Restream.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The parameter says whether a paragraph follows the line.
class AlternateLinesTest : public ScriptTest, public testing::WithParamInterface<bool> {
protected:
    static constexpr int kLineStart = 4;

    AlternateLinesTest() {
        Paragraphs paragraphs{{"Character", "ANN"}, {"Dialogue", "One."}};
        if (GetParam())
            paragraphs.emplace_back("Action", "She waits.");
        Load(paragraphs);
    }

    PWAlternateLines Lines() { return {Text(), kLineStart}; }

    auto State() {
        std::map<int, std::string> texts;
        for (const int id : Text().GetAltManager().GetAltIds())
            texts[id] = Text().GetAltManager().Get(id)->GetText(PWDocumentRangeSpec());
        const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(kLineStart));
        return std::tuple(Dump(), texts, run ? run->GetAltIds() : std::vector<int>(), Lines().GetShownIndex());
    }
};

TEST_P(AlternateLinesTest, EveryCommandUndoesAndRedoesToTheExactState) {
    std::vector states{State()};
    const auto expectLine = [&](const char* line) {
        EXPECT_EQ(Dump().at(1), Paragraph("Dialogue", line));
        EXPECT_EQ(Text().GetAltManager().GetAltIds().size() + 1, Lines().GetTexts().size());
        states.push_back(State());
    };
    for (const char* line : {"Two.", "Three."}) {
        Lines().Add();
        expectLine("");
        Type(line);
        expectLine(line);
    }
    Lines().Step(1);
    expectLine("One.");
    Lines().Step(-1);
    expectLine("Three.");
    Lines().JumpTo(1);
    expectLine("Two.");
    EXPECT_EQ(History().GetUndoMenuText(), "Undo Jump To Alt");
    EXPECT_THAT(Lines().GetTexts(), ElementsAre("One.", "Two.", "Three."));
    Lines().Remove();
    expectLine("Three.");
    Lines().Remove();
    expectLine("One.");

    for (int round = 0; round < 2; ++round) {
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            History().Undo();
            EXPECT_EQ(State(), *state);
        }
        for (auto state = states.begin() + 1; state != states.end(); ++state) {
            History().Redo();
            EXPECT_EQ(State(), *state);
        }
    }
}

TEST_P(AlternateLinesTest, AnAlternateKeepsItsFormats) {
    Text().SetFontDesc(PWFontDesc::StyleOn(PWStyleBits::Italic), RangeOf("One"));
    Lines().Add();
    Type("Two.");
    Lines().Step(1);
    EXPECT_TRUE(Text().GetFontDesc(RangeOf("One")).HasStyle(PWStyleBits::Italic));
    EXPECT_FALSE(Text().GetFontDesc(RangeOf(".")).HasStyle(PWStyleBits::Italic));
}

INSTANTIATE_TEST_SUITE_P(AnywhereInTheScript, AlternateLinesTest, testing::Bool());

using AltManagerTest = ScriptTest;

TEST_F(AltManagerTest, AFullManagerRefusesAndLosesNothing) {
    Load({{"Dialogue", "Keep me."}});
    PWAltManager& manager = Text().GetAltManager();
    const auto text = std::make_shared<PWStyledText>();
    for (int count = 0; count < PWAltManager::kCapacity; ++count)
        manager.Add(text);
    EXPECT_EQ(manager.Add(text), PWAltManager::kNoAlt);
    EXPECT_EQ(manager.Get(PWAltManager::kNoAlt), nullptr);
    PWAlternateLines(Text(), 0).Add();
    EXPECT_EQ(Dump(), (Paragraphs{{"Dialogue", "Keep me."}}));

    manager.Remove(5);
    EXPECT_EQ(manager.NewId(), 0);
}

TEST_F(AltManagerTest, StreamsItsTextsUnderTheirIds) {
    Load({{"Dialogue", "First second"}});
    PWAltManager manager;
    manager.Set(7, Text().CopyRangeToTemporaryText(RangeOf("second")));
    manager.Set(3, Text().CopyRangeToTemporaryText(RangeOf("First")));
    const PWAltManager read = Restream(manager);
    ASSERT_THAT(read.GetAltIds(), ElementsAre(3, 7));
    EXPECT_EQ(read.FindAltText(7)->GetText(PWDocumentRangeSpec()), "second");
}

// An omitted scene lives in its line's object. Put aside as an alternate, it would leave the script's scenes where it
// can be neither listed nor restored, and an alternate keeps only its words when saved.
class AlternatesOfAnOmission : public ScriptTest {
protected:
    AlternatesOfAnOmission() {
        Load({{"Scene Heading", "INT. HALL"},
              {"Character", "ANN"},
              {"Dialogue", "One."},
              {"Scene Heading", "INT. MILL"},
              {"Action", "Flour."}});
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }

    [[nodiscard]] int Omission() { return Script().GetScene(1).GetRange().start; }
    [[nodiscard]] bool HoldsOmission() {
        PWRange whole = Text().GetWholeRange();
        return Text().FindEmbeddedRefInRange(WalkDirection::Forward, whole, EmbedKind::OmittedScene).IsValid();
    }

    /// What must not change: the paragraphs, the alternates, and the last step that undo takes back.
    auto State() {
        return std::tuple(Dump(), Text().GetAltManager().GetAltIds(), History().GetUndoMenuText(), HoldsOmission());
    }
};

TEST_F(AlternatesOfAnOmission, AnOmittedSceneMadeDialogueGetsNoAlternate) {
    const int omission = Omission();
    Text().ApplyElementToRange(Element("Dialogue"), PWRangeSpec(omission));
    ASSERT_EQ(Dump().at(3).first, "Dialogue");
    PWAlternateLines lines(Text(), omission);
    EXPECT_FALSE(lines.CanPutLineAside());

    const auto before = State();
    lines.Add();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(HoldsOmission());
    EXPECT_TRUE(PWAlternateLines(Text(), OffsetOf("One")).CanPutLineAside());
}

TEST_F(AlternatesOfAnOmission, AnOmissionJoinedToALineWithAlternatesStaysInTheLine) {
    PWAlternateLines(Text(), OffsetOf("One")).Add();
    Type("Two.");
    const int mark = OffsetOf("Two.") + 4;
    Text().DeleteText(PWRangeSpec(mark, mark + 1));
    ASSERT_EQ(Dump().size(), 3u);
    ASSERT_EQ(Dump().at(2).first, "Dialogue");
    ASSERT_EQ(PWAlternateLines(Text(), mark).GetCount(), 2);

    const auto before = State();
    PWAlternateLines(Text(), mark).Step(1);
    PWAlternateLines(Text(), mark).Step(-1);
    PWAlternateLines(Text(), mark).JumpTo(0);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(HoldsOmission());
}

} // namespace
