#pragma once

#include <QPointer>
#include <QRect>

class PXPopover;
class QWidget;

/// What a popover asks of whoever shows it: to carry out its buttons and to colour its controls. The delegate owns
/// its popover and knows where it was placed last.
class PXPopoverDelegate {
public:
    virtual ~PXPopoverDelegate();

    /// A button of the popover was clicked. False when the command is none of the delegate's.
    virtual bool OnCommand(int /*command*/) { return false; }
    /// Gives a control of the popover its colours, each time the popover is shown.
    virtual void OnControlColor(QWidget& /*control*/) {}

    /// Null before the first one is made.
    [[nodiscard]] PXPopover* GetPopover() const;
    /// In the coordinates of the window that the popover was last shown over.
    [[nodiscard]] const QRect& GetPlacedRect() const { return mPlacedRect; }

protected:
    /// An empty popover over the window, in place of the one before, which first finishes fading out.
    PXPopover& CreatePopover(QWidget& window, int margin);

private:
    friend class PXPopover;

    QPointer<PXPopover> mPopover;
    QRect mPlacedRect;
};
