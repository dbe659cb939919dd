#pragma once

#include "core/input/PWKeyEvent.h"
#include "text/input/PWKeyHandler.h"

#include <string>

class PWStyledText;
class PWTextInterface;

/// Gives a key straight to a text's engine, past undo, change tracking and the typing aids: meant for the arrows.
class PWEngineKeyHandler : public PWKeyHandler {
public:
    PWEngineKeyHandler(PWTextInterface* text, const PWKeyEvent& event);

    bool HandleKey() override;

private:
    PWStyledText* mText;
    PWKeyEvent mEvent;
};

/// The characters by which the engine knows a key; none for a key that it has no use for.
[[nodiscard]] std::u16string PWKeyToEngineCharacters(const PWKey& key);
