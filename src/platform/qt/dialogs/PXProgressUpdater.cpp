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
}

void PXProgressUpdater::DoSetPosition(int position) {
    if (mBar)
        mBar->setValue(position);
}

void PXProgressUpdater::DoStop() {
    if (!mBar)
        return;
    mBar->hide();
    mBar->reset();
    mBar = nullptr;
}
