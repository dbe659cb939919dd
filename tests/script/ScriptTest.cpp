#include "tests/script/support/ScriptFixture.h"

#include "script/PWScriptUtils.h"
#include "script/cast/PWCastList.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/core/support/NotificationLog.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

class ApplyingElements : public ScriptTest {
protected:
    void Apply(std::string_view element, const PWRange& range) {
        const PWUndoRecorder step(Text(), undokinds::kElement);
        Script().ApplyElementToRange(&Element(element), range);
    }
};

TEST_F(ApplyingElements, ParenthesesComeAndGoWithTheElement) {
    const Paragraphs before{{"Dialogue", "softly"}, {"Dialogue", "(beat"}, {"Action", "Rain."}};
    Load(before);
    PutCaret(OffsetOf("ftly"));
    Apply("Parenthetical", {0, OffsetOf("Rain")});
    EXPECT_EQ(Dump(), (Paragraphs{{"Parenthetical", "(softly)"}, {"Parenthetical", "(beat)"}, {"Action", "Rain."}}));
    EXPECT_EQ(Text().GetSelectionOffsets().start, OffsetOf("ftly"));

    Apply("Action", RangeOf("beat"));
    EXPECT_EQ(Dump()[1], Paragraph("Action", "beat"));
    History().Undo();
    History().Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(ApplyingElements, AnEmptyParentheticalGetsItsOwnParenthesesWhereverTheSelectionIs) {
    Load({{"Action", "Keep me."}, {"Dialogue", ""}, {"Dialogue", ""}});
    Select(RangeOf("Keep"));
    Apply("Parenthetical", {9, 9});
    EXPECT_EQ(Text().GetSelectionOffsets(), RangeOf("Keep"));

    PutCaretAtEnd();
    Apply("Parenthetical", Text().GetSelectionOffsets());
    Type("sad");
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Keep me."}, {"Parenthetical", "()"}, {"Parenthetical", "(sad)"}}));
}

TEST_F(ApplyingElements, AHeadingThatGoesLeavesItsCastToTheSceneBefore) {
    Load({{"Scene Heading", "INT. A"}, {"Scene Heading", "INT. B"}, {"Action", "Rain."}});
    PWScene second = Script().GetScene(1);
    second.SetSceneNumber("2");
    second.SetTitle("Storm");
    second.SetCastMemberAttributedName("dog", PWAttributedString(std::string("Barks.")));

    Apply("Action", RangeOf("INT. B"));
    ASSERT_EQ(Script().GetSceneCount(), 1);
    EXPECT_EQ(Script().GetScene(0).GetCastMemberAttributedName("DOG").GetText(), "Barks.");
    EXPECT_EQ(second.GetSceneNumber() + second.GetTitle(), "");

    History().Undo();
    EXPECT_EQ(Script().GetScene(1).GetNumberedHeadingText(), "2  INT. B");
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Storm");
    EXPECT_TRUE(Script().GetScene(0).GetCastList().empty());
}

TEST_F(ApplyingElements, SummariesHangAtTheIndentOfTheirHeading) {
    Load({{"Outline 3", "Beat"}, {"Summary", "One"}, {"Summary", "Two"}, {"Action", "Rain."}});
    Apply("Outline 1", {0, 0});
    const auto indentAt = [&](std::string_view words) { return Text().GetParagraphDesc(RangeOf(words)).GetLeftIndent(); };
    EXPECT_EQ(indentAt("Two"), Element("Outline 1").GetParagraphSpec().GetLeftIndent());
    EXPECT_EQ(indentAt("Rain"), Element("Action").GetParagraphSpec().GetLeftIndent());
}

TEST_F(ApplyingElements, ACopyOfAnElementIsToldApartFromIt) {
    const PWElement* copy = Script().AddElementCopy(Element("Action"));
    Apply("Action New", {0, 0});
    EXPECT_EQ(Script().FindElementAt(0), copy);
    EXPECT_EQ(copy->GetWinShortcut(), "");
}

TEST_F(ScriptTest, FindsWhoSpokeLast) {
    Load({{"Action", "Dusk."}, {"Character", "al (V.O.)"}, {"Dialogue", "Hi."}, {"Action", "Rain."}});
    const PWScript::PreviousCharacter found = Script().FindPreviousCharacter(PWTextPosition(OffsetOf("Rain")));
    EXPECT_EQ(found.name, "AL");
    EXPECT_EQ(found.offset, OffsetOf("al"));
    EXPECT_TRUE(found.actionSeen);
    EXPECT_FALSE(found.headingSeen);
    EXPECT_EQ(Script().FindPreviousCharacter(PWTextPosition(2)).offset, PWScript::kNotFound);

    Load({{"Character", ""}, {"Dialogue", "Hi."}});
    EXPECT_EQ(Script().FindPreviousCharacter(PWTextPosition(OffsetOf("Hi."))).offset, PWScript::kNotFound);
}

TEST_F(ScriptTest, AnIdleTaskThatThrowsHoldsUpNoOther) {
    std::string done;
    Script().QueueIdleTask([] { throw std::runtime_error("Oh"); });
    Script().QueueIdleTask([&] {
        done += "1";
        Script().QueueIdleTask([&] { done += "2"; });
    });
    EXPECT_ANY_THROW(Script().PerformAction());
    Idle();
    EXPECT_EQ(done, "12");
}

TEST_F(ScriptTest, AnnouncesABurstOfTypingOnceAndThenSleeps) {
    Load(GenerateScreenplay(3));
    Idle();
    const NotificationLog log{notifications::kScriptChanged};
    PutCaretAtEnd();
    Type(" And so on");
    EXPECT_TRUE(Script().IsSceneListDirty());
    Idle();
    EXPECT_EQ(log.Count(notifications::kScriptChanged), 1);
    EXPECT_TRUE(scheduler.IsAsleep());
}

TEST_F(ScriptTest, RenamingACharacterSparesLongerNames) {
    const PWUUID table = PWUUIDTools::CreateUUID();
    Script().SetTableSettings(table, {.tableIdentifier = "NavDynScenes", .columns = {{"ALICE"}, {"AL"}, {"HAL & AL Arc"}}});
    Script().RenameCharacter("al", "bo");
    const PWTableSettings& settings = *Script().FindTableSettings(table);
    EXPECT_EQ(settings.columns, (PWScript::Columns{{"ALICE"}, {"BO"}, {"HAL & BO Arc"}}));
    EXPECT_EQ(settings.sortColumn, "ALICE");
    EXPECT_FALSE(Script().SetTableSettings(table, settings));
}

TEST_F(ScriptTest, FindsAndRemovesTags) {
    Load({{"Action", "A gun, a hat and a gun."}});
    Text().SetFontSpec(PWFontDesc::TagNumber(7), RangeOf("gun"));
    Text().SetFontSpec(PWFontDesc::TagNumber(9), RangeOf("hat"));
    Text().SetFontSpec(PWFontDesc::TagNumber(7), RangeOf("gun."));
    EXPECT_EQ(Script().CollectTagPositions(PWDocumentRangeSpec()), (std::map<PWScript::TagNumber, int>{{7, 2}, {9, 9}}));
    EXPECT_EQ(Script().GetTagOfExactRange(RangeOf("hat")), 9);
    EXPECT_EQ(Script().GetTagOfExactRange(RangeOf("ha")), 0);

    Script().RemoveTagsFromRange(RangeOf("A gun, a hat"), {7});
    EXPECT_EQ(Script().CountTaggedRuns(PWDocumentRangeSpec()), 2);
    EXPECT_EQ(Script().CollectTagUsage(RangeOf("A gun, a hat")), std::set<PWScript::TagNumber>{9});
}

TEST_F(ScriptTest, CountsWordsWholeWithTheirHyphensAccentsAndLettersBeyondTheFirstPlane) {
    struct Case {
        const char* text;
        int words;
    };
    const Case cases[] = {
        {"A well-known face.", 3},
        {"Wait - no.", 2}, // a dash standing alone is no word
        {"Don't.", 2},     // an apostrophe parts a word
        {"snake_case 1,000", 3},
        {"Cafe\u0301 nai\u0308ve", 2}, // accents written as marks after their letters
        {"\U00020000\U00020001 x", 2}, // letters written as two units each
        {"\U00020000 \U00020001", 2},
        {"--", 0},
    };
    for (const Case& test : cases) {
        Load({{"Action", test.text}});
        EXPECT_EQ(PWScriptUtils::CountWords(Text()), test.words) << test.text;
        // A change of format anywhere, even between the two units of a letter, is no break between words.
        const int length = Text().GetTextLength();
        for (int cut = 1; cut < length; ++cut) {
            Load({{"Action", test.text}});
            Text().SetFontSpec(PWFontDesc::TagNumber(7), PWRangeSpec(cut, length));
            EXPECT_EQ(PWScriptUtils::CountWords(Text()), test.words) << test.text << " cut at " << cut;
        }
    }
}

TEST(ScriptLengths, AreRoundedUpToEighths) {
    const std::pair<int, std::string> cases[] = {{0, "0"}, {1, "1/8"}, {648, "1"}, {649, "1 1/8"}};
    for (const auto& [height, text] : cases)
        EXPECT_EQ(PWScriptUtils::FormatEighths(height, 648), text);
    EXPECT_EQ(PWScriptUtils::GetPagesFromLengthText("2 3/8"), 2.375);
    EXPECT_EQ(PWScriptUtils::GetPagesFromLengthText("4/8"), 0.5);
}

} // namespace
