#include "core/ranges/RangeSpecs.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWFontSpec.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "tests/spelling/support/SpellingTest.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/styled/PWSpellCheckDocData.h"

namespace {

using Words = std::vector<std::string>;
const PWDocumentRangeSpec kWhole;

using SpellCheckTest = SpellingTest;

/// An object in the text, as the note markers of older scripts are.
class Marker : public PWEmbeddedRef {
public:
    explicit Marker(textengine::EmbedRef record) : PWEmbeddedRef(std::move(record)) {}
    Marker() : PWEmbeddedRef(EmbedKind::ScriptNote) {
        RegisterKind(GetKind(), [](PWStyledText*, const auto& record) { return std::make_unique<Marker>(record); });
    }
};

TEST_F(SpellCheckTest, FindsTheFaultsOfEachSentenceAtTheirPlaceInTheText) {
    Load({{"Scene Heading", "INT. HOUSE - DAY"},
          {"Action", "The the harbor recieve it."},
          {"Character", "MARA"},
          {"Dialogue", "   Hello. then we go."}});
    const auto manager = MakeScriptManager();
    EXPECT_EQ(Describe(manager->CheckRange(kWhole, SpellCheckMode::AsYouType)),
              (Words{"1:the", "0:recieve", "2:then"}));
}

TEST_F(SpellCheckTest, LowerCaseStartsAreExcusedInParentheticalsAndAfterAnEllipsis) {
    Load({{"Character", "MARA"}, {"Parenthetical", "(beat. then)"}, {"Dialogue", "Wait... and so. then."}});
    EXPECT_EQ(Describe(MakeScriptManager()->CheckRange(kWhole, SpellCheckMode::AsYouType)), Words{"2:then."});

    PWSPTextSpellMgr plain(&Text(), std::make_unique<PWIgnoreUncapPolicy>());
    EXPECT_EQ(Describe(plain.CheckRange(kWhole, SpellCheckMode::AsYouType)), (Words{"2:then)", "2:then."}));
}

TEST_F(SpellCheckTest, TheInnerStopsOfAnAbbreviationStartNoSentence) {
    Load({{"Action", "At 9 a.m. Sharp, fruit, e.g. Apples, and the U.S. Flag."}, {"Dialogue", "Then i.e. Now. then"}});
    EXPECT_EQ(Describe(MakeScriptManager()->CheckRange(kWhole, SpellCheckMode::AsYouType)), Words{"2:then"});
}

TEST_F(SpellCheckTest, TheOptionsSilenceTheirKindsOfFinding) {
    Load({{"Action", "the the end."}});
    const auto manager = MakeScriptManager();
    PWSpellCheckEngine::SetCheckRepeatedWords(false);
    EXPECT_EQ(Describe(manager->CheckRange(kWhole, SpellCheckMode::AsYouType)), Words{"2:the"});
    PWSpellCheckEngine::SetCheckCapitalization(false);
    EXPECT_TRUE(manager->CheckRange(kWhole, SpellCheckMode::AsYouType).empty());
}

TEST_F(SpellCheckTest, AnOccurrenceIgnoredOnceStaysIgnoredWhileItsCopiesAreNot) {
    Load({{"Action", "A teh cat. Teh dog."}});
    const auto manager = MakeScriptManager();
    manager->AddIgnoredRange(RangeOf("teh"));
    Text().SetText("Big ", {0, 0});
    EXPECT_EQ(Describe(manager->CheckRange(kWhole, SpellCheckMode::AsYouType)), (Words{"0:Teh"}));
    EXPECT_EQ(manager->CheckRange(kWhole, SpellCheckMode::AsYouType).front().findingRange.start, 15);
}

TEST_F(SpellCheckTest, IgnoringAWordEverywhereTakesEveryCaseAndIsKeptWithTheText) {
    Load({{"Action", "Okafor met OKAFOR and okafor."}});
    const auto manager = MakeScriptManager();
    manager->IgnoreAll("Okafor");
    EXPECT_TRUE(manager->CheckRange(kWhole, SpellCheckMode::AsYouType).empty());
    EXPECT_EQ(Text().GetSpellCheckData().ignoreAllWords, std::set<std::string>{"Okafor"});
}

TEST_F(SpellCheckTest, RegisteringADocumentsWordsForgetsNoneOfAnothers) {
    Load({{"Action", "Okafor and Ngozi at the FBI."}});
    const auto manager = MakeScriptManager();
    manager->IgnoreAll("Okafor");
    TestScript other(Paragraphs{{"Action", "Elsewhere."}});
    PWSPTextSpellMgr otherManager(other.script.GetText(), std::make_unique<PWIgnoreUncapPolicy>());
    otherManager.RegisterIgnoredWords({"Ngozi", "FBI"});
    EXPECT_TRUE(manager->CheckRange(kWhole, SpellCheckMode::AsYouType).empty());
}

TEST_F(SpellCheckTest, TheWalkJudgesWordsAloneAndLeavesTrailingPunctuationOut) {
    Load({{"Action", "the harbor, then recieve, it."}});
    const auto manager = MakeScriptManager();
    const PWSpellResult found = manager->FindNextFinding(kWhole, SpellCheckMode::Walk);
    EXPECT_EQ(found.findingKind, SpellFinding::Misspelled);
    EXPECT_EQ(found.findingRange, RangeOf("recieve"));
    EXPECT_EQ(manager->FindNextFinding(PWRangeSpec(found.findingRange.end, Text().GetLength()), SpellCheckMode::Walk)
                  .findingKind,
              SpellFinding::None);
}

TEST_F(SpellCheckTest, AWordOutsideTheTextIsNotFound) {
    Load({{"Action", "word"}});
    const auto manager = MakeScriptManager();
    EXPECT_FALSE(manager->GetWordAt(-1).found);
    EXPECT_TRUE(manager->GetWordAt(-1).wordText.empty());
    EXPECT_EQ(manager->GetWordAt(0).wordText, "word");
}

TEST_F(SpellCheckTest, FindingsAreLaidAroundTheObjectsInTheText) {
    Load({{"Action", "They met Tehx. Then recieve it."}});
    Text().InsertEmbeddedRefAt(Marker(), PWRangeSpec(OffsetOf("met")), false);
    Text().InsertEmbeddedRefAt(Marker(), PWRangeSpec(OffsetOf("ieve")), false);
    const auto findings = MakeScriptManager()->CheckRange(kWhole, SpellCheckMode::AsYouType);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].findingRange, RangeOf("Tehx"));
    EXPECT_FALSE(findings[0].isFirstPart || findings[0].isLastPart);
    const int split = OffsetOf("ieve");
    EXPECT_EQ(findings[1].findingRange, PWRange(split - 5, split - 2));
    EXPECT_TRUE(findings[1].isFirstPart && !findings[1].isLastPart);
    EXPECT_EQ(findings[2].findingRange, PWRange(split, split + 4));
    EXPECT_TRUE(!findings[2].isFirstPart && findings[2].isLastPart);
}

TEST_F(SpellCheckTest, RunsOfOtherFormatsLeaveTheFindingsWhereTheyWere) {
    // The marks of an earlier check cut a sentence into runs as a change of format does.
    Load({{"Action", "The the door door recieve it, a a dog."}});
    const auto manager = MakeScriptManager();
    const Words found = Describe(manager->CheckRange(kWhole, SpellCheckMode::AsYouType));
    ASSERT_EQ(found, (Words{"1:the", "1:door", "0:recieve", "1:a"}));
    for (const char* word : {"the", "door ", "recieve", "a a"})
        Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), PWRangeSpec(RangeOf(word)), false);
    const auto findings = manager->CheckRange(kWhole, SpellCheckMode::AsYouType);
    EXPECT_EQ(Describe(findings), found);
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[2].findingRange, RangeOf("recieve"));
}

TEST_F(SpellCheckTest, AFindingIsLaidOverTheRunsOfItsSentence) {
    // Objects stand at 14 and at 20 and 21: the sentence's text has 4, 5 and 8 characters in its three runs.
    const PWRange sentence(10, 30);
    const std::vector<PWRange> runs{{10, 14}, {15, 20}, {22, 30}};
    const struct {
        PWRange finding;
        std::vector<PWRange> pieces;
    } cases[] = {
        {{10, 13}, {{10, 13}}}, {{12, 16}, {{12, 14}, {15, 17}}},
        {{14, 15}, {{15, 16}}}, {{10, 25}, {{10, 14}, {15, 20}, {22, 28}}},
        {{27, 28}, {}},         {{5, 12}, {}},
    };
    for (const auto& [finding, pieces] : cases)
        EXPECT_EQ(PWSpellCheck::SplitFinding(finding, sentence, runs), pieces) << finding.start << "-" << finding.end;
}

TEST_F(SpellCheckTest, StruckWordsAndTheWordsThatTouchThemAreCheckedApart) {
    // A comparison strikes out the earlier draft's words and writes the later one's straight after them, and text
    // deleted with changes tracked stays beside what was typed in its place.
    Load({{"Action", "The slaetstoen fell. Wet slate.stone lay. He ranwalked home."}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("slaet")), false);
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("slate.")), false);
    Text().SetFontSpec(PWFontDesc::TrackedDeletionNumber(1), PWRangeSpec(RangeOf("ran")), false);
    const auto findings = MakeScriptManager()->CheckRange(kWhole, SpellCheckMode::AsYouType);
    EXPECT_EQ(Describe(findings), (Words{"0:slaet", "0:stoen"})) << "no capital is asked of the word after \"slate.\"";
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].findingRange, RangeOf("slaet"));
    EXPECT_EQ(findings[1].findingRange, RangeOf("stoen"));
}

TEST_F(SpellCheckTest, AWordStruckOutAndTheSameWordAfterItAreNoRepetition) {
    // A comparison's "came" of the earlier draft, struck out, and the later draft's "came" after it, touching or
    // apart; a word deleted with changes tracked and the one typed after it; and doublings that a draft has itself.
    Load({{"Action", "You camecame back. I saw saw it. It went went on. The the end."}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("came")), false);
    Text().SetFontSpec(PWFontDesc::TrackedDeletionNumber(1), PWRangeSpec(RangeOf("saw ")), false);
    const PWRange went = RangeOf("went went");
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(went.start, went.end), false);
    const auto findings = MakeScriptManager()->CheckRange(kWhole, SpellCheckMode::AsYouType);
    EXPECT_EQ(Describe(findings), (Words{"1:went", "1:the"}));
}

TEST_F(SpellCheckTest, TheWalkTakesStruckWordsApartFromTheWordsThatTouchThem) {
    Load({{"Action", "Wet slatestone lay. Old slaetstoen."}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("slate")), false);
    Text().SetFontSpec(PWFontDesc::TrackedDeletionNumber(1), PWRangeSpec(RangeOf("slaet")), false);
    const auto manager = MakeScriptManager();
    std::vector<PWRange> found;
    for (PWSpellResult finding = manager->FindNextFinding(kWhole, SpellCheckMode::Walk);
         finding.findingKind != SpellFinding::None && found.size() < 4;
         finding =
             manager->FindNextFinding(PWRangeSpec(finding.findingRange.end, Text().GetLength()), SpellCheckMode::Walk))
        found.push_back(finding.findingRange);
    EXPECT_EQ(found, (std::vector<PWRange>{RangeOf("slaet"), RangeOf("stoen")}));
}

TEST_F(SpellCheckTest, ASentenceStruckOutWholeLeavesTheNextOneToStartASentence) {
    // The reader sees "He left. then it rained.", and "Wet stone lay." where only the end of a sentence is struck.
    Load({{"Action", "He left. The old line. then it rained."},
          {"Action", "Gone too. then it snowed."},
          {"Action", "Wet slate. stone lay."}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("The old line.")), false);
    Text().SetFontSpec(PWFontDesc::TrackedDeletionNumber(1), PWRangeSpec(RangeOf("Gone too.")), false);
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Strikeout), PWRangeSpec(RangeOf("slate.")), false);
    const auto manager = MakeScriptManager();
    for (const SpellCheckMode mode : {SpellCheckMode::AsYouType, SpellCheckMode::Walk}) {
        const auto findings = manager->CheckRange(kWhole, mode);
        EXPECT_EQ(Describe(findings), (Words{"2:then", "2:then"}));
        ASSERT_EQ(findings.size(), 2u);
        EXPECT_EQ(findings[0].findingRange, PWRange(OffsetOf("then it rained"), OffsetOf("then it rained") + 4));
    }
}

TEST_F(SpellCheckTest, SplitPartsAreMergedIntoOneFinding) {
    std::vector<PWSpellResult> findings{{SpellFinding::Misspelled, {0, 3}, true, false},
                                        {SpellFinding::Misspelled, {5, 8}, false, true},
                                        {SpellFinding::RepeatedWord, {10, 12}}};
    PWSpellCheck::MergeFindingParts(findings);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].findingRange, PWRange(0, 8));
    EXPECT_TRUE(findings[0].isFirstPart && findings[0].isLastPart);
    EXPECT_EQ(findings[1].findingKind, SpellFinding::RepeatedWord);
}

TEST_F(SpellCheckTest, AManagerWhoseTextIsGoneAnswersEmpty) {
    auto other = std::make_unique<TestScript>(Paragraphs{{"Action", "Recieve"}});
    PWStyledTextSpellMgr manager(other->script.GetText(), std::make_unique<PWIgnoreUncapPolicy>());
    EXPECT_EQ(manager.CheckRange(kWhole, SpellCheckMode::AsYouType).size(), 1u);
    other.reset();
    EXPECT_EQ(manager.GetText(), nullptr);
    EXPECT_TRUE(manager.CheckRange(kWhole, SpellCheckMode::AsYouType).empty());
    EXPECT_EQ(manager.GetDocData(), nullptr);
    EXPECT_FALSE(manager.GetWordAt(0).found);
    manager.InvalidateRange(kWhole, true);
}

} // namespace
