#pragma once

#include "core/values/PWUUID.h"

#include <QRect>
#include <QRegion>

#include <list>
#include <optional>

class PXBoardView;
class QPainter;
class QPoint;
class QWidget;

/// How the drag overlay looks and where it goes: a policy that the overlay swaps when the pointer moves over
/// another window. Over the dragging view itself the view paints the cards where they would land, so the overlay
/// needs a policy only for the windows around it.
class PXOverlayWindowDelegate {
public:
    /// `keyWindow` is the window under the pointer that the policy was made for.
    PXOverlayWindowDelegate(const QWidget* keyWindow, PXBoardView& view) : mKeyWindow(keyWindow), mView(view) {}
    virtual ~PXOverlayWindowDelegate() = default;

    /// Draws into a painter whose origin is the overlay's top-left corner, in logical pixels.
    virtual void Draw(QPainter& painter, const std::list<PWUUID>& items) const = 0;
    /// Where the overlay goes for the pointer at that point of the screen, in screen coordinates; empty for none.
    [[nodiscard]] virtual QRect GetPlacement(const QPoint& globalPoint, const std::list<PWUUID>& items) const = 0;
    /// The shape of the overlay, which paints and takes the mouse only inside it; none for no cards.
    [[nodiscard]] virtual std::optional<QRegion> GetRegion(const std::list<PWUUID>& items) const = 0;

    [[nodiscard]] const QWidget* GetKeyWindow() const { return mKeyWindow; }

protected:
    [[nodiscard]] PXBoardView& GetView() const { return mView; }

private:
    const QWidget* mKeyWindow;
    PXBoardView& mView;
};

/// Cards dragged out of their view: a small card for each, stepped down and to the right from the pointer, each in
/// its card's own fill and frame, so that the writer sees how many go and which.
class PXOverlayWindowDelegateCascade : public PXOverlayWindowDelegate {
public:
    /// The size of a default beat, in board units, that each small card stands for.
    static constexpr int kCardWidth = 240;
    static constexpr int kCardHeight = 100;
    /// A small card is this share of a board card, before the screen's density.
    static constexpr double kCardScale = 0.25;

    /// The small cards' size and the step between them, measured again for each use as the screen may change.
    struct Geometry {
        double scale = 0;
        int step = 0;
        QRect card;
    };

    using PXOverlayWindowDelegate::PXOverlayWindowDelegate;

    [[nodiscard]] static Geometry Measure();
    void Draw(QPainter& painter, const std::list<PWUUID>& items) const override;
    /// From the pointer, one card and a step for every further card wide and high.
    [[nodiscard]] QRect GetPlacement(const QPoint& globalPoint, const std::list<PWUUID>& items) const override;
    /// The small cards themselves, a staircase rather than the rectangle around it.
    [[nodiscard]] std::optional<QRegion> GetRegion(const std::list<PWUUID>& items) const override;
};
