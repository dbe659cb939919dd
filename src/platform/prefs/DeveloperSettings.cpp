#include "platform/prefs/DeveloperSettings.h"

#include "platform/prefs/PWPreference.h"

bool PWHasDeveloperSwitch(std::string_view token) {
    return PWPreference().Get("FuS", std::string()).find(token) != std::string::npos;
}

void PWExperimentalSettings::RemoveOverride(std::string_view key) {
    PWPreference().Remove("experimental." + std::string(key));
}
