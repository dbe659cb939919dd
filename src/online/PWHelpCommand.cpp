#include "online/PWHelpCommand.h"

#include "online/PWInternetCommandHandler.h"
#include "platform/prefs/PWPreference.h"

bool PWHelpCommand::Execute() {
    PWInternetCommandHandler::HandleInternetCommand(PWInternetCommandIds::ID_HELP_FINDER);
    return true;
}

bool PWHelpCommand::IsF1Enabled() {
    return PWPreference().Get(kUseF1Key, true);
}

void PWHelpCommand::SetF1Enabled(bool enabled) {
    PWPreference().Save(kUseF1Key, enabled);
}
