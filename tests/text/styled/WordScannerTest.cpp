#include "core/strings/PWWordScanner.h"
#include "tests/text/support/StyledTextTest.h"

#include <string>
#include <vector>

namespace {

using WordScannerTest = StyledTextTest;

struct Found {
    std::string text;
    int start;
    int end;
    bool operator==(const Found&) const = default;
};

std::vector<Found> WordsOf(const PWStyledText& text) {
    std::vector<Found> words;
    const PWWordScanner scanner(text);
    for (auto word = scanner.NextWord(0); word.found; word = scanner.NextWord(word.end))
        words.push_back({word.text, word.start, word.end});
    return words;
}

std::vector<std::string> TextsOf(const PWStyledText& text) {
    std::vector<std::string> texts;
    for (const Found& word : WordsOf(text))
        texts.push_back(word.text);
    return texts;
}

TEST_F(WordScannerTest, SplitsAtSymbolsAndBlanksButKeepsPunctuationInWords) {
    Fill("don't  well-known, 3.5 a/b(c)+d=e \"q\" x|y [z] {w} @#^&*~`v");
    EXPECT_EQ(TextsOf(text), (std::vector<std::string>{"don't", "well-known,", "3.5", "a", "b", "c", "d", "e", "q", "x",
                                                       "y", "z", "w", "v"}));
    EXPECT_EQ(WordsOf(text).front(), (Found{"don't", 0, 5}));
    EXPECT_EQ(WordsOf(text)[1], (Found{"well-known,", 7, 18}));
}

TEST_F(WordScannerTest, DashesAndDoubleQuotesSeparateInEveryForm) {
    Fill("one\u2013two\u2014three\u201Cfour\u201Dfive\u0096six\u0097seven\u0093eight\u0094nine");
    EXPECT_EQ(TextsOf(text),
              (std::vector<std::string>{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}));
}

TEST_F(WordScannerTest, AParagraphMarkEndsTheWordAndStaysInIt) {
    Fill("end.\rNext \r\rlast");
    EXPECT_EQ(WordsOf(text),
              (std::vector<Found>{{"end.\r", 0, 5}, {"Next", 5, 9}, {"\r", 10, 11}, {"\r", 11, 12}, {"last", 12, 16}}));
}

TEST_F(WordScannerTest, CurlySingleQuotesBecomeApostrophes) {
    Fill("\u2018twas it\u2019s");
    EXPECT_EQ(TextsOf(text), (std::vector<std::string>{"'twas", "it's"}));
    EXPECT_EQ(WordsOf(text)[1], (Found{"it's", 6, 10}));
}

TEST_F(WordScannerTest, AWordIsCutAfterItsLongestLength) {
    const std::string longWord(300, 'a');
    Fill(longWord + " b");
    const PWWordScanner scanner(text);
    const auto first = scanner.NextWord(0);
    EXPECT_EQ(first.end, PWWordScanner::kMaxWordLength);
    EXPECT_EQ(first.text, std::string(PWWordScanner::kMaxWordLength, 'a'));
    const auto rest = scanner.NextWord(first.end);
    EXPECT_EQ(rest.start, PWWordScanner::kMaxWordLength);
    EXPECT_EQ(rest.end, 300);
}

TEST_F(WordScannerTest, TheCutNeverSplitsASurrogatePair) {
    Fill(std::string(254, 'a') + "\U0001F600z");
    const auto word = PWWordScanner(text).NextWord(0);
    EXPECT_EQ(word.end, 254);
    EXPECT_EQ(word.text, std::string(254, 'a'));
}

TEST_F(WordScannerTest, FindsNothingOutsideTheTextOrInSeparatorsAlone) {
    Fill("word  ");
    const PWWordScanner scanner(text);
    EXPECT_FALSE(scanner.NextWord(-1).found);
    EXPECT_TRUE(scanner.NextWord(-1).text.empty());
    EXPECT_FALSE(scanner.NextWord(4).found);
    EXPECT_FALSE(scanner.NextWord(6).found);
    EXPECT_FALSE(scanner.NextWord(100).found);
    const auto inside = scanner.NextWord(2);
    EXPECT_EQ(inside.text, "rd");
    EXPECT_EQ(inside.start, 2);

    Fill("");
    EXPECT_FALSE(scanner.NextWord(0).found);
}

} // namespace
