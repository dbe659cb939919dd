#include "platform/prefs/DeveloperSettings.h"

#include "core/PWImmortal.h"
#include "platform/prefs/PWPreference.h"

#include <mutex>
#include <set>
#include <string>

bool PWHasDeveloperSwitch(std::string_view token) {
    return PWPreference().Get("FuS", std::string()).find(token) != std::string::npos;
}

void PWExperimentalSettings::RemoveOverride(std::string_view key) {
    PWPreference().Remove("experimental." + std::string(key));
}

std::string PWExperimentalSettings::GetDefaultString(std::string_view key, std::string_view builtIn) {
    struct Asked {
        std::mutex guard;
        std::set<std::string, std::less<>> keys;
    };
    Asked& asked = pw::Immortal<Asked>();
    const std::lock_guard lock(asked.guard);
    if (!asked.keys.contains(key)) {
        RemoveOverride(key);
        asked.keys.emplace(key);
    }
    return std::string(builtIn);
}
