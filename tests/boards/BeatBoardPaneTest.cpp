// The Beat Board's pane: it keeps the script text's selection as the text last reported it.

#include "boards/beatboard/PWBeatBoardPane.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BeatBoardPaneTest : public ScriptTest {
protected:
    BeatBoardPaneTest() { Load({{"Action", "She waits at the door."}}); }

    void TextChanged(const PWSubject* sender) {
        pw::Notifications().PostGenericNotification(notifications::kTextChanged, sender);
    }

    /// Another subject whose texts change.
    class Stranger : public PWSubject {};

    PWBeatBoardPane pane;
    Stranger stranger;
};

TEST_F(BeatBoardPaneTest, WithoutAScriptTheTextsChangesAreIgnored) {
    EXPECT_EQ(PWBeatBoardPane::GetPaneType(), 4);
    Select({4, 9});
    TextChanged(&Text());
    EXPECT_THAT(pane.GetSelectedRanges(), IsEmpty());
    pane.SetScript(nullptr);
    TextChanged(&Text());
    EXPECT_THAT(pane.GetSelectedRanges(), IsEmpty());
    EXPECT_EQ(pane.GetScript(), nullptr);
}

TEST_F(BeatBoardPaneTest, ItKeepsTheOneSelectionOfItsScriptsTextAndNotThoseOfOthers) {
    pane.SetScript(&Script());
    EXPECT_EQ(pane.GetScript(), &Script());
    Select({4, 9});
    TextChanged(&Text());
    EXPECT_THAT(pane.GetSelectedRanges(), ElementsAre(PWRange(4, 9)));

    // Moved quietly, as the text's own engine moves it, so that only a change can tell the pane.
    Text().SetSelection(PWRangeSpec(0, 3), false);
    TextChanged(&stranger);
    EXPECT_THAT(pane.GetSelectedRanges(), ElementsAre(PWRange(4, 9))) << "another text's change does not reach it";

    // Setting the script again moves the watch rather than doubling it.
    pane.SetScript(&Script());
    TextChanged(&Text());
    EXPECT_THAT(pane.GetSelectedRanges(), ElementsAre(PWRange(0, 3)));

    PWBeatBoardPane another;
    another.CopySelectedRanges(pane);
    EXPECT_THAT(another.GetSelectedRanges(), ElementsAre(PWRange(0, 3))) << "a further view starts where this was";
}

TEST_F(BeatBoardPaneTest, ACaretMovedWithoutAnEditIsTheSelectionItKeeps) {
    pane.SetScript(&Script());
    Text().SetEngineSelection(PWRangeSpec(4, 9));
    EXPECT_THAT(pane.GetSelectedRanges(), ElementsAre(PWRange(4, 9)));
    pane.SetScript(nullptr);
    Text().SetEngineSelection(PWRangeSpec(0, 3));
    EXPECT_THAT(pane.GetSelectedRanges(), ElementsAre(PWRange(4, 9))) << "a pane without a script watches no text";
}

TEST_F(BeatBoardPaneTest, TypingInTheScriptUpdatesTheSelection) {
    pane.SetScript(&Script());
    PutCaretAtEnd();
    Type("x");
    ASSERT_EQ(pane.GetSelectedRanges().size(), 1U);
    EXPECT_EQ(pane.GetSelectedRanges().front(), Text().GetSelectionOffsets());
}

} // namespace
