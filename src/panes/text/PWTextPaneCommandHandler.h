#pragma once

#include "editing/format/PWEngineCmdHandler.h"

class PWTextDisplay;

/// The Format menu of a display's text. After each command the display's typing format is up to date.
class PWTextPaneCommandHandler : public PWEngineCmdHandlerWithImages {
public:
    PWTextPaneCommandHandler(PWTextDisplay& display, PWStyledText& text)
        : PWEngineCmdHandlerWithImages(text), mDisplay(display) {}

    bool HandleCommand(CommandId id) override;

    void ToggleBold() { HandleCommand(CommandId::Bold); }
    void ToggleItalic() { HandleCommand(CommandId::Italic); }
    void ToggleUnderline() { HandleCommand(CommandId::Underline); }
    void ToggleAllCaps() { HandleCommand(CommandId::AllCaps); }

private:
    PWTextDisplay& mDisplay;
};
