#pragma once

#include "core/PWNoncopyable.h"
#include "text/PWTextInterface.h"

#include <utility>

/// Holds a text's redrawing back for the length of a scope. Blockers nest.
class [[nodiscard]] PWTextUpdateBlocker : pw::noncopyable {
public:
    /// The text may be null.
    PWTextUpdateBlocker(PWTextInterface* text, bool redraw) : mText(text), mRedraw(redraw) {
        if (mText)
            mText->BeginUpdate();
    }
    explicit PWTextUpdateBlocker(PWTextInterface& text, bool redraw = true) : PWTextUpdateBlocker(&text, redraw) {}
    ~PWTextUpdateBlocker() { End(mRedraw); }

    /// Ends the update before the scope does.
    void End(bool redraw) {
        if (mText)
            std::exchange(mText, nullptr)->EndUpdate(redraw);
    }

private:
    PWTextInterface* mText;
    bool mRedraw;
};
