#include "text/input/PWEngineMouseListener.h"

#include "core/input/PWMouseEvent.h"
#include "text/PWStyledText.h"
#include "text/display/PWDrawPrepMgr.h"
#include "textengine/hooks/Procedures.h"

#include <utility>

using textengine::MousePhase;

PWEngineMouseListener::PWEngineMouseListener(PWStyledText& text) : mText(text), mLivingText(text.weak_from_this()) {
    mText.SetMouseListener(this);
}

PWEngineMouseListener::~PWEngineMouseListener() {
    if (const auto text = mLivingText.lock(); text && text->GetEngineMouseListener() == this)
        text->SetMouseListener(nullptr);
}

void PWEngineMouseListener::MouseDown(PWMouseEvent& event) {
    mText.BeginDrawPrep();
    mDragAction = nullptr;
    mClickTaken = mText.OverrideCaretMove(event);
    if (mClickTaken) {
        event.SetHandled();
        return;
    }
    mText.TrackMouse(event, MousePhase::Down);
    if (const Callback action = std::exchange(mDragAction, nullptr)) {
        // The action may open a dialog, which would swallow the release that the engine is waiting for.
        mText.TrackMouse(event, MousePhase::Up);
        mClickTaken = true;
        event.SetHandled();
        action(event);
    }
    mText.HandleMouseEvent(event);
}

void PWEngineMouseListener::MouseDragged(PWMouseEvent& event) {
    if (mClickTaken)
        return;
    mText.BeginDrawPrep();
    if (mDragCallback)
        mDragCallback(event);
    mText.TrackMouse(event, MousePhase::Moved);
}

void PWEngineMouseListener::MouseUp(PWMouseEvent& event) {
    if (!std::exchange(mClickTaken, false)) {
        const PWDrawPrepScope drawing(mText.GetDrawContext());
        mText.TrackMouse(event, MousePhase::Up);
        if (event.IsControlDown() && mText.GetSelectionOffsets().IsEmpty())
            mText.SetEngineSelection(pw::textinterface::range::SENTENCE);
    }
    mDragCallback = nullptr;
    mMoveHandler = nullptr;
    if (const Callback callback = std::exchange(mMouseUpCallback, nullptr))
        callback(event);
}

void PWEngineMouseListener::MouseMoved(PWMouseEvent& /*event*/) {
    if (mMoveHandler)
        mMoveHandler();
}
