#pragma once

#include "core/PWNoncopyable.h"
#include "text/input/PWMouseListener.h"

#include <functional>
#include <memory>

class PWStyledText;

/// Turns clicks and drags into a text's selection. A click with Control selects a sentence.
class PWEngineMouseListener : public PWMouseListener, pw::noncopyable {
public:
    using Callback = std::function<void(const PWMouseEvent&)>;

    /// Becomes the text's mouse listener for as long as both live. It is not to be used once the text has gone.
    explicit PWEngineMouseListener(PWStyledText& text);
    ~PWEngineMouseListener() override;

    [[nodiscard]] PWStyledText& GetText() const { return mText; }

    void MouseDown(PWMouseEvent& event) override;
    void MouseDragged(PWMouseEvent& event) override;
    void MouseUp(PWMouseEvent& event) override;
    void MouseMoved(PWMouseEvent& event) override;

    /// For an object that is being clicked: runs once the engine is done with the click, and so may change the text.
    /// The drag that follows selects nothing.
    void SetDragAction(Callback action) { mDragAction = std::move(action); }
    /// Both last until the button is released.
    void SetDragCallback(Callback callback) { mDragCallback = std::move(callback); }
    void SetMouseUpCallback(Callback callback) { mMouseUpCallback = std::move(callback); }
    /// Runs at each move made while no button is held, until the button is next released.
    void SetMouseMoveHandler(std::function<void()> handler) { mMoveHandler = std::move(handler); }

private:
    PWStyledText& mText;
    std::weak_ptr<PWStyledText> mLivingText;
    Callback mDragAction;
    Callback mDragCallback;
    Callback mMouseUpCallback;
    std::function<void()> mMoveHandler;
    bool mClickTaken = false;
};
