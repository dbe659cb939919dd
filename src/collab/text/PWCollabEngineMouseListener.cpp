#include "collab/text/PWCollabEngineMouseListener.h"

#include "core/input/PWMouseEvent.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"

#include <utility>

PWCollabEngineMouseListener::PWCollabEngineMouseListener(PWSPText& text)
    : PWEngineMouseListener(text), mScript(text), mLivingScript(text.weak_from_this()) {}

PWCollabEngineMouseListener::~PWCollabEngineMouseListener() {
    if (!mLivingScript.expired())
        Release();
}

void PWCollabEngineMouseListener::MouseDown(PWMouseEvent& event) {
    if (PWSPTextCommandDelegate* delegate = mScript.GetCommandDelegate()) {
        delegate->WillMouseDown();
        mHeld = true;
    }
    PWEngineMouseListener::MouseDown(event);
    // A click that the text took whole, as on an object it opens, is over already: the engine tracks no drag.
    if (event.IsHandled())
        Release();
}

void PWCollabEngineMouseListener::MouseUp(PWMouseEvent& event) {
    PWEngineMouseListener::MouseUp(event);
    Release();
}

void PWCollabEngineMouseListener::Release() {
    if (!std::exchange(mHeld, false))
        return;
    if (PWSPTextCommandDelegate* delegate = mScript.GetCommandDelegate())
        delegate->DidMouseUp();
}
