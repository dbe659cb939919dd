#include "core/messaging/PWSubject.h"
#include "platform/net/PWIORequest.h"
#include "platform/qt/PXEventLoop.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QSslServer>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <chrono>
#include <gmock/gmock.h>

using enum PWIORequestStatus;
using Result = PWIORequestResult;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

constexpr int kPatience = 20000;

class NetworkTest : public testing::Test {
protected:
    PXEventLoop mLoop;
    PWScopedInstance<PWIORequestFactory> mFactory{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler mTrust = TrustTestCertificate();
};

/// Its server gives one canned response to whatever ends in a blank line or in "}".
class HttpRequest : public NetworkTest {
protected:
    void SetUp() override {
        mServer.setSslConfiguration(TestServerConfiguration());
        ASSERT_TRUE(mServer.listen(QHostAddress::LocalHost));
        QObject::connect(&mServer, &QSslServer::pendingConnectionAvailable, [this] {
            QTcpSocket* client = mServer.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, [this, client] { Serve(*client); });
        });
    }

    void Serve(QTcpSocket& client) {
        mReceived += client.readAll().toStdString();
        const bool isWhole = mReceived.ends_with(mReceived.starts_with("POST") ? "}" : "\r\n\r\n");
        if (isWhole && mTrickle) {
            Trickle(client);
        } else if (isWhole && !mResponse.empty()) {
            client.write(mResponse.c_str());
            client.disconnectFromHost();
        }
    }

    /// Announces a long body and sends it a byte at a time, never pausing as long as a time-out, for a bounded while.
    void Trickle(QTcpSocket& client) {
        client.write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        auto* drip = new QTimer(&client);
        QObject::connect(drip, &QTimer::timeout, &client, [&client, drip, sent = 0]() mutable {
            client.write("x");
            if (++sent == kTrickledBytes)
                drip->stop();
        });
        drip->start(kTrickleInterval);
    }

    static constexpr int kTrickleInterval = 200;
    static constexpr int kTrickledBytes = 75;

    void Answer(std::string_view status, std::string_view body = {}) {
        mResponse = fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
    }

    [[nodiscard]] std::string Url(std::string_view scheme = "https") const {
        return fmt::format("{}://127.0.0.1:{}/path?q=1", scheme, mServer.serverPort());
    }
    Result Get(std::string_view scheme = "https") { return PWIORequest().Get({{"url", Url(scheme)}}); }

    std::string mResponse;
    std::string mReceived;
    bool mTrickle = false;
    QSslServer mServer;
};

TEST_F(HttpRequest, ResponsesGiveTheirResults) {
    Answer("204 No Content");
    EXPECT_EQ(Get(), (Result{kSuccess, ""}));
    Answer("404 Not Found");
    EXPECT_EQ(Get(), (Result{kInvalidRequest, "Client error"}));
    Answer("503 Service Unavailable", R"({"error":"busy"})");
    EXPECT_EQ(Get(), (Result{kConnectionError, R"({"error":"busy"})"}));
    Answer("401 Unauthorized\r\nWWW-Authenticate: Bearer", "expired");
    EXPECT_EQ(Get(), (Result{kAuthorizationRequired, "expired"}));
}

TEST_F(HttpRequest, BrokenResponsesAreNoSuccess) {
    for (const char* response :
         {"garbage\r\n\r\n", "HTTP/1.1 abc OK\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut"}) {
        mResponse = response;
        EXPECT_NE(Get().code, kSuccess) << response;
    }
    // What came of an answer that broke off is not passed on as though the server had said it.
    const Result cut = Get();
    EXPECT_EQ(cut, (Result{kConnectionError, "Connection error"}));
    EXPECT_EQ(cut.status, pw::net::kConnectionLost);
}

TEST_F(HttpRequest, APostFromAnotherThreadCarriesItsHeadersAndBody) {
    Answer("200 OK", "thanks");
    const PWIORequestParameters parameters{
        {"url", Url()},
        {"headers", std::vector<std::string>{"Content-Type: application/json", "junk", "A: 1\r\nSmuggled: 2"}},
        {"data", "{}"}};
    Result result;
    pw::async::RunMainLoopWhile([&](auto&) { result = PWIORequest().Post(parameters); });

    EXPECT_EQ(result, (Result{kSuccess, "thanks"}));
    EXPECT_THAT(mReceived, testing::StartsWith("POST /path?q=1 HTTP/1.1\r\n"));
    EXPECT_THAT(mReceived, HasSubstr("Content-Type: application/json\r\n"));
    EXPECT_THAT(mReceived, Not(HasSubstr("Smuggled")));
}

TEST_F(HttpRequest, ABodyLongerThanAllowedFails) {
    Answer("200 OK", std::string(5000, 'x'));
    const auto limited = [this](const char* most) { return PWIORequest().Get({{"url", Url()}, {"maxBytes", most}}); };
    EXPECT_EQ(limited("5000"), (Result{kSuccess, std::string(5000, 'x')}));
    const Result cut = limited("4999");
    EXPECT_EQ(cut, (Result{kServerError, "Response too large"}));
    EXPECT_EQ(cut.status, pw::net::kResponseTooLarge);
    EXPECT_EQ(limited("junk"), (Result{kServerError, "Response too large"}));
}

TEST_F(HttpRequest, BadAddressesAreRefusedWithoutConnecting) {
    EXPECT_EQ(PWIORequest().Get({}), (Result{kMissingParameter, ""}));
    EXPECT_EQ(PWIORequest().Get({{"url", ""}}), (Result{kInvalidRequest, ""}));
    EXPECT_EQ(Get("http"), (Result{kInvalidRequest, "Invalid scheme"}));
    EXPECT_EQ(Get("HTTPS"), (Result{kInvalidRequest, "Invalid URL"}));
    EXPECT_EQ(PWIORequest().Get({{"url", "https://127.0.0.1:70000"}}), (Result{kInvalidRequest, "Invalid parameter"}));
    EXPECT_THROW(PWIORequest().Get({{"url", Url()}, {"headers", "A: 1"}}), std::bad_variant_access);
    EXPECT_EQ(PWIORequest(PWIORequestFactory::Kind{2}).Get({}), (Result{kServerError, "No Implementation"}));
    EXPECT_EQ(mReceived, "");
}

TEST_F(HttpRequest, AnUntrustedCertificateGetsNoRequest) {
    Answer("200 OK");
    mTrust.Reset();
    EXPECT_EQ(Get(), (Result{kConnectionError, "Connection error"}));
    EXPECT_EQ(Get("wss"), (Result{kConnectionError, "Connection error"}));
    EXPECT_EQ(mReceived, "");
}

TEST_F(HttpRequest, ASilentServerTimesOut) {
    for (const char* scheme : {"https", "wss"}) {
        const Result result = PWIORequest().Get({{"url", Url(scheme)}, {"timeout", "1"}});
        EXPECT_EQ(result, (Result{kConnectionError, "Connection error"})) << scheme;
        // Told apart from a cancellation, so that callers can say the server was too slow.
        EXPECT_EQ(result.status, pw::net::kTimedOut) << scheme;
    }
}

TEST_F(HttpRequest, AnAnswerThatTricklesEndsAsTimedOutOnceTheExchangeHasLastedItsLongest) {
    mTrickle = true;
    const int before = pw::net::SetLongestExchange(1500);
    const PWScopedHandler restore([before] { pw::net::SetLongestExchange(before); });
    const auto started = std::chrono::steady_clock::now();
    // A byte every fifth of a second never lets the second of the exchange's own time-out pass without progress.
    const Result result = PWIORequest().Get({{"url", Url()}, {"timeout", "1"}});
    const auto lasted = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result, (Result{kConnectionError, "Connection error"}));
    EXPECT_EQ(result.status, pw::net::kTimedOut);
    // The trickle goes on for fifteen seconds; the exchange ends at its longest, with room for a busy machine.
    EXPECT_GE(lasted, std::chrono::milliseconds(1400));
    EXPECT_LT(lasted, std::chrono::seconds(8));
}

TEST_F(HttpRequest, ARefusedUpgradeIsAFailure) {
    Answer("403 Forbidden");
    EXPECT_EQ(Get("wss"), (Result{kAuthorizationRequired, "Authorization required"}));
    Answer("200 OK");
    EXPECT_EQ(Get("wss"), (Result{kServerError, "Failed to upgrade request"}));
}

/// A redirect keeps the method and body of a POST, so a server that could send it elsewhere could send the body,
/// and whatever secret it holds, to a host that the writer never named.
TEST(HttpRedirect, IsFollowedOnlyWithinTheServerThatWasAsked) {
    PXEventLoop loop;
    const PWScopedInstance<PWIORequestFactory> factory{std::make_unique<PXHttpRequestFactory>()};
    const PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer asked;
    LoopbackHttpsServer elsewhere;
    const auto post = [&](std::string_view path) {
        return PWIORequest().Post({{"url", asked.Url(path)}, {"data", R"({"api_key":"0123"})"}});
    };

    asked.replies = {{"307 Temporary Redirect", "", {"Location: /moved"}}};
    EXPECT_EQ(post("/first"), (Result{kSuccess, R"({"code":200})"}));
    EXPECT_THAT(asked.Paths(), ElementsAre("/first", "/moved"));
    EXPECT_EQ(asked.requests.back().body, R"({"api_key":"0123"})");

    for (const std::string& target : {elsewhere.Url("/stolen"), "http://" + asked.Host() + "/plain"}) {
        asked.requests.clear();
        asked.replies = {{"307 Temporary Redirect", "moved", {"Location: " + target}}};
        const Result result = post("/first");
        EXPECT_EQ(result.code, kServerError) << target;
        EXPECT_EQ(result.status, 307U) << target;
        EXPECT_THAT(asked.Paths(), ElementsAre("/first")) << target;
    }
    EXPECT_TRUE(elsewhere.requests.empty());

    // A bare fetch carries nothing of the writer's: a file served from another server is followed there, securely.
    asked.requests.clear();
    asked.moved = {{"/sample", elsewhere.Url("/sample")}, {"/plain", "http://" + elsewhere.Host() + "/sample"}};
    elsewhere.files = {{"/sample", "sound"}};
    EXPECT_EQ(PWIORequest().Get({{"url", asked.Url("/sample")}}), (Result{kSuccess, "sound"}));
    EXPECT_THAT(elsewhere.Paths(), ElementsAre("/sample"));
    EXPECT_NE(PWIORequest().Get({{"url", asked.Url("/plain")}}).code, kSuccess);
    EXPECT_THAT(elsewhere.Paths(), ElementsAre("/sample"));
    // With headers of its own, it keeps to the server that was asked.
    const Result withHeaders =
        PWIORequest().Get({{"url", asked.Url("/sample")}, {"headers", std::vector<std::string>{"X-Key: 0123"}}});
    EXPECT_EQ(withHeaders.status, 302U);
    EXPECT_THAT(elsewhere.Paths(), ElementsAre("/sample"));
}

/// Its server answers each text with a binary message and then the text again.
class MessageChannel : public NetworkTest {
protected:
    void SetUp() override {
        mServer.setSslConfiguration(TestServerConfiguration());
        ASSERT_TRUE(mServer.listen(QHostAddress::LocalHost));
        QObject::connect(&mServer, &QWebSocketServer::newConnection, [this] {
            mPeer.reset(mServer.nextPendingConnection());
            QObject::connect(mPeer.get(), &QWebSocket::textMessageReceived, [this](const QString& text) {
                mPeer->sendBinaryMessage("binary");
                mPeer->sendTextMessage(text);
            });
        });
        mRequest.SetMessageHandler([this](const std::string& text, std::uint32_t status) {
            pw::async::RunOnMainThreadAsync([=, this] { mHeard.emplace_back(text, status); });
            return text != "last";
        });
        ASSERT_EQ(mRequest.Get({{"url", fmt::format("wss://127.0.0.1:{}", mServer.serverPort())}}), Result());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mPeer != nullptr; }, kPatience));
    }

    [[nodiscard]] bool WaitForClose() {
        return QTest::qWaitFor([&] { return !mLog.names.empty(); }, kPatience) && !mRequest.IsOpen();
    }

    NotificationLog mLog{notifications::kWebSocketDidDisconnect};
    std::vector<std::pair<std::string, std::uint32_t>> mHeard;
    QWebSocketServer mServer{"test", QWebSocketServer::SecureMode};
    std::unique_ptr<QWebSocket> mPeer; ///< The server hands it over without a parent.
    PWIORequest mRequest;
};

TEST_F(MessageChannel, TextsTravelBothWaysUntilTheHandlerHasHadEnough) {
    const std::string longText(24577, 'x');
    EXPECT_TRUE(mRequest.IsOpen());
    EXPECT_FALSE(mRequest.Send(""));
    EXPECT_TRUE(mRequest.Send(longText));
    EXPECT_TRUE(mRequest.Send("last"));

    ASSERT_TRUE(WaitForClose());
    EXPECT_THAT(mHeard, ElementsAre(Pair(longText, 0), Pair("last", 0)));
    EXPECT_FALSE(mRequest.Send("too late"));
}

TEST_F(MessageChannel, ThePeersCloseReachesTheHandler) {
    mPeer->close(QWebSocketProtocol::CloseCodeGoingAway, "bye");
    ASSERT_TRUE(WaitForClose());
    EXPECT_THAT(mHeard, ElementsAre(Pair("bye", 1001)));
}

TEST_F(MessageChannel, ALostConnectionIsNoOrderlyClose) {
    mServer.findChild<QTcpSocket*>()->abort();
    ASSERT_TRUE(WaitForClose());
    EXPECT_THAT(mHeard, ElementsAre(Pair("", pw::net::kConnectionLost)));
}

TEST_F(MessageChannel, ClosingTwiceClosesOnce) {
    mRequest.Close();
    mRequest.Close();
    ASSERT_TRUE(WaitForClose());
    QCoreApplication::processEvents();
    EXPECT_EQ(mLog.names.size(), 1U);
    EXPECT_THAT(mHeard, testing::IsEmpty());
}

} // namespace
