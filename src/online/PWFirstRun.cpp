#include "online/PWFirstRun.h"

#include "online/prefs/PWOnlinePreference.h"
#include "platform/prefs/PWPreference.h"

bool PWFirstRun::IsFirstRun() {
    bool firstRun = PWPreference().Get(kKey, true);
    // Where the account has the flag, it follows the writer from one computer to the next.
    PWOnlinePreference().GetBool(kKey, firstRun);
    return firstRun;
}

void PWFirstRun::Clear() {
    PWPreference().Save(kKey, false);
    PWOnlinePreference().SetBool(kKey, false);
}
