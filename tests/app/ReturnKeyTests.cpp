#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "tests/app/support/AppTest.h"

#include <gmock/gmock.h>

using testing::StartsWith;

namespace {

class ReturnKey : public AppTest {
protected:
    PWSPText& Text() { return *Document().GetScriptText(); }
    [[nodiscard]] std::string Hint() { return Document().GetElementHint(); }
    void Top() { Press(QKeySequence(Qt::ControlModifier | Qt::Key_Home)); }
    void Bottom() { Press(QKeySequence(Qt::ControlModifier | Qt::Key_End)); }

    void LoadWithLists(const Paragraphs& paragraphs) {
        Load(paragraphs);
        PWTypewiseMgr::ReplaceList(Text(), {"AARON", "ANN"}, TypewiseKind::Characters);
        PWTypewiseMgr::ReplaceList(Text(), {"HARBOUR", "HALL", "NIGHT MARKET"}, TypewiseKind::Locations);
        PWTypewiseMgr::ReplaceList(Text(), {"CUT TO:", "CROSSFADE:"}, TypewiseKind::Transitions);
    }
};

TEST_F(ReturnKey, SplitsOnlyTheElementsThatMayBeSplit) {
    const std::pair<const char*, Paragraphs> cases[] = {
        {"Action", {{"Action", "Ab "}, {"Action", "Words here"}}},
        {"Dialogue", {{"Dialogue", "Ab "}, {"Dialogue", "Words here"}}},
        {"General", {{"General", "Ab "}, {"General", "Words here"}}},
        // A shot's second half is what follows a shot.
        {"Shot", {{"Shot", "Ab "}, {"Action", "Words here"}}},
        // A heading, a cue, a parenthetical and a transition are one thought each, which Enter does not break.
        {"Scene Heading", {{"Scene Heading", "Ab Words here"}}},
        {"Character", {{"Character", "Ab Words here"}}},
        {"Parenthetical", {{"Parenthetical", "Ab Words here"}}},
        {"Transition", {{"Transition", "Ab Words here"}}},
    };
    for (const auto& [element, expected] : cases) {
        SCOPED_TRACE(element);
        Load({{element, "Words here"}, {"Action", "After."}});
        Top();
        Type("Ab \n");
        Paragraphs after = expected;
        after.emplace_back("Action", "After.");
        EXPECT_EQ(Dump(), after);
        EXPECT_FALSE(PWTypewiseMgr::GetInstance()->IsWindowShown());
    }
}

/// Where Enter does nothing the status bar does not say that it leads anywhere.
TEST_F(ReturnKey, InsideAHeadingDoesNothingAndTheStatusBarPromisesNothing) {
    const Paragraphs market{{"Scene Heading", "INT. NIGHT MARKET - DAY"}, {"Action", "Lanterns sway."}};
    Load(market);
    Top();
    EXPECT_THAT(Hint(), StartsWith("Ready"));
    Type("The wind picks up. \n\n");
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "The wind picks up. INT. NIGHT MARKET - DAY"}, market[1]}));
    EXPECT_EQ(Hint(), "Ready");
    EXPECT_EQ(PWTypewiseMgr::GetInstance()->GetState(), TypewiseState::Idle);

    // At either end it acts.
    Press(QKeySequence(Qt::Key_End));
    EXPECT_THAT(Hint(), StartsWith("[Tab] "));
    Text().SetSelection(PWRange(0, 4), false);
    EXPECT_EQ(Hint(), "Ready");
    Press(QKeySequence(Qt::Key_Home));
    Type("\n");
    EXPECT_EQ(Dump().size(), 3U);
    EXPECT_EQ(Dump()[1].second, "The wind picks up. INT. NIGHT MARKET - DAY");
}

TEST_F(ReturnKey, InAnEmptyParentheticalTheHintStaysBetweenTheParentheses) {
    Load({{"Character", "ANN"}, {"Parenthetical", "()"}, {"Dialogue", "Go."}});
    Text().SetSelection(PWRange(5, 5), false);
    EXPECT_THAT(Hint(), StartsWith("[Tab] "));
}

TEST_F(ReturnKey, AfterACompletionOpensTheElementThatFollows) {
    const Paragraphs start{{"Action", "Rain."}};
    const struct {
        const char* keys;
        Paragraph written;
        const char* opened;
    } cases[] = {
        // Enter on the list takes its row, typed out or accepted with Tab.
        {"\tAA\n", {"Character", "AARON"}, "Dialogue"},
        {"\tAA\t\n", {"Character", "AARON"}, "Dialogue"},
        {"\tAARON\n", {"Character", "AARON"}, "Dialogue"},
        // What was typed of a row takes the row's case; what was typed whole stays as typed.
        {"\t\t\tint\tha\n", {"Scene Heading", "Int. HARBOUR"}, "Action"},
        {"\t\t\tint\tha\t\n", {"Scene Heading", "Int. HARBOUR"}, "Action"},
        {"\t\tcu\n", {"Transition", "CUT TO:"}, "Scene Heading"},
    };
    for (const auto& [keys, written, opened] : cases) {
        SCOPED_TRACE(keys);
        LoadWithLists(start);
        Bottom();
        Type("\n");
        Type(keys);
        EXPECT_EQ(Dump(), (Paragraphs{start[0], written, {opened, ""}}));
        EXPECT_EQ(PWTypewiseMgr::GetInstance()->GetState(), TypewiseState::Idle);
    }
}

} // namespace
