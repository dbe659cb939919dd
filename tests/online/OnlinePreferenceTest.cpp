#include "online/PWFirstRun.h"
#include "online/prefs/PWOnlinePreference.h"
#include "platform/prefs/PWPreference.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

namespace {

/// An account whose properties the test sets, counting the fetches and keeping the pushes.
class FakeStore final : public PWAccountPreferenceStore {
public:
    Properties account;
    std::uint8_t status = kFetched;
    int fetches = 0;
    std::vector<Properties> pushes;

    std::uint8_t FetchUserProperties(Properties& properties) override {
        ++fetches;
        properties = account;
        return status;
    }
    bool StoreUserProperties(const Properties& properties) override {
        pushes.push_back(properties);
        for (const auto& [key, value] : properties)
            account[key] = value;
        return true;
    }
};

class OnlinePreferences : public testing::Test {
protected:
    static constexpr int kMinute = 60000;

    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    ScopedFake<PWAccountPreferenceStore, FakeStore> store;
    PWScopedInstance<PWOnlinePreferenceLoadCache> loads{std::make_unique<PWOnlinePreferenceLoadCache>()};
    PWScopedInstance<PWOnlinePreferenceSaveCache> saves{std::make_unique<PWOnlinePreferenceSaveCache>()};
};

} // namespace

TEST_F(OnlinePreferences, APresentKeyCostsOneFetchAMinuteAndAMissingOneAFetchEachTime) {
    store->account = {{"First Run", "NO"}};
    bool firstRun = true;
    for (int read = 0; read < 3; ++read) {
        EXPECT_TRUE(PWOnlinePreference().GetBool("First Run", firstRun));
        EXPECT_FALSE(firstRun);
        scheduler.Advance(kMinute / 4);
    }
    EXPECT_EQ(store->fetches, 1);
    scheduler.Advance(kMinute);
    EXPECT_TRUE(PWOnlinePreference().GetBool("First Run", firstRun));
    EXPECT_EQ(store->fetches, 2) << "the cache expired";

    std::string absent = "kept";
    EXPECT_FALSE(PWOnlinePreference().GetString("nothing", absent));
    EXPECT_FALSE(PWOnlinePreference().GetString("nothing", absent));
    EXPECT_EQ(absent, "kept");
    EXPECT_EQ(store->fetches, 4);
}

TEST_F(OnlinePreferences, ValuesReadAsTheirKindsAndAFailedFetchChangesNothing) {
    store->account = {{"a", "YES"}, {"b", "yes"}, {"c", ""}, {"onboard.format", "3"}};
    bool a = false;
    bool b = true;
    bool c = true;
    EXPECT_TRUE(PWOnlinePreference().GetBool("a", a));
    EXPECT_TRUE(PWOnlinePreference().GetBool("b", b));
    EXPECT_FALSE(PWOnlinePreference().GetBool("c", c));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c) << "an empty value counts as none";
    int format = 7;
    PWOnlinePreference().GetInt("onboard.format", format);
    EXPECT_EQ(format, 7) << "integers are never read back";

    const ScopedFake<PWAccountPreferenceStore, FakeStore> failing;
    failing->account = {{"d", "YES"}};
    failing->status = 3;
    bool d = false;
    EXPECT_FALSE(PWOnlinePreference().GetBool("d", d));
    EXPECT_FALSE(d);
    std::string text;
    PWOnlinePreference().GetStringAndSaveLocally("a", text);
    EXPECT_EQ(PWPreference().Get("a", std::string()), "YES");
}

TEST_F(OnlinePreferences, ARunOfWritesIsOnePushAMinuteAfterTheLast) {
    PWOnlinePreference().SetInt("onboard.experience.pw", 1);
    scheduler.Advance(kMinute / 2);
    PWOnlinePreference().SetInt("onboard.format", 2);
    PWOnlinePreference().SetBool("First Run", true);
    scheduler.Advance(kMinute / 2);
    PWOnlinePreference().SetInt("onboard.format", 3);
    PWOnlinePreference().SetBool("First Run", false);
    scheduler.Advance(kMinute - 1);
    EXPECT_THAT(store->pushes, IsEmpty());
    scheduler.Advance(1);
    ASSERT_EQ(store->pushes.size(), 1U);
    EXPECT_THAT(store->pushes[0], UnorderedElementsAre(Pair("onboard.experience.pw", "1"), Pair("onboard.format", "3"),
                                                       Pair("First Run", "NO")));
    scheduler.Advance(3 * kMinute);
    EXPECT_EQ(store->pushes.size(), 1U);

    EXPECT_EQ(PWPreference().Get("onboard.format", 0), 3) << "integers are kept locally too";
    EXPECT_TRUE(PWPreference().Get("First Run", true)) << "bools only online";
}

TEST_F(OnlinePreferences, AWriteIsSeenOnlyAfterItsPushAndTheCachesExpiry) {
    store->account = {{"First Run", "YES"}};
    bool firstRun = false;
    ASSERT_TRUE(PWOnlinePreference().GetBool("First Run", firstRun));
    PWOnlinePreference().SetBool("First Run", false);
    EXPECT_TRUE(PWOnlinePreference().GetBool("First Run", firstRun));
    EXPECT_TRUE(firstRun);
    scheduler.Advance(kMinute);
    EXPECT_TRUE(PWOnlinePreference().GetBool("First Run", firstRun));
    EXPECT_FALSE(firstRun);
}

TEST_F(OnlinePreferences, TheFirstRunIsClearedLocallyAndTheAccountsValueWins) {
    EXPECT_TRUE(PWFirstRun::IsFirstRun());
    PWFirstRun::Clear();
    EXPECT_FALSE(PWFirstRun::IsFirstRun()) << "without the account's answer, the local one";
    scheduler.Advance(kMinute);
    EXPECT_THAT(store->pushes, ElementsAre(UnorderedElementsAre(Pair("First Run", "NO"))));

    store->account = {{"First Run", "YES"}};
    scheduler.Advance(kMinute);
    EXPECT_TRUE(PWFirstRun::IsFirstRun());
}

TEST(AccountPreferenceStore, TheInstalledStoreFetchesNothingAndKeepsNothing) {
    const std::unique_ptr<PWAccountPreferenceStore> store = PWAccountPreferenceStore::CreateDefaultInstance();
    PWAccountPreferenceStore::Properties properties;
    EXPECT_NE(store->FetchUserProperties(properties), PWAccountPreferenceStore::kFetched);
    EXPECT_TRUE(properties.empty());
    store->StoreUserProperties({{"First Run", "NO"}});
    EXPECT_NE(store->FetchUserProperties(properties), PWAccountPreferenceStore::kFetched);
}
