#pragma once

#include "text/input/PWEngineMouseListener.h"

#include <memory>

class PWSPText;
class PWStyledText;

/// The mouse of a shared script's window. While the writer holds the button down, what the other writers send waits,
/// so that no edit of theirs moves the text under a selection being dragged; the text's command delegate holds it
/// back and lets it go.
class PWCollabEngineMouseListener : public PWEngineMouseListener {
public:
    explicit PWCollabEngineMouseListener(PWSPText& text);
    /// A press still held is let go.
    ~PWCollabEngineMouseListener() override;

    void MouseDown(PWMouseEvent& event) override;
    void MouseUp(PWMouseEvent& event) override;

private:
    void Release();

    PWSPText& mScript;
    std::weak_ptr<PWStyledText> mLivingScript;
    bool mHeld = false;
};
