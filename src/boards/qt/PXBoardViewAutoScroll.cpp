#include "boards/qt/PXBoardViewAutoScroll.h"

#include "boards/qt/PXBoardView.h"

PXBoardViewAutoScrollHandler::PXBoardViewAutoScrollHandler(PXBoardView& view)
    : mView(view), mStartPoint(view.GetLastMousePoint()),
      mInvoker(PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(this, kRate)) {}

void PXBoardViewAutoScrollHandler::PerformAction() {
    if (!mActive)
        return;
    if (!mView.GetBoard() || mView.GetLastMousePoint() != mStartPoint) {
        mActive = false;
        mInvoker.reset();
        return;
    }
    mView.AutoScrollStep();
}

PXBoardViewAutoScrollStarter::PXBoardViewAutoScrollStarter(PXBoardView& view, int delay)
    : mView(view), mInvoker(PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, delay)) {}

void PXBoardViewAutoScrollStarter::PerformAction() {
    mHandler = std::make_unique<PXBoardViewAutoScrollHandler>(mView);
}
