#include "platform/PWApp.h"

#include "platform/files/PWFileSpec.h"
#include "platform/prefs/DeveloperSettings.h"
#include "platform/prefs/PWPreference.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

namespace {

struct RecordingApp : PWApp {
    std::string GetDefaultFontName() const override { return "Courier"; }
    std::string GetVersionString() const override { return {}; }
    std::string GetProductNameAndVersion() const override { return {}; }
    void OpenDocument(const PWFileSpec& spec) override { calls.push_back(spec.GetFileName()); }
    bool Idle() override {
        calls.emplace_back("idle");
        return PWApp::Idle();
    }
    std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() override {
        calls.emplace_back("start");
        return {static_cast<PWAutoSaveMgr*>(nullptr), [this](PWAutoSaveMgr*) { calls.emplace_back("stop"); }};
    }

    std::vector<std::string> calls;
};

} // namespace

TEST(PWApp, StartsIdlesOpensAndStopsOnceEach) {
    const ScopedPreferences preferences;
    const TemporaryFolder folder;
    DrivenScheduler scheduler;
    {
        RecordingApp app;
        EXPECT_EQ(PWApp::GetApp(), &app);
        app.Shutdown();
        app.Startup();
        app.Startup();
        scheduler.Advance(1000);
        EXPECT_FALSE(app.OpenDocumentIfExists(PWFileSpec(folder.Path("missing.pwx"))));
        EXPECT_TRUE(app.OpenDocumentIfExists(PWFileSpec(folder.Write("script.pwx", ""))));
        app.Shutdown();
        EXPECT_THAT(app.calls, testing::ElementsAre("start", "idle", "script.pwx", "stop"));
    }
    EXPECT_EQ(PWApp::GetApp(), nullptr);
}

TEST(DeveloperSettings, AreReadFromAndRemovedFromThePreferences) {
    const ScopedPreferences preferences;
    EXPECT_FALSE(PWHasDeveloperSwitch("trace"));
    PWPreference().Save("FuS", "fast trace");
    PWPreference().Save("experimental.ddEdit.mode", "on");
    PWExperimentalSettings::RemoveOverride("ddEdit.mode");
    EXPECT_TRUE(PWHasDeveloperSwitch("trace"));
    EXPECT_FALSE(PWPreference().HasKey("experimental.ddEdit.mode"));
}
