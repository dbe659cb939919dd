#pragma once

#include "core/PWPlug.h"
#include "core/geometry/PWGenericRange.h"

/// Hears how a text handed to the speech engine is getting on. Calls arrive on the UI thread, never inside the
/// call that started the speech. The engine holds the object only weakly: one that has gone hears nothing.
class PWSpeechCallbackObject : public PWPlug<PWSpeechCallbackObject> {
public:
    virtual ~PWSpeechCallbackObject() = default;

    /// The whole text has been heard. True when the receiver went on to something else.
    virtual bool FinishedSpeaking() = 0;
    /// The word about to be heard, in UTF-16 units from the start of the text that was spoken; the flag is false.
    virtual void WordBoundary(PWGenericRange<int> word) = 0;
    /// Whether each word is wanted as it is heard. A receiver that shows nothing per word says no: it hears the
    /// words all together just before the end, and a speech then wakes the program only when it ends.
    [[nodiscard]] virtual bool FollowsWords() const { return true; }
};
