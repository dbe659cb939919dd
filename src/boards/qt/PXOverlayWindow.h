#pragma once

#include "boards/qt/PXOverlayWindowDelegate.h"

#include <QWidget>

#include <functional>
#include <memory>

/// The picture that follows the pointer while cards of a board view are dragged over the rest of the main window.
/// It is a child of the main window above all others that lets the mouse through, so that the window under the
/// pointer is found and takes the drop as if the overlay were not there. It shows the dragged cards at 40 %.
class PXOverlayWindow : public QWidget {
public:
    using DelegateFactory = std::function<std::unique_ptr<PXOverlayWindowDelegate>()>;
    /// How much of the cards shows through.
    static constexpr double kOpacity = 102.0 / 255.0;

    /// Hidden until it is placed; `host` is the main window it lies over.
    explicit PXOverlayWindow(QWidget& host);
    ~PXOverlayWindow() override;

    /// Keeps the policy made for `keyWindow`; any other is replaced by one from the factory. Repaints either way.
    void SetDelegate(const QWidget* keyWindow, const DelegateFactory& factory);
    [[nodiscard]] const PXOverlayWindowDelegate* GetDelegate() const { return mDelegate.get(); }
    /// Where the policy puts the overlay for the pointer there, in screen coordinates; empty without a policy.
    [[nodiscard]] QRect GetPlacement(const QPoint& globalPoint, const std::list<PWUUID>& items) const;
    /// Shows the cards for the pointer at that point of the screen; hides the overlay when the policy places none.
    void Follow(const QPoint& globalPoint, const std::list<PWUUID>& items);
    /// Gives the overlay the shape that `makeRegion` builds, moved so that its top left is the overlay's, unless
    /// a shape is kept from before; answers that move, which drawing applies too. Without a function, (0, 0).
    QPoint ApplyRegion(const std::function<std::optional<QRegion>()>& makeRegion);
    /// Forgets the kept shape, so that the next one is built afresh.
    void DiscardRegion() { mRegion.reset(); }
    [[nodiscard]] const std::optional<QRegion>& GetRegion() const { return mRegion; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<PXOverlayWindowDelegate> mDelegate;
    std::list<PWUUID> mItems;
    /// The shape applied last, at the overlay's origin; kept until discarded.
    std::optional<QRegion> mRegion;
};
