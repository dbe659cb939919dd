#pragma once

#include "core/input/PWMouseEvent.h"
#include "script/elements/PWElement.h"

class PWSPText;

/// A click in a script.
class PWTextMouseEvent : public PWMouseEvent {
public:
    PWTextMouseEvent(const PWMouseEvent& event, ElementType elementType, PWSPText& text)
        : PWMouseEvent(event), mElementType(elementType), mText(&text) {}

    /// That of the paragraph in which the selection starts.
    [[nodiscard]] ElementType GetElementType() const { return mElementType; }
    [[nodiscard]] PWSPText& GetText() const { return *mText; }

private:
    ElementType mElementType;
    PWSPText* mText;
};
