#include "tables/ScriptWords.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptWords, ActMarkersMatchWholeWordsOnly) {
    for (const char* line : {"ACT TWO", "TEASER", "ACT ONE: FRIENDS", "THE COLD OPEN", "CONTACT ACT"})
        EXPECT_EQ(ClassifyActLine(line), ActLine::NewAct) << line;
    for (const char* line : {"END OF ACT ONE", "THE END.", "ACT ONE (END)"})
        EXPECT_EQ(ClassifyActLine(line), ActLine::EndOfAct) << line;
    for (const char* line : {"CONTACT LOST", "THE ACTOR", "MY FRIEND JOE", "R\u00C9ACT ONE", "TEASER:", "ACT", ""})
        EXPECT_EQ(ClassifyActLine(line), std::nullopt) << line;
}

TEST(ScriptWords, TransitionWordsMatchWholeWordsOnly) {
    for (const char* line : {"CUT", "FADE OUT.", "BACK TO SCHOOL", "JUMP-CUT"})
        EXPECT_TRUE(StartsWithTransitionWord(line)) << line;
    for (const char* line : {"CUTLER", "BACKSTAGE DOOR", "FADE\u00C9", "DISSOLVE TO", "A CUT"})
        EXPECT_FALSE(StartsWithTransitionWord(line)) << line;
}

} // namespace
