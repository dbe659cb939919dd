#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <QPoint>
#include <memory>

class PXBoardView;

/// Scrolls a board view twenty times a second while the pointer rests where it was when the handler began, in
/// the view's margin during a lasso, a drag or a resize. The first move of the pointer ends it.
class PXBoardViewAutoScrollHandler final : public PWPeriodicAction {
public:
    static constexpr double kRate = 20;

    explicit PXBoardViewAutoScrollHandler(PXBoardView& view);

    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return mActive; }
    [[nodiscard]] bool IsActive() const { return mActive; }

private:
    PXBoardView& mView;
    QPoint mStartPoint;
    bool mActive = true;
    PWPeriodicActionFactory::Invoker mInvoker;
};

/// Starts the handler after a delay. The view makes one each time the pointer moves within the margin and
/// deletes it, and with it the handler, when the pointer leaves the margin or the mouse action ends.
class PXBoardViewAutoScrollStarter final : public PWPeriodicAction {
public:
    PXBoardViewAutoScrollStarter(PXBoardView& view, int delay);

    void PerformAction() override;

private:
    PXBoardView& mView;
    std::unique_ptr<PXBoardViewAutoScrollHandler> mHandler;
    PWPeriodicActionFactory::Invoker mInvoker;
};
