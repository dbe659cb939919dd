#include "printing/assistant/PWProofreader.h"

#include "script/text/PWSPText.h"
#include "tables/keys/SpellingStrings.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

class ProofreaderTest : public ScriptTest {
protected:
    void Check(const Paragraphs& paragraphs) {
        proofreader.SetText(nullptr);
        Load(paragraphs);
        proofreader.SetText(Script().GetSharedText());
    }
    std::string Selected() { return Text().GetText(PWSelectionRangeSpec()); }

    PWProofreader proofreader;
};

TEST_F(ProofreaderTest, FindsEachKindOfProblemAndNothingElse) {
    const std::pair<Paragraphs, PWStringID> cases[] = {
        {{{"Action", "   "}, {"Action", "b"}}, strings::kEmptyParagraphProblem},
        {{{"Action", "a"}, {"Action", " b"}}, strings::kLeadingSpaceProblem},
        {{{"Character", "ANN"}, {"Parenthetical", "(low)"}, {"Action", "b"}}, strings::kMissingDialogueProblem},
        {{{"Character", "John"}, {"Parenthetical", "(low)"}, {"Dialogue", "a"}, {"Character", "JOHN (V.O.)"}, {"Dialogue", "b"}},
         strings::kSameCharacterProblem},
        {{{"Character", "ANN"}, {"Dialogue", "a"}, {"Dialogue", "b"}}, strings::kMissingCharacterProblem},
        {{{"Character", "ANN"}, {"Parenthetical", "(low)"}, {"Dialogue", "a"}, {"Action", ""}}, strings::kFormatCheckComplete},
        {{{"Outline 1", " a"}, {"Outline 1", ""}, {"Outline 1", "c"}}, strings::kFormatCheckComplete},
    };
    for (const auto& [paragraphs, message] : cases) {
        Check(paragraphs);
        proofreader.FindNextProblem();
        EXPECT_EQ(proofreader.GetMessage(), message.GetString()) << testing::PrintToString(paragraphs);
    }
}

TEST_F(ProofreaderTest, FixesOneUndoStepAtATime) {
    const Paragraphs untidy = {{"Scene Heading", "INT. A"}, {"Action", ""}, {"Character", "ANN"}, {"Action", "  Rain."}};
    Check(untidy);
    int fixes = 0;
    for (; fixes < 5 && proofreader.FindNextProblem(); ++fixes)
        proofreader.Fix();
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "INT. A"}, {"Action", "Rain."}}));
    ASSERT_EQ(fixes, 3);
    while (fixes-- > 0)
        History().Undo();
    EXPECT_EQ(Dump(), untidy);
}

TEST_F(ProofreaderTest, PassesOverWhatIsIgnoredOrSwitchedOff) {
    Check({{"Action", "a"}, {"Action", " b"}, {"Action", ""}, {"Action", " d"}});
    proofreader.SetRuleOn(FormatRule::EmptyParagraph, false);
    ASSERT_TRUE(proofreader.FindNextProblem());
    proofreader.IgnoreThis();
    PutCaret(0);
    Type("More words ");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(proofreader.FindNextProblem());
        EXPECT_EQ(Selected(), " d");
    }
}

TEST_F(ProofreaderTest, LooksIntoDualDialogue) {
    Check({{"Action", "a"}, {"Character", "ANN"}, {"Dialogue", "Yes."}, {"Character", "BOB"}, {"Dialogue", " No."}, {"Action", "z"}});
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN")), true);
    PutCaret(0);
    ASSERT_TRUE(proofreader.FindNextProblem());
    EXPECT_EQ(Selected(), " No.");
    proofreader.Fix();
    EXPECT_EQ(Dump()[4].second, "No.");
    Text().EndEditDualDialogue();
    EXPECT_EQ(Dump().size(), 3U);
    EXPECT_FALSE(proofreader.FindNextProblem());
}

} // namespace
