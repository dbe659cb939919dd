#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/PythonHttpsServer.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

/// Answers every batch as the file "mode" of its folder says, and counts the batches it read whole.
constexpr const char* kHandler = R"PY(
import time

def mode():
    with open(os.path.join(root, "mode")) as f:
        return f.read().strip()

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def head(self, length, kind="application/json"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(length))
        self.end_headers()
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with open(os.path.join(root, "log.txt"), "a") as log:
            log.write("batch\n")
        now = mode()
        if now == "ok":
            body = b'{"code":200,"events_ingested":1}'
            self.head(len(body))
            self.wfile.write(body)
        elif now == "portal":
            body = b"<html><body>Sign in to this network</body></html>"
            self.head(len(body), "text/html")
            self.wfile.write(body)
        elif now == "huge":
            self.head(1 << 30)
            self.wfile.write(b" " * 131072)
        elif now == "cutoff":
            self.head(4096)
            self.wfile.write(b'{"code":2')
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
        elif now == "slow":
            time.sleep(45)
        elif now.startswith("redirect "):
            self.send_response(307)
            self.send_header("Location", now.split(" ", 1)[1])
            self.send_header("Content-Length", "0")
            self.end_headers()
)PY";

/// An analytics server on 127.0.0.1, whose certificate the client trusts from the start.
class AnalyticsServer : public testing::Test {
protected:
    AnalyticsServer() {
        std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
        Answer("ok");
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, true);
        preferences.Save(PWAnalytics::kHostKey, mServer.GetHost());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string(kKey));
    }

    void Answer(const std::string& mode) const { mServer.Folder().Write("mode", mode); }
    [[nodiscard]] std::size_t BatchesRead() const {
        const std::string log = mServer.Folder().Read("log.txt");
        return static_cast<std::size_t>(std::ranges::count(log, '\n'));
    }

    static void PostPages(const std::string& document, const std::string& pages) {
        pw::Notifications().PostNotification(
            PWAnalyticsMessage(std::string(notifications::kWritingActivity), {}, document, "Pages", pages));
    }
    [[nodiscard]] static std::vector<std::string> WritingEvents(const PWAnalytics& analytics) {
        std::vector<std::string> documents;
        for (const PWAnalyticsEvent& event : analytics.GetQueue()) {
            if (event.Get("Name") == "Writing Activity")
                documents.push_back(event.Get("Properties"));
        }
        return documents;
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    PWScopedInstance<PWIORequestFactory> mRequests{std::make_unique<PXHttpRequestFactory>()};
    PythonHttpsServer mServer{kHandler};
    PWScopedHandler mTrust = PythonHttpsServer::Trust();
};

TEST_F(AnalyticsServer, EachBadReplyIsToldOnceAnAttemptAndTheBatchStaysWholeUntilOneIsAccepted) {
    const struct {
        const char* mode;
        const char* message;
    } cases[] = {
        {"portal", "The analytics server's answer was not one it gives"},
        {"huge", "The analytics server's answer was too large to read"},
        {"cutoff", "The analytics server's answer broke off"},
        {"untrusted", "The analytics server's certificate is not trusted, so nothing was sent"},
    };
    {
        PWAnalytics analytics;
        analytics.Start();
        PostPages("doc", "2");
        PostPages("doc", "3");
        const std::vector<std::string> written = WritingEvents(analytics);
        ASSERT_EQ(written.size(), 2U);
        for (const auto& [mode, message] : cases) {
            platform.liaison->statusTexts.clear();
            const std::size_t before = BatchesRead();
            if (std::string_view(mode) == "untrusted")
                mTrust.Reset();
            else
                Answer(mode);
            analytics.PerformAction();
            EXPECT_THAT(platform.liaison->statusTexts,
                        ElementsAre(std::string(message) + "; the usage statistics are kept and will be sent later."))
                << mode;
            EXPECT_EQ(WritingEvents(analytics), written) << mode;
            EXPECT_EQ(BatchesRead() - before, std::string_view(mode) == "untrusted" ? 0U : 1U) << mode;
        }
        EXPECT_TRUE(platform.dialogs->messages.empty());
    }
    // The store kept the batch through every failure, so the next run sends it and then lets it go.
    mTrust = PythonHttpsServer::Trust();
    Answer("ok");
    platform.liaison->statusTexts.clear();
    PWAnalytics restarted;
    restarted.Start();
    EXPECT_EQ(WritingEvents(restarted).size(), 2U);
    restarted.PerformAction();
    EXPECT_TRUE(WritingEvents(restarted).empty());
    EXPECT_TRUE(platform.liaison->statusTexts.empty());
}

TEST_F(AnalyticsServer, AServerThatStopsAnsweringIsGivenUpAndTheBatchKept) {
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "2");
    Answer("slow");
    // Bounded by the upload's own time limit.
    analytics.PerformAction();
    EXPECT_THAT(platform.liaison->statusTexts,
                ElementsAre("The analytics server did not answer in time; the usage statistics are kept and will be "
                            "sent later."));
    EXPECT_EQ(WritingEvents(analytics).size(), 1U);
}

TEST_F(AnalyticsServer, ABatchRedirectedToAnotherServerIsNotSentThere) {
    LoopbackHttpsServer elsewhere;
    PWAnalytics analytics;
    analytics.Start();
    PostPages("doc", "2");
    Answer("redirect " + elsewhere.Url("/collect"));
    analytics.PerformAction();
    // The batch, and the key with it, stayed with the server in the settings.
    EXPECT_TRUE(elsewhere.requests.empty());
    EXPECT_EQ(BatchesRead(), 1U);
    EXPECT_EQ(WritingEvents(analytics).size(), 1U);
    EXPECT_THAT(platform.liaison->statusTexts,
                ElementsAre("The analytics server refused the usage statistics; the usage statistics are kept and will "
                            "be sent later."));
}

} // namespace
