#include "platform/qt/net/PXHttpRequest.h"

#include "core/async/PWAsync.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/net/PWIORequest.h"
#include "platform/qt/net/PXMessageChannel.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

using namespace pw::net;
using enum PWIORequestStatus;

namespace {

constexpr auto kUrlPattern = R"(([a-z]+)://([\w.-]+)(?::(\d+))?/?(.*))";
enum UrlGroup { kScheme = 1, kHost, kPort, kObject };
constexpr auto kExchangeScheme = "https";
constexpr auto kChannelScheme = "wss";

constexpr int kDefaultTimeoutSeconds = 30;
constexpr int kMillisecondsPerSecond = 1000;
constexpr std::uint32_t kFirstHttpStatus = 100;
constexpr std::uint32_t kFirstHttpError = 400;
constexpr std::uint32_t kLastHttpStatus = 999;

template <typename T>
T ParameterOf(const PWIORequestParameters& parameters, const char* key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? T() : std::get<T>(found->second);
}

/// Built from the pattern's groups, so that the host reached is the one that the pattern saw.
QUrl UrlOf(const QRegularExpressionMatch& match) {
    const QString port = match.capturedLength(kPort) > 0 ? ':' + match.captured(kPort) : QString();
    return QUrl(match.captured(kScheme) + "://" + match.captured(kHost) + port + '/' + match.captured(kObject));
}

/// Skips a line that is no header, or that would smuggle in another.
void AddHeader(QNetworkRequest& request, const std::string& line) {
    const size_t colon = line.find(':');
    if (colon != std::string::npos && line.find_first_of("\r\n") == std::string::npos)
        request.setRawHeader(QByteArray::fromStdString(line.substr(0, colon)),
                             QByteArray::fromStdString(line.substr(colon + 1)).trimmed());
}

QNetworkRequest MakeRequest(const QUrl& url, const PWIORequestParameters& parameters, bool hasBody) {
    QNetworkRequest request(url);
    const auto headers = ParameterOf<std::vector<std::string>>(parameters, kHeaders);
    // A redirect keeps a POST's body and the request's headers, so one to another host, port or scheme would hand
    // what was meant for the server that the settings name to one that they do not: such a request ends the
    // exchange with the redirect's status. A bare fetch carries nothing of the writer's and may follow a secure
    // redirect anywhere, as a file served from elsewhere needs.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, hasBody || !headers.empty()
                                                                       ? QNetworkRequest::SameOriginRedirectPolicy
                                                                       : QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const std::string& line : headers)
        AddHeader(request, line);
    const int seconds = parameters.contains(kTimeout) ? std::stoi(ParameterOf<std::string>(parameters, kTimeout))
                                                      : kDefaultTimeoutSeconds;
    constexpr int kMostSeconds = std::numeric_limits<int>::max() / kMillisecondsPerSecond;
    request.setTransferTimeout(std::clamp(seconds, 0, kMostSeconds) * kMillisecondsPerSecond);
    return request;
}

std::uint32_t StatusOf(const QNetworkReply& reply) {
    const std::uint32_t httpStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt();
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return httpStatus != 0 ? httpStatus : kInvalidResponse;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return kNameNotResolved;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return kCannotConnect;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return kTimedOut;
    case QNetworkReply::OperationCanceledError:
        return kCancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return kSecureFailure;
    case QNetworkReply::InsecureRedirectError:
        return httpStatus != 0 ? httpStatus : kSecureFailure;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return kConnectionLost;
    default:
        return httpStatus >= kFirstHttpError ? httpStatus : kInvalidResponse;
    }
}

/// No limit without the parameter; an unreadable one allows nothing.
std::optional<qint64> MaxBytesOf(const PWIORequestParameters& parameters) {
    if (!parameters.contains(kMaxBytes))
        return std::nullopt;
    const std::string text = ParameterOf<std::string>(parameters, kMaxBytes);
    qint64 most = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), most);
    return error == std::errc() && end == text.data() + text.size() && most >= 0 ? most : 0;
}

PWIORequestResult Exchange(const char* verb, const QNetworkRequest& request, const std::string& body,
                           std::optional<qint64> maxBytes) {
    QEventLoop loop;
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.sendCustomRequest(request, verb, QByteArray::fromStdString(body));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool tooLarge = false;
    if (maxBytes) {
        // The announced length and what has come so far are both checked, so that no more is ever held. Qt holds
        // back progress signals that come close together, so the headers and each arrival are looked at too.
        const auto check = [&tooLarge, reply, most = *maxBytes] {
            bool ok = false;
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
            if (!tooLarge && ((ok && announced > most) || reply->bytesAvailable() > most)) {
                tooLarge = true;
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, check);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, check);
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&, reply](qint64 received, qint64 total) {
            if (!tooLarge && (received > *maxBytes || total > *maxBytes)) {
                tooLarge = true;
                reply->abort();
            }
        });
    }
    // Qt's time-out waits only for a pause; an answer that trickles in without one is ended here, as slow.
    bool tooSlow = false;
    QTimer longest;
    longest.setSingleShot(true);
    QObject::connect(&longest, &QTimer::timeout, &loop, [&tooSlow, &tooLarge, reply] {
        if (!tooLarge && !reply->isFinished()) {
            tooSlow = true;
            reply->abort();
        }
    });
    longest.start(GetLongestExchange());
    loop.exec();
    longest.stop();
    // The loop also ends when the program quits.
    const bool finished = reply->isFinished();
    if (!finished)
        reply->abort();
    if (tooLarge)
        return PWIORequestResult::MakeResult(kResponseTooLarge);
    if (tooSlow)
        return PWIORequestResult::MakeResult(kTimedOut);
    // Qt ends a transfer that outlasts its time-out as cancelled; only the abort above is a cancellation.
    if (finished && reply->error() == QNetworkReply::OperationCanceledError)
        return PWIORequestResult::MakeResult(kTimedOut);
    // Only a server's answer lends its body to the result: the bytes of one that broke off or never ended are no
    // account of the failure, which its own text describes.
    const std::uint32_t status = StatusOf(*reply);
    const bool answered = status >= kFirstHttpStatus && status <= kLastHttpStatus;
    return PWIORequestResult::MakeResult(status, answered && reply->isOpen() ? reply->readAll().toStdString() : "");
}

} // namespace

PXHttpRequest::PXHttpRequest() = default;

PXHttpRequest::~PXHttpRequest() {
    if (mChannel)
        mChannel->Stop();
}

PWIORequestResult PXHttpRequest::PerformRequest(const char* verb, const PWIORequestParameters& parameters) {
    if (!parameters.contains(kUrl))
        return {kMissingParameter};
    const auto address = QString::fromStdString(ParameterOf<std::string>(parameters, kUrl));
    if (address.isEmpty())
        return {kInvalidRequest};

    const auto match = QRegularExpression(QRegularExpression::anchoredPattern(kUrlPattern)).match(address);
    if (!match.hasMatch())
        return {kInvalidRequest, "Invalid URL"};
    const QString scheme = match.captured(kScheme);
    if (scheme != kExchangeScheme && scheme != kChannelScheme)
        return {kInvalidRequest, "Invalid scheme"};
    const QUrl url = UrlOf(match);
    if (!url.isValid())
        return PWIORequestResult::MakeResult(kInvalidUrl);

    const auto body = ParameterOf<std::string>(parameters, kData);
    const QNetworkRequest request = MakeRequest(url, parameters, !body.empty());
    return scheme == kChannelScheme ? UpgradeToChannel(request) : Exchange(verb, request, body, MaxBytesOf(parameters));
}

PWIORequestResult PXHttpRequest::UpgradeToChannel(const QNetworkRequest& request) {
    const auto announceClose = [this, weakSelf = weak_from_this()] {
        pw::async::RunOnMainThreadAsync([this, weakSelf] {
            if (const auto self = weakSelf.lock())
                pw::Notifications().PostGenericNotification(notifications::kWebSocketDidDisconnect, this);
        });
    };
    // The old channel's handler may still be using mChannel, so its thread ends before the pointer changes.
    if (mChannel)
        mChannel->Stop();
    mChannel = std::make_unique<PXMessageChannel>(std::bind_front(&PXHttpRequest::DeliverMessage, this), announceClose);
    return mChannel->Open(request);
}

bool PXHttpRequest::DeliverMessage(const std::string& text, std::uint32_t status) const {
    bool staysOpen = true;
    if (const MessageHandler handler = GetMessageHandler())
        pw::RunGuarded([&] { staysOpen = handler(text, status); });
    return staysOpen;
}

bool PXHttpRequest::IsOpen() const {
    return mChannel && mChannel->IsOpen();
}

bool PXHttpRequest::Send(const std::string& message) {
    return mChannel && !message.empty() && mChannel->Send(message);
}

void PXHttpRequest::Close() {
    if (mChannel)
        mChannel->Close();
}
