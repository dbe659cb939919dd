#include "tests/text/support/StyledTextTest.h"
#include "text/PWWordIterator.h"

#include <string>
#include <vector>

namespace {

using WordIteratorTest = StyledTextTest;

struct Found {
    std::string text;
    int start;
    int end;
    bool operator==(const Found&) const = default;
};

std::vector<Found> WordsOf(const PWTextInterface& text) {
    std::vector<Found> words;
    const PWWordIterator iterator(text);
    for (auto word = iterator.GetNextWord(0); word.found; word = iterator.GetNextWord(word.end))
        words.push_back({word.text, word.start, word.end});
    return words;
}

std::vector<std::string> TextsOf(const PWTextInterface& text) {
    std::vector<std::string> texts;
    for (const Found& word : WordsOf(text))
        texts.push_back(word.text);
    return texts;
}

TEST_F(WordIteratorTest, SplitsAtSymbolsAndBlanksButKeepsPunctuationInWords) {
    Fill("don't  well-known, 3.5 a/b(c)+d=e \"q\" x|y [z] {w} @#^&*~`v");
    EXPECT_EQ(TextsOf(text), (std::vector<std::string>{"don't", "well-known,", "3.5", "a", "b", "c", "d", "e", "q", "x",
                                                       "y", "z", "w", "v"}));
    EXPECT_EQ(WordsOf(text).front(), (Found{"don't", 0, 5}));
    EXPECT_EQ(WordsOf(text)[1], (Found{"well-known,", 7, 18}));
}

TEST_F(WordIteratorTest, DashesAndDoubleQuotesSeparateInEveryForm) {
    Fill("one\u2013two\u2014three\u201Cfour\u201Dfive\u0096six\u0097seven\u0093eight\u0094nine");
    EXPECT_EQ(TextsOf(text),
              (std::vector<std::string>{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}));
}

TEST_F(WordIteratorTest, AParagraphMarkEndsTheWordAndStaysInIt) {
    Fill("end.\rNext \r\rlast");
    EXPECT_EQ(WordsOf(text),
              (std::vector<Found>{{"end.\r", 0, 5}, {"Next", 5, 9}, {"\r", 10, 11}, {"\r", 11, 12}, {"last", 12, 16}}));
}

TEST_F(WordIteratorTest, CurlySingleQuotesBecomeApostrophes) {
    Fill("\u2018twas it\u2019s");
    EXPECT_EQ(TextsOf(text), (std::vector<std::string>{"'twas", "it's"}));
    EXPECT_EQ(WordsOf(text)[1], (Found{"it's", 6, 10}));
}

TEST_F(WordIteratorTest, AWordIsCutAfterItsLongestLength) {
    const std::string longWord(300, 'a');
    Fill(longWord + " b");
    const PWWordIterator iterator(text);
    const auto first = iterator.GetNextWord(0);
    EXPECT_EQ(first.end, PWWordIterator::kMaxWordLength);
    EXPECT_EQ(first.text, std::string(PWWordIterator::kMaxWordLength, 'a'));
    const auto rest = iterator.GetNextWord(first.end);
    EXPECT_EQ(rest.start, PWWordIterator::kMaxWordLength);
    EXPECT_EQ(rest.end, 300);
}

TEST_F(WordIteratorTest, TheCutNeverSplitsASurrogatePair) {
    Fill(std::string(254, 'a') + "\U0001F600z");
    const auto word = PWWordIterator(text).GetNextWord(0);
    EXPECT_EQ(word.end, 254);
    EXPECT_EQ(word.text, std::string(254, 'a'));
}

TEST_F(WordIteratorTest, FindsNothingOutsideTheTextOrInSeparatorsAlone) {
    Fill("word  ");
    const PWWordIterator iterator(text);
    EXPECT_FALSE(iterator.GetNextWord(-1).found);
    EXPECT_TRUE(iterator.GetNextWord(-1).text.empty());
    EXPECT_FALSE(iterator.GetNextWord(4).found);
    EXPECT_FALSE(iterator.GetNextWord(6).found);
    EXPECT_FALSE(iterator.GetNextWord(100).found);
    const auto inside = iterator.GetNextWord(2);
    EXPECT_EQ(inside.text, "rd");
    EXPECT_EQ(inside.start, 2);

    Fill("");
    EXPECT_FALSE(iterator.GetNextWord(0).found);
}

} // namespace
