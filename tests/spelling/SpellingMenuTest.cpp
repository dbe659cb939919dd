#include "core/ranges/RangeSpecs.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "spelling/PWThesaurusTextPane.h"
#include "spelling/SpellingCommands.h"
#include "tests/spelling/support/SpellingTest.h"

namespace {

using Titles = std::vector<std::string>;

class SpellingMenuTest : public SpellingTest {
protected:
    void Start(const Paragraphs& paragraphs) {
        Load(paragraphs);
        pane.SetAutoSpellChecker(std::make_shared<PWSPAutoSpellChecker>(Text(), MakeScriptManager()));
    }
    Titles MenuAt(std::string_view word) {
        PutCaret(OffsetOf(word) + 1);
        return TitlesOf(pane.GetSpellingMenuItems(Text()));
    }
    static Titles TitlesOf(const PWContextMenuItems& items) {
        Titles titles;
        for (const auto& item : items)
            titles.push_back(item->title.GetText());
        return titles;
    }
    bool Run(CommandId id) { return MakeSpellingCommand(id, pane, Text()).Execute(); }

    PWSpellCheckedTextPane pane;
};

TEST_F(SpellingMenuTest, ACorrectWordIsSaidToBeSpelledCorrectly) {
    Start({{"Action", "The harbor."}});
    PutCaret(OffsetOf("harbor") + 2);
    const PWContextMenuItems items = pane.GetSpellingMenuItems(Text());
    EXPECT_EQ(TitlesOf(items), (Titles{"-", "Spelled Correctly"}));
    EXPECT_FALSE(items.back()->enabled);
}

TEST_F(SpellingMenuTest, AMisspeltWordOffersItsCommandsThenSuggestionsBestFirst) {
    Start({{"Action", "They recieve it."}});
    const PWContextMenuItems items = [&] {
        PutCaret(OffsetOf("recieve") + 3);
        return pane.GetSpellingMenuItems(Text());
    }();
    const Titles titles = TitlesOf(items);
    ASSERT_GE(titles.size(), 6u);
    EXPECT_EQ(Titles(titles.begin(), titles.begin() + 6),
              (Titles{"-", "&Ignore", "&Learn", "Ignore &All", "-", "receive"}));
    EXPECT_LE(titles.size(), 5u + PWSpellCheckedTextPane::kMenuSuggestions);
    EXPECT_EQ(items[5]->commandId, CommandId(40402));
    EXPECT_EQ(pane.GetWordRange(), RangeOf("recieve"));

    EXPECT_TRUE(Run(kSpellingSuggestionCommands.At(0)));
    EXPECT_EQ(Dump().front().second, "They receive it.");
    History().Undo();
    EXPECT_EQ(Dump().front().second, "They recieve it.");
    // An index past the suggestions that the engine gives now changes nothing.
    const auto offered = PWSpellCheckedTextPane::DistinctSuggestions(PWSpellCheckEngine::GetSuggestions("recieve"));
    ASSERT_LT(offered.size(), 10u);
    EXPECT_FALSE(Run(kSpellingSuggestionCommands.At(static_cast<int>(offered.size()))));
    EXPECT_EQ(Dump().front().second, "They recieve it.");
}

TEST_F(SpellingMenuTest, RepeatedWordsAndLowerCaseStartsOfferTheirOwnRemedies) {
    Start({{"Action", "elephant walks the the road."}});
    EXPECT_EQ(MenuAt("elephant"), (Titles{"-", "&Ignore", "Capitalize"}));
    EXPECT_TRUE(Run(CommandId::CapitalizeWord));
    EXPECT_EQ(Dump().front().second, "Elephant walks the the road.");
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(8, 8));

    PutCaret(OffsetOf("the road") + 1);
    EXPECT_EQ(TitlesOf(pane.GetSpellingMenuItems(Text())), (Titles{"-", "&Ignore", "&Delete Repeated Word"}));
    EXPECT_TRUE(Run(CommandId::DeleteRepeatedWord));
    EXPECT_EQ(Dump().front().second, "Elephant walks the road.");
    History().Undo();
    EXPECT_EQ(Dump().front().second, "Elephant walks the the road.");
}

TEST_F(SpellingMenuTest, AnAccentedLetterIsCapitalized) {
    Start({{"Action", "\u00E9lan is French."}});
    (void)MenuAt("\u00E9lan");
    EXPECT_TRUE(Run(CommandId::CapitalizeWord));
    EXPECT_EQ(Dump().front().second, "\u00C9lan is French.");
}

TEST_F(SpellingMenuTest, IgnoringFromTheMenuLastsForTheDocument) {
    Start({{"Action", "Okafor met Okafor."}});
    (void)MenuAt("Okafor");
    EXPECT_TRUE(Run(CommandId::IgnoreAllWords));
    EXPECT_EQ(MenuAt("Okafor met"), (Titles{"-", "Spelled Correctly"}));
    EXPECT_TRUE(Text().GetSpellCheckData().ignoreAllWords.contains("Okafor"));
}

// The checker reads typographic apostrophes as straight ones, so a learned word has to be kept that way too.
TEST_F(SpellingMenuTest, AWordLearnedWithACurlyApostropheIsKnownWhicheverApostropheItHas) {
    Start({{"Action", "Adaeze\u2019s car. Adaeze's car."}});
    ASSERT_EQ(MenuAt("Adaeze\u2019s").at(2), "&Learn");
    EXPECT_TRUE(Run(CommandId::LearnWord));
    EXPECT_EQ(MenuAt("Adaeze\u2019s"), (Titles{"-", "Spelled Correctly"}));
    EXPECT_EQ(MenuAt("Adaeze's"), (Titles{"-", "Spelled Correctly"}));
    EXPECT_TRUE(PWSpellCheckEngine::UnlearnWord("Adaeze\u2019s"));
    EXPECT_EQ(MenuAt("Adaeze's").at(2), "&Learn");
}

TEST_F(SpellingMenuTest, ASuggestionThatIsListedTwiceTakesOneId) {
    PWContextMenuItems items;
    EXPECT_EQ(PWSpellCheckedTextPane::AddSuggestionItems(items, {"a", "b", "a", "c"}, kSpellingSuggestionCommands, 9,
                                                         "spelling"),
              3);
    EXPECT_EQ(items[2]->title.GetText(), "c");
    EXPECT_EQ(items[2]->commandId, kSpellingSuggestionCommands.At(2));
    std::vector<std::string> twelve;
    for (char c = 'a'; c < 'a' + 12; ++c)
        twelve.emplace_back(1, c);
    PWContextMenuItems many;
    EXPECT_EQ(PWSpellCheckedTextPane::AddSuggestionItems(many, twelve, kSpellingSuggestionCommands, 9, "spelling"), 9);
    EXPECT_EQ(many.back()->commandId, CommandId(40410));
}

TEST_F(SpellingMenuTest, SynonymsComeInTheCaseOfTheWordAndNeverAsAntonyms) {
    const struct {
        std::string word;
        std::string expected;
    } cases[] = {{"HAPPY", "GLAD"}, {"Happy", "Glad"}, {"happy", "glad"}};
    for (const auto& [word, expected] : cases) {
        Load({{"Action", "They are " + word + "."}});
        Select(RangeOf(word));
        const Titles titles = TitlesOf(PWThesaurusTextPane::GetThesaurusMenuItems(Text()));
        ASSERT_FALSE(titles.empty()) << word;
        EXPECT_EQ(titles.front(), "-");
        EXPECT_LE(titles.size(), 11u);
        EXPECT_NE(std::ranges::find(titles, expected), titles.end()) << word;
        for (const std::string& title : titles)
            EXPECT_EQ(title.find("nhappy"), std::string::npos) << title;
    }
}

TEST_F(SpellingMenuTest, TheThesaurusWordLeavesTrailingMarksButKeepsAccents) {
    Load({{"Action", "A caf\u00E9.\" And happy."}});
    std::string word;
    PutCaret(OffsetOf("caf") + 1);
    EXPECT_EQ(PWThesaurusTextPane::GetThesaurusWordRange(Text(), word), RangeOf("caf\u00E9"));
    EXPECT_EQ(word, "caf\u00E9");

    PutCaret(OffsetOf("happy") + 1);
    ASSERT_TRUE(MakeThesaurusCommand(kThesaurusSuggestionCommands.At(0), Text()).Execute());
    EXPECT_EQ(Dump().front().second.find("happy"), std::string::npos);
    History().Undo();
    EXPECT_NE(Dump().front().second.find("happy."), std::string::npos);
    Load({{"Action", "A riant day."}});
    PutCaret(OffsetOf("riant") + 1);
    const std::size_t synonyms = PWThesaurusTextPane::GetThesaurusMenuItems(Text()).size() - 1;
    ASSERT_LT(synonyms, 10u);
    EXPECT_FALSE(MakeThesaurusCommand(kThesaurusSuggestionCommands.At(static_cast<int>(synonyms)), Text()).Execute());
    EXPECT_EQ(Dump().front().second, "A riant day.");
}

} // namespace
