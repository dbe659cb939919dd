#include "editing/find/TextMatching.h"
#include "core/strings/PWStringUtils.h"
#include "editing/find/PWTextPattern.h"
#include "editing/find/WordOccurrences.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "textengine/model/Blocks.h"

#include <gtest/gtest.h>

TEST(TextPattern, FindsTheFirstAndTheLastOccurrence) {
    const struct {
        const char* text;
        FindQuery query;
        int first;
        int last;
    } cases[] = {
        {"BOB, Bob, bob", {"bob"}, 0, 10},
        {"BOB, Bob, bob", {"Bob", true}, 5, 5},
        {"I don’t, don't", {"don't"}, 2, 9},
        {"an’t", {"n't"}, 1, 1},
        {"say “no”", {"\"no\""}, 4, 4},
        {"say \"no\" or “no”", {"“no”"}, 4, 12},
        {"aabaabaab", {"abaab"}, 1, 4},
        {"Die Straße", {"straße"}, 4, 4},
        {"STRAßE, Masse", {"straße"}, 0, 0},
        {"Masse, Maße", {"ß"}, 9, 9},
        {"fi ﬁ", {"ﬁ"}, 3, 3},
        {"😀 é É", {"é"}, 3, 5},
        {"ca", {"cat"}, -1, -1},
    };
    for (const auto& [text, query, first, last] : cases) {
        SCOPED_TRACE(text);
        const std::u16string units = PWStringUtils::GetWStringFromUTF8(text);
        const auto read = [&](int offset) { return units.at(offset); };
        const PWRange whole(0, static_cast<int>(units.size()));
        EXPECT_EQ(PWTextPattern(query).SearchForward(read, whole), first);
        EXPECT_EQ(PWTextPattern(query).SearchBackward(read, whole), last);
    }
}

TEST(TextMatching, AReplacementTakesTheCapitalsOfWhatItReplaces) {
    constexpr const char* kCases[][3] = {
        {"BOB", "robert", "ROBERT"}, {"Bob", "robert", "Robert"},
        {"bob", "Robert", "Robert"}, {"bOB", "robert", "robert"},
        {"BOB", "Bob", "Bob"},       {"Bob", "", ""},
        {"42", "answer", "ANSWER"},  {"FI", "ﬁ", "ﬁ"},
        {"B", "robert", "ROBERT"},
    };
    for (const auto& [found, typed, expected] : kCases)
        EXPECT_EQ(TextMatching::AdaptReplacementCase(found, typed), expected) << found;
}

TEST(TextMatching, AReplacementTakesThePagesCapitalsOnATurkishDesktop) {
    // Turkish raises i to İ, which the page shows nowhere else.
    const ScopedIcuLocale turkish("tr", "TR");
    constexpr const char* kCases[][3] = {
        {"TOBY", "ivan", "IVAN"},
        {"Toby", "ivan", "Ivan"},
        {"Toby", "élan", "Élan"},
        {"Toby", "😀i", "😀i"},
    };
    for (const auto& [found, typed, expected] : kCases)
        EXPECT_EQ(TextMatching::AdaptReplacementCase(found, typed), expected) << found << " " << typed;
}

TEST(TextMatching, ApostrophesJoinWordsAndOtherPunctuationSeparatesThem) {
    for (const char16_t unit : std::u16string_view(u" \t\r.,;()\"“”!?-"))
        EXPECT_TRUE(TextMatching::IsWordSeparator(unit)) << static_cast<int>(unit);
    for (const char16_t unit : std::u16string_view(u"'‘’$+aZ1é"))
        EXPECT_FALSE(TextMatching::IsWordSeparator(unit)) << static_cast<int>(unit);
}

using WholeWordTest = ScriptTest;

TEST_F(WholeWordTest, AWholeWordStandsBetweenSeparatorsOrTheEndsOfTheText) {
    Load({{"Action", "cat cats bobcat cat. (cat) cat's cat"}});
    const PWStyledText& text = Text();
    std::vector<int> whole;
    for (int offset = 0; offset + 3 <= text.GetLength(); ++offset) {
        if (text.GetText(PWRange(offset, offset + 3)) == "cat" &&
            TextMatching::IsWholeWordMatch(text, PWRange(offset, offset + 3)))
            whole.push_back(offset);
    }
    EXPECT_EQ(whole, (std::vector<int>{0, 16, 22, 33}));
}

using SearchedTextTest = ScriptTest;

TEST_F(SearchedTextTest, AWholeTextReadsAsItsUnitsOneByOne) {
    // Over several of the engine's blocks, with a picture, whose brackets read as spaces, and brackets only typed.
    std::string words;
    for (int clause = 0; clause < 600; ++clause)
        words += "[cut] to the rain, ";
    Load({{"Action", words}});
    Text().InsertEmbeddedRefAt(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {30, 20}), PWRangeSpec(5000));
    const PWStyledText& text = Text();
    ASSERT_GT(textengine::GetTextBlockCount(text.EngineRef()), 1);

    std::u16string units = u"what the buffer held before";
    TextMatching::ReadSearchedText(text, units);
    ASSERT_EQ(static_cast<int>(units.size()), text.GetLength());
    for (int offset = 0; offset < text.GetLength(); ++offset)
        ASSERT_EQ(units[offset], TextMatching::GetSearchedCharAt(text, offset)) << offset;
    EXPECT_EQ(units.substr(5000, PWEmbeddedRef::kLength), u"  ");
    EXPECT_EQ(units.substr(0, 5), u"[cut]");
}

using WordOccurrenceTest = ScriptTest;

TEST_F(WordOccurrenceTest, TheWordItsPluralsPossessivesAndContractionsStandForItButNotLongerWords) {
    const struct {
        const char* text;
        const char* word;
        bool accepted;
    } cases[] = {
        {"teh", "teh", true},   {"(teh)", "TEH", true},   {"tehs", "teh", true},    {"teh's", "teh", true},
        {"teh’s", "teh", true}, {"teh'll", "teh", true},  {"tehran", "teh", false}, {"tehd", "teh", false},
        {"a -- b", "--", true}, {"a ... b", "...", true},
    };
    for (const auto& [text, word, accepted] : cases) {
        SCOPED_TRACE(text);
        Load({{"Action", text}});
        const std::string held = Text().GetText(Text().GetWholeRange());
        const int end =
            static_cast<int>(PWStringUtils::GetWStringFromUTF8(
                                 held.substr(0, PWStringUtils::Uppercased(held).find(PWStringUtils::Uppercased(word))))
                                 .size() +
                             PWStringUtils::GetWStringFromUTF8(word).size());
        EXPECT_EQ(WordOccurrences::IsAcceptedOccurrence(Text(), word, end), accepted);
    }
}
