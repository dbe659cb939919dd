#include "online/tutorials/PWTraining.h"
#include "online/tutorials/PWTutorialCommand.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

int CountItems(const PWTutorialSteps& steps) {
    int count = 0;
    for (const PWTutorialNode& step : steps)
        step.Visit([&](int depth, const std::string&, const ListItemType&) { count += depth > 0 ? 1 : 0; });
    return count;
}

} // namespace

TEST(Tutorials, EachFormatHasThreeAndOtherFormatsNone) {
    for (const int format : {0, 7, -1})
        EXPECT_TRUE(PWTraining::GetTutorial(format).empty()) << format;
    for (int format = 1; format <= 6; ++format)
        EXPECT_EQ(PWTraining::GetTutorial(format).size(), 3U) << format;
}

TEST(Tutorials, TheBeatBoardTutorialsHaveTheirStepsAndItems) {
    const std::vector<std::pair<int, int>> expected = {{8, 29}, {11, 28}, {7, 19}, {8, 29}, {8, 28}, {8, 30}};
    for (int format = 1; format <= 6; ++format) {
        const PWTutorialSteps& beatBoard = *PWTraining::GetTutorial(format)[0];
        EXPECT_EQ(static_cast<int>(beatBoard.size()), expected[format - 1].first) << format;
        EXPECT_EQ(CountItems(beatBoard), expected[format - 1].second) << format;
        EXPECT_EQ(beatBoard[0].value(), "Create a beat.") << format;
    }
    EXPECT_EQ(PWTraining::GetTutorial(1)[0]->at(3).type(), ListItemType::Bullet);

    const std::vector<std::pair<int, int>> outlines = {{9, 28}, {8, 29}, {7, 26}, {9, 26}, {9, 25}, {9, 27}};
    for (int format = 1; format <= 6; ++format) {
        const PWTutorialSteps& outline = *PWTraining::GetTutorial(format)[1];
        EXPECT_EQ(static_cast<int>(outline.size()), outlines[format - 1].first) << format;
        EXPECT_EQ(CountItems(outline), outlines[format - 1].second) << format;
        EXPECT_EQ(outline[0].value(), "Structure, structure, structure.") << format;
    }
    // One line break inside the first item of the podcast's and the manuscript's outline tutorials.
    for (const int format : {4, 6})
        EXPECT_NE(BuildTutorialPages(format)[1][0].items[0].text.find('\n'), std::string::npos) << format;
    // Steps, nodes and listed items once each sample head is joined to its sample.
    const std::vector<std::tuple<int, std::size_t, int, int>> writings = {
        {1, 17, 91, 72}, {2, 18, 98, 78}, {3, 15, 92, 75}, {4, 12, 66, 54}, {5, 13, 88, 75}, {6, 14, 74, 59}};
    for (const auto& [format, stepCount, nodes, items] : writings) {
        const PWTutorialSteps& writing = *PWTraining::GetTutorial(format)[2];
        EXPECT_EQ(writing.size(), stepCount) << format;
        EXPECT_EQ(CountItems(writing), nodes - static_cast<int>(stepCount)) << format;
        int listed = 0;
        const auto pages = BuildTutorialPages(format);
        for (const PWTutorialPage& page : pages[2])
            listed += static_cast<int>(page.items.size());
        EXPECT_EQ(listed, items) << format;
        EXPECT_EQ(BuildTutorialPages(format)[2].back().items.at(3).text, " ") << format;
    }
    std::vector<int> levels;
    const auto stagePages = BuildTutorialPages(3);
    for (const PWTutorialListItem& item : stagePages[2][13].items)
        levels.push_back(item.level);
    EXPECT_THAT(levels, ElementsAre(0, 1, 2, 3));
    const PWTutorialPage example = BuildTutorialPages(1)[2][13];
    EXPECT_EQ(example.items.back().text, "ZUDOZA\nAnd what is the key for? What door will it open?");
    EXPECT_EQ(example.items.back().prefix, "  ");

    const auto series = BuildTutorialPages(2)[1][0].items;
    EXPECT_EQ(series.back().text, "You can always change it later.");
    EXPECT_EQ(series.back().level, 3);
    EXPECT_EQ(PWTraining::GetTutorial(4)[0]->at(1).value(), "Great job! ");
}

TEST(Tutorials, APageListsTheStepsLinesWithTheirPrefixesAndLevels) {
    const PWTutorialNode step(
        "Head", ListItemType::Plain,
        {{"Plain", ListItemType::Plain, {{"one", ListItemType::Numbered}, {"two", ListItemType::Numbered}}},
         {"dot", ListItemType::Bullet},
         {"INT. ROOM - DAY", ListItemType::SampleHead},
         {"She waits.", ListItemType::Sample},
         {"Alone.", ListItemType::Sample},
         {"three", ListItemType::Numbered}});
    const PWTutorialPage page = BuildTutorialPage(step);
    EXPECT_EQ(page.headline, "Head");
    EXPECT_THAT(page.items,
                ElementsAre(PWTutorialListItem{"Plain", 0, ""}, PWTutorialListItem{"one", 1, "1."},
                            PWTutorialListItem{"two", 1, "2."}, PWTutorialListItem{"dot", 0, "\u2022"},
                            PWTutorialListItem{"INT. ROOM - DAY\nShe waits.", 0, " \u2009"},
                            PWTutorialListItem{"Alone.", 0, " \u2009"}, PWTutorialListItem{"three", 0, "3."}));
    EXPECT_EQ(BuildTutorialPage(step).items.size(), 7U) << "nothing is held over from the last page";

    const PWTutorialPage numbered = BuildTutorialPages(4)[0][3];
    ASSERT_EQ(numbered.items.size(), 6U);
    EXPECT_EQ(numbered.items[1].prefix, "1.");
    EXPECT_EQ(numbered.items[5].prefix, "5.");
    EXPECT_EQ(BuildTutorialPages(4)[0][4].items[1].prefix, "1.") << "each step counts from 1";
}

TEST(Tutorials, TheCursorGoesThroughEveryStepAndThenFinishes) {
    PWTrainingDelegate cursor(3);
    EXPECT_EQ(cursor.PreviousStep(), 0) << "the first step stays";
    EXPECT_EQ(cursor.GetStepCount(), 7);
    for (int step = 1; step < 7; ++step)
        EXPECT_EQ(cursor.NextStep(), step);
    EXPECT_EQ(cursor.NextStep(), 0);
    EXPECT_EQ(cursor.GetTutorial(), 1);
    EXPECT_EQ(cursor.PreviousStep(), 6);
    EXPECT_EQ(cursor.GetTutorial(), 0);

    PWTrainingDelegate none(0);
    EXPECT_EQ(none.GetStepCount(), -1);
    EXPECT_EQ(PWTrainingDelegate().GetStepCount(), -1);
}

TEST(Tutorials, TheSampleCommandsNameTheirScriptsAndOthersNothing) {
    EXPECT_EQ(PWTutorialCommand::GetSampleName(34011), "Zirode & Vavi - Outline.pwxt");
    EXPECT_EQ(PWTutorialCommand::GetSampleName(34013), "Zirode & Vavi - Shooting Script.pwxt");
    EXPECT_EQ(PWTutorialCommand::GetSampleName(34010), "");
    EXPECT_TRUE(PWTutorialCommand(34010).Execute());
}
