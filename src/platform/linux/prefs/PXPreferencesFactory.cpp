#include "platform/linux/prefs/PXPreferencesFactory.h"

#include "platform/linux/prefs/PXPreference.h"
#include "platform/linux/prefs/PXSettingsFile.h"

#include <array>
#include <pwd.h>
#include <unistd.h>

std::unique_ptr<PWPreferencesFactory> PWPreferencesFactory::CreateDefaultInstance() {
    return std::make_unique<PXPreferencesFactory>();
}

std::unique_ptr<PWPreferenceImp> PXPreferencesFactory::CreatePreference() const {
    return std::make_unique<PXPreference>(PXSettingsFile::Get());
}

std::string PXPreferencesFactory::GetApplicationKey() const {
    return std::string(PXSettings::kApplicationKey);
}

std::string PXPreferencesFactory::GetUserName() const {
    constexpr size_t kAccountTextSize = 16384;
    std::array<char, kAccountTextSize> texts{};
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, texts.data(), texts.size(), &found) != 0 || !found || !account.pw_gecos)
        return {};
    // The full name comes first, before the office and the telephone numbers.
    const std::string details = account.pw_gecos;
    return details.substr(0, details.find(','));
}
