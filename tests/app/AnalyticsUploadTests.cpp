#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "document/PWSPDocument.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"
#include "tests/platform/support/FakePlatform.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

/// The usage statistics of the running program, sent over the network stack it uses to a server of the test's own.
class AnalyticsUpload : public AppTest {
protected:
    AnalyticsUpload() {
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, true);
        preferences.Save(PWAnalytics::kHostKey, server.Host());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string(kKey));
        std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
        Analytics().Start();
    }
    ~AnalyticsUpload() override { PWPreference().Save(PWAnalytics::kOptInKey, false); }

    [[nodiscard]] static PWAnalytics& Analytics() { return *PWAnalytics::GetInstance(); }

    /// What the productivity manager posts when a writing session of this script ends.
    void PostPagesOfTheScript() {
        pw::Notifications().PostNotification(
            PWAnalyticsMessage(std::string(notifications::kWritingActivity), {},
                               static_cast<std::string>(Document().GetScriptText()->GetUUID()), "Pages", "1.000000"));
    }

    [[nodiscard]] static bool HoldsWritingActivity() {
        return std::ranges::any_of(Analytics().GetQueue(), [](const PWAnalyticsEvent& event) {
            return event.Get("Name") == "Writing Activity";
        });
    }

    PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer server;
};

} // namespace

TEST_F(AnalyticsUpload, AnAcceptedBatchLeavesTheStoreAndNamesNoScript) {
    Load({{"Scene Heading", "INT. ZYXWVUT MANOR - NIGHT"}, {"Action", "Zyxwvut waits."}});
    savePaths.push_back(folder.Path("Zyxwvut.pwx"));
    ASSERT_TRUE(Run(CommandId::Save));
    PostPagesOfTheScript();
    ASSERT_TRUE(HoldsWritingActivity());

    Analytics().PerformAction();
    ASSERT_EQ(server.requests.size(), 1U);
    const LoopbackHttpsServer::Request& request = server.requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/2/httpapi");
    EXPECT_THAT(request.body, testing::StartsWith(std::string(R"({"api_key": ")") + kKey + R"(","events":[)"));
    EXPECT_THAT(request.body, HasSubstr(R"("event_type":"Writing Activity")"));
    EXPECT_THAT(request.body, Not(HasSubstr("Zyxwvut")));
    EXPECT_THAT(request.body, Not(HasSubstr("zyxwvut")));
    EXPECT_FALSE(HoldsWritingActivity());
    for (const PWAnalyticsEvent& stored : PWAnalyticsDatabaseMgr().LoadAll())
        EXPECT_NE(stored.Get("Name"), "Writing Activity");
}

TEST_F(AnalyticsUpload, WhatTheServerRefusesOrCannotBeTrustedStaysForTheNextRun) {
    PostPagesOfTheScript();
    server.replies = {{"500 Internal Server Error", "oops"}, {"200 OK", R"({"error":"invalid api_key"})"}, {"200 OK", ""}};
    for (int run = 0; run < 3; ++run) {
        Analytics().PerformAction();
        EXPECT_TRUE(HoldsWritingActivity()) << "run " << run;
    }
    EXPECT_EQ(server.requests.size(), 3U);

    trust.Reset();
    Analytics().PerformAction();
    EXPECT_EQ(server.requests.size(), 3U) << "a server that the program cannot trust hears nothing";
    EXPECT_TRUE(HoldsWritingActivity());

    trust = TrustTestCertificate();
    Analytics().PerformAction();
    EXPECT_EQ(server.requests.size(), 4U);
    EXPECT_FALSE(HoldsWritingActivity());
}

TEST_F(AnalyticsUpload, AnAnswerThatTricklesInIsToldAsSlowAndKeepsTheBatch) {
    const ScopedFake<PWUserLiason, RecordingUserLiason> liaison;
    PostPagesOfTheScript();
    // A byte every tenth of a second never lets the upload's thirty seconds without one pass; the exchange's own
    // longest, shortened here, ends it long before the hundred bytes are through.
    server.replies = {{"200 OK", std::string(100, ' ')}};
    server.trickleMs = 100;
    const int before = pw::net::SetLongestExchange(1000);
    const PWScopedHandler restore([before] { pw::net::SetLongestExchange(before); });
    Analytics().PerformAction();
    EXPECT_TRUE(HoldsWritingActivity());
    EXPECT_THAT(liaison->statusTexts,
                testing::ElementsAre("The analytics server did not answer in time; the usage statistics are kept and "
                                     "will be sent later."));
}

TEST_F(AnalyticsUpload, EachBadAnswerIsToldOnceAndKeepsTheBatchForTheNextRun) {
    const ScopedFake<PWUserLiason, RecordingUserLiason> liaison;
    PostPagesOfTheScript();
    const struct {
        const char* kind;
        LoopbackHttpsServer::Reply reply;
        std::optional<std::size_t> cutAfter;
        bool stall;
        bool trusted;
        const char* told;
    } cases[] = {
        {"huge", {"200 OK", std::string(2 << 20, '{')}, {}, false, true,
         "The analytics server's answer was too large to read"},
        {"cut off", {"200 OK", R"({"code":200,"events_ingested":1})"}, 9, false, true,
         "The analytics server's answer broke off"},
        {"of the wrong type", {"200 OK", "<html><body>Welcome</body></html>"}, {}, false, true,
         "The analytics server's answer was not one it gives"},
        // The upload's own time limit, thirty seconds without a byte, ends the wait.
        {"slow", {}, {}, true, true, "The analytics server did not answer in time"},
        {"of another authority", {}, {}, false, false,
         "The analytics server's certificate is not trusted, so nothing was sent"},
    };
    for (const auto& c : cases) {
        liaison->statusTexts.clear();
        server.replies = {c.reply};
        server.cutAfter = c.cutAfter;
        server.stall = c.stall;
        if (!c.trusted)
            trust.Reset();
        Analytics().PerformAction();
        EXPECT_TRUE(HoldsWritingActivity()) << c.kind;
        EXPECT_THAT(liaison->statusTexts,
                    testing::ElementsAre(std::string(c.told) + "; the usage statistics are kept and will be sent later."))
            << c.kind;
        if (!c.trusted)
            trust = TrustTestCertificate();
    }
    EXPECT_EQ(server.requests.size(), std::size(cases) - 1) << "a server that the program cannot trust hears nothing";

    server.replies = {{"200 OK", R"({"code":200,"events_ingested":1})"}};
    server.cutAfter.reset();
    server.stall = false;
    liaison->statusTexts.clear();
    Analytics().PerformAction();
    EXPECT_FALSE(HoldsWritingActivity());
    EXPECT_THAT(liaison->statusTexts, IsEmpty());
    // What the bad answers kept goes once, in the batch that the server took.
    const std::string& taken = server.requests.back().body;
    constexpr std::string_view kEvent = R"("event_type":"Writing Activity")";
    EXPECT_NE(taken.find(kEvent), std::string::npos);
    EXPECT_EQ(taken.find(kEvent), taken.rfind(kEvent));
}
