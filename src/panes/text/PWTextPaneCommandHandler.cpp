#include "panes/text/PWTextPaneCommandHandler.h"

#include "panes/text/PWTextDisplay.h"

bool PWTextPaneCommandHandler::HandleCommand(CommandId id) {
    if (!PWEngineCmdHandlerWithImages::HandleCommand(id))
        return false;
    if (mDisplay.GetSelection().IsEmpty())
        mDisplay.RefreshTypingFormat();
    return true;
}
