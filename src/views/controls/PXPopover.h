#pragma once

#include <QFrame>
#include <QPointer>

#include <vector>

class PXPopoverDelegate;
class QAbstractButton;
class QPropertyAnimation;

/// The side of a rectangle at which a popover would rather stand. Where there is no room, it tries the others; with
/// no side chosen it tries above first.
enum class PXPopoverPreferredEdge { None = 0, Above = 1, Below = 2, Right = 3, Left = 4 };

/// A small card that lies over a window beside a rectangle of it, fades in and out, and takes the focus only when
/// asked to. Its delegate fills it, carries out its buttons and colours its controls.
class PXPopover final : public QFrame {
public:
    /// The gap between the card and the rectangle that it stands beside, in pixels.
    static constexpr int kDefaultMargin = 12;
    static constexpr int kFadeOutMilliseconds = 100;

    PXPopover(PXPopoverDelegate& delegate, QWidget& window);

    void SetMargin(int margin) { mMargin = margin; }
    /// The button's clicks go to the delegate as the command.
    void SetCommand(QAbstractButton& button, int command);

    /// Places the card beside the rectangle, which is in the coordinates of `owner`, and within that widget. Without
    /// a fade-in it appears at once.
    void Show(const QRect& target, QWidget& owner, PXPopoverPreferredEdge side, bool activate, int fadeInMilliseconds);
    /// Blends the card out. It counts as hidden from the start.
    void FadeOut();
    [[nodiscard]] bool IsShown() const { return isVisible() && !mFadingOut; }
    /// Whether it is blending out, to be deleted by itself at the end.
    [[nodiscard]] bool IsFadingAway() const { return mFadingOut && mDisposing; }
    /// Deletes the card, once it has faded out.
    void Dispose();

    /// A card that joins the round of F6 beside the script's panes, as one that stays open while the writer works
    /// does; other cards take the keys only when they are shown.
    void SetInPaneRound(bool inRound) { mInPaneRound = inRound; }
    /// The card of the window that joins the round, while one is shown.
    [[nodiscard]] static PXPopover* FindInPaneRound(const QWidget& window);
    /// Gives the keys to the card's first control, as Tab would. False when it has none that takes them.
    bool FocusFirstControl();

protected:
    /// Tab and Shift+Tab go round the card's own controls. The window that the card lies over may keep Tab for itself,
    /// as the script does, and would otherwise leave the card's lists and buttons out of reach of the keyboard.
    bool focusNextPrevChild(bool next) override;
    /// A key that no control of the card took stops at the card. Passed on, Enter in a field would reach the script
    /// beneath and type over its selection, which is often the very words the card is about.
    void keyPressEvent(QKeyEvent* event) override;
    /// A card left open while the theme changes takes the new one, as every other window does. Its colours are set
    /// on it, so the application's new palette does not reach it by itself: the application tells of it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColors();
    /// The first side that leaves the target uncovered, trying the chosen one, its opposite, then the other two.
    [[nodiscard]] QPoint Place(const QRect& target, const QRect& area, PXPopoverPreferredEdge side) const;
    void Blend(qreal to, int milliseconds);
    void StopBlend();
    void FinishBlend();
    /// The card's controls that Tab stops at, in the order of the focus chain.
    [[nodiscard]] std::vector<QWidget*> GetTabStops() const;

    PXPopoverDelegate& mDelegate;
    int mMargin = kDefaultMargin;
    bool mFadingOut = false;
    bool mDisposing = false;
    bool mInPaneRound = false;
    QPointer<QPropertyAnimation> mBlend;
};
