#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/prefs/PWPrefsDataStore.h"
#include "platform/prefs/PWSet.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::string Describe(const PWSet& set) {
    std::string text;
    for (const PWSetMember& member : set)
        text += (member.IsEnabled() ? '+' : '-') + member.GetName();
    return text;
}

void StoreBytes(const std::string& name, const std::string& bytes) {
    PXSettingsFile::Get().Modify([&](PXSettings& settings) {
        settings.CreateGroup(PXSettings::kApplicationKey)[name] = PXSettings::Binary{bytes};
    });
}

TEST(NamedFlagSet, NamesAreUniqueInAnyCaseAndKeepTheirFlags) {
    PWSet set;
    set.Disable("Sc\u00E8ne");
    set.Add("SC\u00C8NE");
    EXPECT_TRUE(set.Contains("sc\u00E8ne"));
    EXPECT_FALSE(set.IsEnabled("sc\u00E8ne") || set.IsEnabled("Action") || set.Contains("Action"));
    EXPECT_TRUE(set.IsEnabledOrAdd("Action"));
    EXPECT_EQ(Describe(set), "-SC\u00C8NE+ACTION");
}

TEST(StreamedPreferences, AnObjectIsReplacedWholeAndComesBack) {
    const ScopedPreferences empty;
    PWPrefsDataStore& store = *PWPrefsDataStore::GetInstance();
    PWSet saved;
    saved.Enable("b");
    saved.Disable("a");
    store.Save(saved, "TesT");

    PWSet loaded;
    loaded.Add("old");
    ASSERT_TRUE(store.Load(loaded, "TesT"));
    EXPECT_EQ(Describe(loaded), "+B-A");

    store.Save(PWSet(), "TesT");
    const PXSettings::Value emptySet = PXSettings::Binary{"\0\0\0\x08\0\0\0\x04\0\0\0\0"s};
    EXPECT_EQ(PXSettingsFile::Get().GetValue(PXSettings::kApplicationKey, "TesT"), emptySet);
}

TEST(StreamedPreferences, AbsentAndDamagedValuesKeepTheDefaults) {
    const ScopedPreferences empty;
    PWPrefsDataStore& store = *PWPrefsDataStore::GetInstance();
    StoreBytes("NonE", "\xFF\xFF\xFF\xFF");
    StoreBytes("CutT", "\0\0\x10\0ab"s);
    PWSet set;
    set.Add("default");

    EXPECT_FALSE(store.Load(set, "AbsT"));
    EXPECT_TRUE(store.Load(set, "NonE"));
    EXPECT_FALSE(store.Load(set, "CutT"));
    EXPECT_EQ(Describe(set), "+DEFAULT");
}

} // namespace
