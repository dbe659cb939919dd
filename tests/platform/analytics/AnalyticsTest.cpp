#include "core/json/PWJSONDocument.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/net/PWIORequestImp.h"
#include "platform/prefs/PWPreference.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

/// Answers each request from a queue the test fills, and keeps what was asked.
struct Server {
    struct Request {
        std::string url;
        std::string body;
    };
    std::vector<Request> requests;
    std::deque<PWIORequestResult> answers;
};

class ServerFactory final : public PWIORequestFactory {
public:
    explicit ServerFactory(Server& server) : mServer(server) {}

    std::unique_ptr<PWIORequestImp> Create(Kind) override { return std::make_unique<Imp>(mServer); }

private:
    class Imp final : public PWIORequestImp {
    public:
        explicit Imp(Server& server) : mServer(server) {}
        PWIORequestResult Get(const PWIORequestParameters&) override { return {}; }
        PWIORequestResult Put(const PWIORequestParameters&) override { return {}; }
        PWIORequestResult Post(const PWIORequestParameters& parameters) override {
            mServer.requests.push_back({std::get<std::string>(parameters.at(pw::net::kUrl)),
                                        std::get<std::string>(parameters.at(pw::net::kData))});
            if (mServer.answers.empty())
                return PWIORequestResult::MakeResult(200, R"({"code":200})");
            auto answer = mServer.answers.front();
            mServer.answers.pop_front();
            return answer;
        }

    private:
        Server& mServer;
    };

    Server& mServer;
};

class Analytics : public testing::Test {
protected:
    Analytics() {
        std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
        Configure(true, "127.0.0.1:9443", kKey);
    }

    static void Configure(bool optIn, const std::string& host, const std::string& key) {
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, optIn);
        preferences.Save(PWAnalytics::kHostKey, host);
        preferences.Save(PWAnalytics::kApiKeyKey, key);
    }

    static void PostPages(const std::string& document, const std::string& pages) {
        pw::Notifications().PostNotification(
            PWAnalyticsMessage(std::string(notifications::kWritingActivity), {}, document, "Pages", pages));
    }

    [[nodiscard]] int Sent() const {
        int count = 0;
        for (const auto& request : server.requests) {
            PWJSONDocument body(request.body);
            body.ForEachAtPath("events.*", [&](const PWJSONField&) { return ++count, true; });
        }
        return count;
    }

    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    Server server;
    PWScopedInstance<PWIORequestFactory> factory{std::make_unique<ServerFactory>(server)};
};

TEST_F(Analytics, EventsAreSentAsTheServerExpectsAndDroppedOnceAccepted) {
    PWAnalytics analytics;
    analytics.Start();
    PostPages("2f6c-doc", "1.500000");
    ASSERT_EQ(analytics.GetQueue().size(), 1U);
    analytics.PerformAction();
    ASSERT_EQ(server.requests.size(), 1U);
    EXPECT_EQ(server.requests[0].url, "https://127.0.0.1:9443/2/httpapi");
    const std::string& body = server.requests[0].body;
    EXPECT_THAT(body, testing::StartsWith(std::string(R"({"api_key": ")") + kKey + R"(","events":[{"user_id":")"));
    EXPECT_THAT(body, HasSubstr(R"("event_type":"Writing Activity","version_name":"13.3.1 Build 110.2","time":)"));
    EXPECT_THAT(body, HasSubstr(R"("event_properties":{"DocumentId":"2f6c-doc","Pages":"1.500000"})"));
    // The daily report waits a day; the sent event is gone, from memory and from the file.
    EXPECT_EQ(analytics.GetQueue().size(), 2U);
    EXPECT_EQ(analytics.GetQueue().front().Get("Name"), "OnboardingExperience");
    EXPECT_EQ(PWAnalyticsDatabaseMgr().LoadAll().size(), 2U);
}

TEST_F(Analytics, TwoHundredAndFiftyEventsGoAsThreeBatches) {
    PWAnalytics analytics;
    analytics.Start();
    for (int page = 0; page < 250; ++page)
        PostPages("doc", std::to_string(page));
    EXPECT_EQ(analytics.GetQueue().size(), 250U) << "events of one millisecond keep keys of their own";
    EXPECT_EQ(PWAnalyticsDatabaseMgr().LoadAll().size(), 250U);
    for (int run = 0; run < 3; ++run)
        analytics.PerformAction();
    ASSERT_EQ(server.requests.size(), 3U);
    std::vector<int> sizes;
    for (const auto& request : server.requests) {
        int count = 0;
        PWJSONDocument(request.body).ForEachAtPath("events.*", [&](const PWJSONField&) { return ++count, true; });
        sizes.push_back(count);
    }
    // The third run also carries the identify event of the first run's daily report.
    EXPECT_THAT(sizes, testing::ElementsAre(100, 100, 51));
}

TEST_F(Analytics, AFailedOrRefusedUploadKeepsEverything) {
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "2");
    const ScopedFake<PWUserLiason, RecordingUserLiason> liaison;
    const struct {
        PWIORequestResult answer;
        const char* told;
    } refusals[] = {
        {PWIORequestResult::MakeResult(500, "Internal Server Error"),
         "The analytics server refused the usage statistics"},
        {PWIORequestResult::MakeResult(200, R"({"error":"invalid api_key"})"),
         "The analytics server refused the usage statistics"},
        {PWIORequestResult::MakeResult(200, ""), "The analytics server sent an empty answer"},
        {PWIORequestResult::MakeResult(200, "42"), "The analytics server's answer was not one it gives"},
        {PWIORequestResult::MakeResult(pw::net::kCannotConnect), "The analytics server could not be reached"},
        {PWIORequestResult::MakeResult(pw::net::kSecureFailure),
         "The analytics server's certificate is not trusted, so nothing was sent"},
    };
    for (const auto& [refusal, told] : refusals) {
        liaison->statusTexts.clear();
        server.answers.push_back(refusal);
        analytics.PerformAction();
        EXPECT_TRUE(std::ranges::any_of(analytics.GetQueue(), [](const PWAnalyticsEvent& event) {
            return event.Get("Name") == "Writing Activity";
        })) << refusal.text;
        EXPECT_THAT(liaison->statusTexts,
                    testing::ElementsAre(std::string(told) + "; the usage statistics are kept and will be sent later."))
            << refusal.text;
    }
    EXPECT_EQ(server.requests.size(), std::size(refusals));
    liaison->statusTexts.clear();
    analytics.PerformAction();
    EXPECT_FALSE(std::ranges::any_of(
        analytics.GetQueue(), [](const PWAnalyticsEvent& event) { return event.Get("Name") == "Writing Activity"; }));
    EXPECT_THAT(liaison->statusTexts, testing::IsEmpty());
}

TEST_F(Analytics, NothingIsRecordedOrSentWithoutOptInHostAndAWellFormedKey) {
    const std::tuple<bool, std::string, std::string> settings[] = {
        {false, "127.0.0.1:9443", kKey},
        {true, "", kKey},
        {true, "127.0.0.1:9443", "0123456789ABCDEF0123456789ABCDEF"},
        {true, "127.0.0.1:9443", std::string(kKey) + R"(","events":[]})"},
        {true, "evil.example/path?x=", kKey},
    };
    for (const auto& [optIn, host, key] : settings) {
        Configure(optIn, host, key);
        EXPECT_TRUE(PWAnalytics::GetEndpoint().empty()) << host << " " << key;
    }
    Configure(false, "127.0.0.1:9443", kKey);
    {
        PWAnalytics analytics;
        analytics.Start();
        PostPages("doc", "3");
        analytics.PerformAction();
        EXPECT_TRUE(analytics.GetQueue().empty()) << "nothing is recorded without the writer's consent";
    }
    // Opted in but with no server: events wait, and ten minutes pass without a request.
    Configure(true, "", kKey);
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "3");
    scheduler.Advance(PWClock::kTicksPerSecond * 601);
    EXPECT_EQ(analytics.GetQueue().size(), 1U);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(Analytics, OnceConfiguredTheTimerSendsEveryTenMinutes) {
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "3");
    scheduler.Advance(PWClock::kTicksPerSecond * 599);
    EXPECT_TRUE(server.requests.empty());
    scheduler.Advance(PWClock::kTicksPerSecond * 2);
    EXPECT_EQ(server.requests.size(), 1U);
}

TEST_F(Analytics, ARestartSendsWhatWasLeftOnce) {
    {
        PWAnalytics first;
        first.Start();
        PostPages("doc", "1");
        PostPages("doc", "2");
    }
    PWAnalytics second;
    second.Start();
    EXPECT_EQ(second.GetQueue().size(), 2U);
    second.PerformAction();
    second.PerformAction();
    EXPECT_EQ(Sent(), 3) << "the two events, then the daily report's identify event";
}

TEST_F(Analytics, OnboardingAnswersGatherInOneIdentifyEvent) {
    PWAnalytics analytics;
    analytics.Start();
    pw::Notifications().PostNotification(PWOnboardingMessage("onboard.format", "3"));
    pw::Notifications().PostNotification(PWOnboardingMessage("onboard.experience.pw", "1"));
    pw::Notifications().PostNotification(PWOnboardingMessage("onboard.format", "2"));
    ASSERT_EQ(analytics.GetQueue().size(), 2U);
    EXPECT_EQ(analytics.GetQueue().back().Get("Traits"), R"({"onboard.format":"2","onboard.experience.pw":"1"})");
    const auto stored = PWAnalyticsDatabaseMgr().LoadAll();
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored.back().Get("Traits"), analytics.GetQueue().back().Get("Traits"));
}

TEST_F(Analytics, AnOlderStoreIsReadThenBroughtUpToDate) {
    {
        PWAnalyticsDatabaseMgr old;
        ASSERT_TRUE(old.Open());
        ASSERT_TRUE(
            old.Execute("CREATE TABLE events (Now TEXT PRIMARY KEY NOT NULL, Category TEXT NOT NULL, "
                        "Name TEXT NOT NULL, User TEXT NOT NULL, Hardware TEXT NOT NULL, Value TEXT NOT NULL)"));
        ASSERT_TRUE(old.Execute("INSERT INTO events VALUES ('1700000000000', '', 'Writing Activity', 'u', 'h', 'x')"));
        EXPECT_EQ(old.DetectVersion(), 1);
        old.Close();
    }
    PWAnalyticsDatabaseMgr upgraded;
    ASSERT_TRUE(upgraded.Initialize());
    EXPECT_EQ(upgraded.ReadSchemaVersion(), 4);
    EXPECT_FALSE(upgraded.ColumnExists("events", "Value"));
    for (const char* column : {"Properties", "Traits", "SessionId", "PWVersion"})
        EXPECT_TRUE(upgraded.ColumnExists("events", column)) << column;
    const auto events = upgraded.LoadAll();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].Get("User"), "u");
    EXPECT_FALSE(events[0].Has("Value"));

    PWAnalyticsEvent withoutUser{{{"Now", "1700000000001"}, {"Name", "x"}, {"Hardware", "h"}}};
    upgraded.Insert(withoutUser);
    EXPECT_EQ(upgraded.LoadAll().size(), 1U) << "an event without a user is not stored";
}

TEST_F(Analytics, EventsOfAnOlderStoreGoOutWithTheSessionTheyLack) {
    {
        PWAnalyticsDatabaseMgr old;
        ASSERT_TRUE(old.Open());
        ASSERT_TRUE(
            old.Execute("CREATE TABLE events (Now TEXT PRIMARY KEY NOT NULL, Category TEXT NOT NULL, "
                        "Name TEXT NOT NULL, User TEXT NOT NULL, Hardware TEXT NOT NULL, Properties TEXT NOT NULL, "
                        "Traits TEXT NOT NULL)"));
        ASSERT_TRUE(old.Execute("INSERT INTO events VALUES ('1700000000000', '', 'Writing Activity', 'u', 'h', "
                                "'{\"Pages\":\"2\"}', '')"));
        EXPECT_EQ(old.DetectVersion(), 2);
        old.Close();
    }
    PWAnalytics analytics;
    analytics.Start();
    ASSERT_EQ(analytics.GetQueue().size(), 1U);
    EXPECT_EQ(analytics.GetQueue().front().Get("SessionId"), PWAnalytics::GetSessionId());
    analytics.PerformAction();
    ASSERT_EQ(server.requests.size(), 1U);
    EXPECT_THAT(server.requests[0].body, HasSubstr(R"("session_id":")" + PWAnalytics::GetSessionId() + "\""));
    EXPECT_EQ(PWAnalyticsDatabaseMgr().ReadSchemaVersion(), 4);
}

TEST_F(Analytics, TheDailyReportTellsThePersonasAnswersByName) {
    PWPreference stored;
    stored.Save("onboard.experience.pw", std::int32_t{2});
    stored.Save("onboard.format", std::int32_t{5});
    stored.Save("onboard.experience.writing", std::int32_t{9});
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "1.000000");
    analytics.PerformAction();
    ASSERT_EQ(analytics.GetQueue().size(), 2U);
    EXPECT_EQ(analytics.GetQueue().back().Get("Name"), "$identify");
    EXPECT_EQ(analytics.GetQueue().back().Get("Traits"),
              R"({"onboard.experience.pw":"Experienced","onboard.format":"Graphic Novel",)"
              R"("onboard.experience.writing":"Unknown"})");
}

TEST_F(Analytics, AGarbageStoreIsLeftAsItWasAndEventsWaitInMemory) {
    const std::string path = PWAnalyticsDatabaseMgr().GetDatabasePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string garbage(4096, '\x5A');
    {
        std::ofstream file(path, std::ios::binary);
        file << garbage;
    }
    PWAnalytics analytics;
    analytics.Start();
    EXPECT_TRUE(analytics.GetQueue().empty());
    PostPages("doc", "1.000000");
    EXPECT_EQ(analytics.GetQueue().size(), 1U);
    analytics.PerformAction();
    EXPECT_EQ(Sent(), 1) << "the event is sent from memory";
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), garbage);
}

TEST_F(Analytics, AFullQueueDropsItsOldestWithTheirRows) {
    PWAnalytics analytics(20);
    analytics.Start();
    for (int page = 0; page < 25; ++page)
        PostPages("doc", std::to_string(page));
    EXPECT_EQ(analytics.GetQueue().size(), 20U);
    EXPECT_THAT(analytics.GetQueue().front().Get("Properties"), HasSubstr(R"("Pages":"5")"));
    EXPECT_EQ(PWAnalyticsDatabaseMgr().LoadAll().size(), 20U);
}

} // namespace
