#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "productivity/analytics/PWAnalytics.h"
#include "productivity/analytics/PWAnalyticsDatabaseMgr.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;

namespace {

constexpr int kPatience = 20000; // milliseconds
constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

/// Answers every batch as the file "mode" of its folder says, and counts the batches it read whole.
constexpr const char* kServer = R"PY(
import http.server, os, ssl, sys, time
root, cert, key = sys.argv[1:4]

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

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

/// An analytics server on 127.0.0.1 with a certificate made for it, which the client trusts from the start.
class AnalyticsServer : public testing::Test {
protected:
    AnalyticsServer() {
        std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
        const std::string script = mFolder.Write("server.py", kServer);
        Answer("ok");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", Path("key.pem"), "-out", Path("cert.pem")});
        openssl.waitForFinished(kPatience);
        mServer.start("python3", {QString::fromStdString(script), Path(""), Path("cert.pem"), Path("key.pem")});
        for (int tries = 0; tries < 100 && !mServer.canReadLine(); ++tries)
            mServer.waitForReadyRead(kPatience / 100);
        const int port = mServer.readLine().trimmed().toInt();
        EXPECT_GT(port, 0) << mServer.readAllStandardError().toStdString();

        QSslConfiguration trusting = mUsual;
        trusting.setCaCertificates(QSslCertificate::fromPath(Path("cert.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);

        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, true);
        preferences.Save(PWAnalytics::kHostKey, "127.0.0.1:" + std::to_string(port));
        preferences.Save(PWAnalytics::kApiKeyKey, std::string(kKey));
    }
    ~AnalyticsServer() override {
        QSslConfiguration::setDefaultConfiguration(mUsual);
        mServer.kill();
        mServer.waitForFinished(kPatience);
    }

    QString Path(const char* name) const { return QString::fromStdString(mFolder.Path(name)); }
    void Answer(const char* mode) const { mFolder.Write("mode", mode); }
    void Distrust() const { QSslConfiguration::setDefaultConfiguration(mUsual); }
    [[nodiscard]] std::size_t BatchesRead() const {
        const std::string log = mFolder.Read("log.txt");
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
    TemporaryFolder mFolder;
    QProcess mServer;
    const QSslConfiguration mUsual = QSslConfiguration::defaultConfiguration();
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
                Distrust();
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
    QSslConfiguration trusting = mUsual;
    trusting.setCaCertificates(QSslCertificate::fromPath(Path("cert.pem")));
    QSslConfiguration::setDefaultConfiguration(trusting);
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

} // namespace
