#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWSceneHeading.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneHeading, IsDividedAsItIsTyped) {
    const struct {
        std::u16string text;
        std::string intro, location, time;
        TextPart atEnd;
        std::string remainder;
    } cases[] = {
        {u"", "", "", "", TextPart::Intro, ""},
        {u"INT", "INT", "", "", TextPart::Intro, ""},
        {u"INT.", "INT", "", "", TextPart::Location, " "},
        {u"INT. ST. MARY'S ", "INT", "ST. MARY'S", "", TextPart::Location, ""},
        {u"INT. CAFÉ -", "INT", "CAFÉ", "", TextPart::TimeOfDay, " "},
        {u"INT./EXT. CAR - MOVING - DAY", "INT./EXT", "CAR - MOVING", "DAY", TextPart::TimeOfDay, ""},
        {u"int. house - attic", "int", "house - attic", "", TextPart::Location, ""},
    };
    for (const auto& expected : cases) {
        const PWSceneHeading heading(expected.text, {.locations = {"HOUSE - ATTIC"}});
        SCOPED_TRACE(expected.intro + "|" + expected.location);
        EXPECT_EQ(heading.GetIntroPart(), expected.intro);
        EXPECT_EQ(heading.GetLocationPart(), expected.location);
        EXPECT_EQ(heading.GetTimePart(), expected.time);
        EXPECT_EQ(heading.PartAt(heading.GetLength()), expected.atEnd);
        EXPECT_EQ(heading.GetSeparatorRemainder(heading.GetLength()), expected.remainder);
    }
}

TEST(SceneHeading, GivesUpItsPartsBySeparatorsAlone) {
    EXPECT_EQ(PWSceneHeading::ExtractIntro("INT.", ". "), "INT");
    EXPECT_EQ(PWSceneHeading::ExtractLocation("EXT.  ÎLE - COVE  - DAY", ". ", " - "), "ÎLE - COVE");
    EXPECT_EQ(PWSceneHeading::ExtractLocation("LATER", ". ", " - "), "");
    EXPECT_EQ(PWSceneHeading::ExtractTimeOfDay("EXT. ÎLE - COVE - DAY ", " - "), "DAY");
}

TEST(CharacterCue, HasANameAndAnExtension) {
    const PWCharacterElement cue(u" ZOË (V.O.) (CON");
    EXPECT_EQ(cue.GetNamePart(), "ZOË");
    EXPECT_EQ(cue.GetExtensionPart(), "(CON");
    EXPECT_EQ(cue.PartAt(5), TextPart::Name);
    EXPECT_EQ(cue.PartAt(6), TextPart::Extension);
    EXPECT_EQ(cue.PartEnd(0, false), 4);
    EXPECT_TRUE(cue.IsCaretAtOpenEnd(cue.GetLength()));
    EXPECT_FALSE(PWCharacterElement(u"AL (O.S.)").IsCaretAtOpenEnd(9));
}

} // namespace
