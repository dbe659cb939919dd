#pragma once

#include "script/elements/PWTextElement.h"

/// A transition, which is one part.
class PWTransition : public PWTextElement {
public:
    using PWTextElement::PWTextElement;

    [[nodiscard]] TextPart PartAt(int /*offset*/) const override { return TextPart::Transition; }
};
