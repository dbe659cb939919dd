#pragma once

#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;

/// Keeps a view's scroll bars in step with the size of what it shows, and turns scroll-bar actions and wheel turns
/// into the distance the content moves: 10 pixels a line, 100 a page.
class PXScrollHelper {
public:
    enum class Bar { Horizontal = 0, Vertical = 1, Both = 3 };
    /// What a scroll bar asks for; the values are the toolkit's actions, and the last three the view's own.
    enum class Step { LineBack, LineForward, PageBack, PageForward, Track, ViewPage, Back, Forward };
    static constexpr int kLine = 10;
    static constexpr int kPage = 100;

    virtual ~PXScrollHelper() = default;

    void SetOwner(QAbstractScrollArea* owner) { mOwner = owner; }
    /// Bars that are not needed stay, disabled, rather than go.
    void SetDisableNoScroll() { mDisableNoScroll = true; }
    void ClearDisableNoScroll() { mDisableNoScroll = false; }
    void SetDPIAdjusted(bool adjusted) { mDPIAdjusted = adjusted; }
    [[nodiscard]] bool IsDPIAdjusted() const { return mDPIAdjusted; }

    /// In pixels, with room for the bars; a view that never shows a vertical bar leaves no room for one beside its
    /// content, or it would scroll across by the bar's width when its content fits.
    void SetContentSize(int width, int height, bool roomForVerticalBar = true);
    void UpdateScrollBars();
    /// The distance the content moves, negative as the position grows; 0 when nothing changes. `amount` is the
    /// track position, or the distance for `Back` and `Forward`.
    int OnHScroll(Step step, int amount = 0);
    int OnVScroll(Step step, int amount = 0);
    /// Handled unless there is nothing to scroll. A positive delta scrolls up, or left.
    bool OnMouseWheel(int delta, int wheelLines = 3);
    bool OnMouseHWheel(int delta, int wheelCharacters = 3);
    [[nodiscard]] bool NeedsScrollBar(Bar bar) const;
    [[nodiscard]] int GetPosition(Bar bar) const { return bar == Bar::Horizontal ? mX : mY; }

private:
    int Scroll(bool horizontal, Step step, int amount);
    [[nodiscard]] QScrollBar* GetBar(bool horizontal) const;
    [[nodiscard]] int GetViewExtent(bool horizontal) const;

    QPointer<QAbstractScrollArea> mOwner;
    int mContentWidth = 0;
    int mContentHeight = 0;
    int mX = 0;
    int mY = 0;
    bool mDisableNoScroll = false;
    bool mDPIAdjusted = false;
};
