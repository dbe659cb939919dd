#include "text/display/PWDrawPrepMgr.h"

#include "text/PWTextInterface.h"

#include <utility>

void PWDrawPrepMgr::RunCallbacks() {
    for (const Callback& callback : std::exchange(mCallbacks, {}))
        callback(*this);
}

PWDrawPrepScope::PWDrawPrepScope(PWDrawPrepMgr* manager, bool active) : mManager(active ? manager : nullptr) {
    if (mManager)
        mManager->PrepareToDraw();
}

PWDrawPrepScope::~PWDrawPrepScope() {
    if (mManager)
        mManager->FinishDrawing();
}

PWScopedTextPort::PWScopedTextPort(PWTextInterface& text, PWDrawPrepMgr* context)
    : mText(text), mPrevious(text.GetDrawContext()) {
    mText.SetDrawContext(context);
}

PWScopedTextPort::~PWScopedTextPort() {
    mText.SetDrawContext(mPrevious);
}
