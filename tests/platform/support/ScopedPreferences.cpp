#include "tests/platform/support/ScopedPreferences.h"

#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrintSettings.h"

namespace {

void UseSettings(std::string path, PXSettingsFile::Access access) {
    PXSettingsFile::Get().Open(std::move(path), access);
    PWPreference::ClearCache();
    PWPrintSettings::GetPrintSettings().LoadPreferences();
}

} // namespace

ScopedPreferences::ScopedPreferences() {
    UseSettings({}, PXSettingsFile::Access::ReadOnly);
}

ScopedPreferences::~ScopedPreferences() {
    UseSettings(PXSettingsFile::GetDefaultPath(), PXSettingsFile::Access::ReadWrite);
}
