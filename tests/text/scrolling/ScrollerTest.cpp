#include "platform/prefs/PWPreference.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/text/support/PagedTextTest.h"

namespace {

class ScrollerTest : public PagedTextTest {
protected:
    static constexpr int kFarOffset = 80 * kLineLength;

    ScrollerTest() {
        FillLines(200);
        ShowInWindow(612, 480);
    }
    [[nodiscard]] int TopOf(int offset) const { return text->GetLineRectAt(offset).y; }
};

TEST_F(ScrollerTest, RevealsARangeWhereTheModeSays) {
    const std::pair<RevealMode, int> cases[] = {{RevealMode::Top, 0},
                                                {RevealMode::NearTop, 60},
                                                {RevealMode::UpperThird, 180},
                                                {RevealMode::Typewriter, 120},
                                                {RevealMode::Nearest, 408}};
    for (const auto& [mode, top] : cases) {
        text->SetScrollPosition({});
        text->ScrollRangeIntoView(mode, PWRangeSpec(kFarOffset));
        EXPECT_EQ(TopOf(kFarOffset), top) << static_cast<int>(mode);
    }
}

TEST_F(ScrollerTest, WhatIsInViewNeedsNoScroll) {
    const NotificationLog log{notifications::kScrollPositionChanged};
    text->ScrollRangeIntoView(RevealMode::Nearest, PWRangeSpec(kLineLength));
    text->FollowCaret();
    EXPECT_TRUE(log.names.empty());
}

TEST_F(ScrollerTest, ACaretThatLeavesTheViewComesBackInItsMiddle) {
    Select(kFarOffset, kFarOffset);
    text->SetCanScrollVertically(false);
    text->FollowCaret();
    EXPECT_EQ(text->GetScrollPosition().y, 0);
    text->SetCanScrollVertically(true);
    text->FollowCaret();
    EXPECT_NEAR(TopOf(kFarOffset), 240, 24);
}

TEST_F(ScrollerTest, TypewriterScrollingKeepsTheLineAtOneHeight) {
    PWPreference().Save("typewriter.scroll", "type");
    Select(kFarOffset, kFarOffset);
    for (int line = 0; line < 3; ++line) {
        Press(KeyCode::Enter);
        EXPECT_EQ(TopOf(text->GetSelectionOffsets().start), 120);
    }
}

TEST_F(ScrollerTest, ScrollBarPartsGoTheirWay) {
    const auto click = [&](ScrollPart part) {
        text->ScrollByParts(ScrollPart::None, part);
        return text->GetScrollPosition().y;
    };
    const int afterPage = click(ScrollPart::PageForward);
    EXPECT_GT(afterPage, 300);
    EXPECT_LT(click(ScrollPart::LineBack), afterPage);
    EXPECT_EQ(click(ScrollPart::End), text->GetScrollMaximum().y);
    EXPECT_EQ(click(ScrollPart::Start), 0);
}

TEST_F(ScrollerTest, TheCaretsLineIsScrolledOutFromUnderADialog) {
    const int offset = 30 * kLineLength;
    text->KeepCaretClearOfRect(PWRect(0, 300, 612, 480), PWRangeSpec(offset));
    EXPECT_EQ(TopOf(offset), 50);
}

TEST_F(PagedTextTest, ATextThatNoWindowShowsKeepsItsTopUntilOneDoes) {
    FillLines(200);
    const int caret = 80 * kLineLength;
    Select(caret, caret);
    text->UpdateScrollPosition();
    EXPECT_EQ(text->GetScrollPosition(), PWPoint());
    ShowInWindow(612, 480);
    text->UpdateScrollPosition();
    EXPECT_GT(text->GetScrollPosition().y, 0);
    const int top = text->GetLineRectAt(caret).y;
    EXPECT_TRUE(top >= 0 && top < 480) << top;
}

} // namespace
