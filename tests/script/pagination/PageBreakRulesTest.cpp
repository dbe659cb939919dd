#include "script/pagination/PageBreakRules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kLineLength = 10;

/// One letter for each line, a capital where it starts a paragraph, and a bar where the page is full.
/// Answers the same letters with the bar where the rules put it.
std::string Break(std::string page) {
    const std::map<char, ElementType> types{{'G', ElementType::General},       {'H', ElementType::SceneHeading},
                                            {'A', ElementType::Action},        {'C', ElementType::Character},
                                            {'P', ElementType::Parenthetical}, {'D', ElementType::Dialogue},
                                            {'T', ElementType::Transition}};
    const std::size_t fitting = page.find('|');
    page.erase(fitting, 1);
    std::vector<PWBreakLine> lines;
    for (const char letter : page) {
        const int offset = static_cast<int>(lines.size()) * kLineLength;
        lines.push_back({offset, std::isupper(letter) ? offset : lines.back().paragraphStart,
                         types.at(static_cast<char>(std::toupper(letter)))});
    }
    return page.insert(PWSPApplyBreakRules(lines, static_cast<int>(fitting), nullptr) / kLineLength, 1, '|');
}

TEST(PageBreakRulesTest, MovesTheBreakUntilNoRuleObjects) {
    for (const auto& [given, wanted] : std::initializer_list<std::pair<const char*, const char*>>{
             {"GGAa|aaG", "GGAa|aaG"},     {"GGGH|AaG", "GGG|HAaG"},     {"GGGH|HAG", "GGGH|HAG"},
             {"GGGA|aaG", "GGG|AaaG"},     {"GGHA|aaG", "GG|HAaaG"},     {"GGAaaa|aG", "GGAaa|aaG"},
             {"GGHAa|aG", "GG|HAaaG"},     {"GGHC|DdG", "GG|HCDdG"},     {"GGGC|AaG", "GGGC|AaG"},
             {"GGCD|ddG", "GG|CDddG"},     {"GGCDd|dG", "GG|CDddG"},     {"GGCDdd|dG", "GGCDd|ddG"},
             {"GGCDd|ddG", "GGCDd|ddG"},   {"GHCPp|DdG", "G|HCPpDdG"},   {"GHCPpppppp|DdG", "G|HCPppppppDdG"},
             {"GCDddP|DdG", "GCDdd|PDdG"}, {"GCDddP|pDG", "GCDdd|PpDG"}, {"GGHAa|TH", "GG|HAaTH"},
             {"GGAaaa|TH", "GGAa|aaTH"},   {"GGCDd|TH", "GG|CDdTH"},     {"GCDdddd|TH", "GCDdd|ddTH"},
             {"GGG|TH", "GG|GTH"},
         })
        EXPECT_EQ(Break(given), wanted) << given;
}

TEST(PageBreakRulesTest, APageThatNoBreakSuitsStaysFull) {
    for (const std::string& page : {std::string("HCP|DdG"), std::string(40, 'T') + "|TT", std::string("CPppppp|ppD")})
        EXPECT_EQ(Break(page), page);
}

TEST(PageBreakRulesTest, FindsTheSentenceThatABreakWouldCut) {
    const auto sentenceAt = [](std::u16string_view text) {
        return std::u16string(text.substr(PWSPSentenceBreak(text, static_cast<int>(text.rfind(u' ')) + 1)));
    };
    EXPECT_EQ(sentenceAt(u"Go.  Now we run"), u"Now we run");
    EXPECT_EQ(sentenceAt(u"Who? Me; you"), u"you");
    EXPECT_EQ(sentenceAt(u"Wait! Ask Dr. Low or MRS. Vane"), u"Ask Dr. Low or MRS. Vane");
    EXPECT_EQ(sentenceAt(u"At last. Then home"), u"Then home");
    EXPECT_EQ(sentenceAt(u"Ask Alexandr. Then home"), u"Then home");
    EXPECT_EQ(sentenceAt(u"Mr. Low has 3.5 left"), u"Mr. Low has 3.5 left");
}

} // namespace
