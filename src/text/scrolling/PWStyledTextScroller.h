#pragma once

#include "core/messaging/PWObserver.h"
#include "text/scrolling/PWScrollable.h"

class PWStyledText;

/// Scrolls a styled text, and posts "Scroll Position Changed" when the view moves to follow something.
class PWStyledTextScroller final : public PWScrollable, private PWObserver {
public:
    /// An observing scroller pulls the view back when the text has become too short for it.
    PWStyledTextScroller(PWStyledText& text, bool observe);
    PWStyledTextScroller(const PWStyledTextScroller&) = delete;
    PWStyledTextScroller& operator=(const PWStyledTextScroller&) = delete;

    void UpdateScrollPosition() override;
    void FollowCaret() override;
    [[nodiscard]] bool CanScrollHorizontally() const override;
    void SetCanScrollHorizontally(bool can) override;
    [[nodiscard]] bool CanScrollVertically() const override;
    void SetCanScrollVertically(bool can) override;
    void ScrollBy(int dx, int dy) override;
    void ScrollByParts(ScrollPart horizontal, ScrollPart vertical) override;
    void ScrollRangeIntoView(RevealMode mode, const PWRangeSpec& range) override;
    void KeepCaretClearOfRect(const PWRect& rect, const PWRangeSpec& range) override;
    [[nodiscard]] PWPoint GetScrollPosition() const override;
    void SetScrollPosition(const PWPoint& position) override;
    void ScrollToPosition(int horizontal, int vertical) override;
    [[nodiscard]] PWPoint GetScrollMaximum() const override;
    [[nodiscard]] int GetScrollParam2() const override;
    [[nodiscard]] int GetScrollParam1() const override;

private:
    void Notify(const PWNotification& notification) override;
    void PostScrolled();

    PWStyledText& mText;
};
