#pragma once

class PWTextEvent;

/// Is told what has changed in a text, in the flags of `TextUpdate`. A document listens to its texts.
class PWTextListener {
public:
    virtual ~PWTextListener() = default;

    virtual void OnTextEvent(const PWTextEvent& event) = 0;
};
