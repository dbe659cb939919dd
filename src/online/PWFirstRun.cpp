#include "online/PWFirstRun.h"

#include "platform/prefs/PWPreference.h"

bool PWFirstRun::IsFirstRun() {
    return PWPreference().Get(kKey, true);
}

void PWFirstRun::Clear() {
    PWPreference().Save(kKey, false);
}
