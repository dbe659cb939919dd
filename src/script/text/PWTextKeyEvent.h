#pragma once

#include "core/input/PWKeyEvent.h"

class PWElement;
class PWSPText;

/// A keystroke in a script.
class PWTextKeyEvent : public PWKeyEvent {
public:
    PWTextKeyEvent(const PWKeyEvent& event, PWSPText& text, const PWElement* element)
        : PWKeyEvent(event), mText(&text), mElement(element) {}

    [[nodiscard]] PWSPText& GetText() const { return *mText; }
    /// That of the paragraph in which the selection started when the key came; may be null.
    [[nodiscard]] const PWElement* GetElement() const { return mElement; }

private:
    PWSPText* mText;
    const PWElement* mElement;
};
