#include "core/PWAbstractSingleton.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrefsDataStore.h"
#include "platform/prefs/PWSet.h"
#include "platform/qt/PXPlatformServices.h"
#include "tests/main/ScratchHome.h"

#include <gtest/gtest.h>

namespace {

struct SavesAtShutdown : PWAbstractSingleton<SavesAtShutdown> {
    ~SavesAtShutdown() {
        PWPreference().Save("saved.last", 1);
        PWPrefsDataStore::GetInstance()->Save(PWSet(), "LasT");
    }
};

/// Shutting down is for good, so each run has a process of its own. It exits with the number of values saved.
[[noreturn]] void RunProgram(PXPlatformServices::Mode mode) {
    std::optional<PXSettings::Group> saved;
    {
        const ScratchHome home;
        {
            const PXPlatformServices services(mode);
            SavesAtShutdown::SetInstance(std::make_unique<SavesAtShutdown>());
            PWPreference().Save("saved.first", 1);
        }
        saved = PXSettingsFile().GetGroup(PXSettings::kApplicationKey);
    }
    _exit(saved ? static_cast<int>(saved->size()) : 0);
}

TEST(PlatformServicesDeathTest, SettingsAreSavedToTheEndUnlessHeadless) {
    // The two values, the record and the spelling options, which the spell checker keeps as it goes.
    EXPECT_EXIT(RunProgram(PXPlatformServices::Mode::Interactive), testing::ExitedWithCode(4), "");
    EXPECT_EXIT(RunProgram(PXPlatformServices::Mode::Headless), testing::ExitedWithCode(0), "");
}

} // namespace
