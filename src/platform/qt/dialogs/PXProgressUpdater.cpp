#include "platform/qt/dialogs/PXProgressUpdater.h"

#include "core/async/PWAsync.h"
#include "platform/qt/ui/PXApp.h"

#include <algorithm>

void PXProgressUpdater::DoStart(const std::string&, int maximum, bool hidden) {
    if (hidden || !pw::async::IsMainThread())
        return;
    auto* frame = PXMainFrameInterface::GetMainFrameInterface();
    mBar = frame ? frame->GetProgressBar() : nullptr;
    if (!mBar)
        return;
    mBar->setRange(0, std::max(1, maximum));
    mBar->setValue(0);
    mBar->show();
    mPainted.invalidate();
}

void PXProgressUpdater::DoSetPosition(int position) {
    if (!mBar)
        return;
    // Each value would be painted as it is set, and each paint costs more than a step of most work. Within a frame of
    // the last paint the bar takes the value and paints it with the next one, or when the event loop runs again.
    if (mPainted.isValid() && mPainted.nsecsElapsed() < kFrame.count() && position < mBar->maximum()) {
        mBar->setUpdatesEnabled(false);
        mBar->setValue(position);
        mBar->setUpdatesEnabled(true);
        return;
    }
    mBar->setValue(position);
    mPainted.start();
}

void PXProgressUpdater::DoStop() {
    if (!mBar)
        return;
    mBar->hide();
    mBar->reset();
    mBar = nullptr;
}
