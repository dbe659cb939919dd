#include "platform/qt/net/PXMessageChannel.h"

#include "core/async/PWAsync.h"

#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>

using namespace pw::net;

namespace {

constexpr quint64 kLargestFragment = 24576;
constexpr std::chrono::seconds kCloseWait{5};

std::uint32_t SystemErrorOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return kNameNotResolved;
    case QAbstractSocket::ConnectionRefusedError:
        return kCannotConnect;
    case QAbstractSocket::SslHandshakeFailedError:
        return kSecureFailure;
    default:
        return kConnectionLost;
    }
}

PWIORequestResult DescribeRefusal(const QWebSocket& socket, QAbstractSocket::SocketError error) {
    // Qt tells the status of a refused upgrade only in its error text.
    const auto match = QRegularExpression(R"(status code: (\d+))").match(socket.errorString());
    const auto result =
        PWIORequestResult::MakeResult(match.hasMatch() ? match.captured(1).toUInt() : SystemErrorOf(error));
    if (result.code == PWIORequestStatus::kSuccess)
        return {PWIORequestStatus::kServerError, "Failed to upgrade request"};
    return result;
}

} // namespace

PXMessageChannel::PXMessageChannel(MessageHandler onMessage, std::function<void()> onClosed)
    : mOnMessage(std::move(onMessage)), mOnClosed(std::move(onClosed)) {
    mContext.moveToThread(&mThread);
    mThread.start();
}

PWIORequestResult PXMessageChannel::Open(const QNetworkRequest& request) {
    auto result = mOpened.get_future();
    QMetaObject::invokeMethod(&mContext, [this, request] { Connect(request); });
    pw::async::RunMainLoopWhile([&](std::atomic<bool>&) { result.wait(); });
    return result.get();
}

bool PXMessageChannel::Send(const std::string& message) {
    const auto send = [this, text = QString::fromStdString(message)] { mSocket->sendTextMessage(text); };
    return mState == State::Open && QMetaObject::invokeMethod(&mContext, send, Qt::QueuedConnection);
}

void PXMessageChannel::Close() {
    const auto close = [this] {
        mDeadline->start(kCloseWait);
        mSocket->close(QWebSocketProtocol::CloseCodeNormal);
    };
    if (State open = State::Open; mState.compare_exchange_strong(open, State::Closing))
        QMetaObject::invokeMethod(&mContext, close, Qt::QueuedConnection);
}

void PXMessageChannel::Stop() {
    QMetaObject::invokeMethod(&mContext, [this] {
        mState = State::Closed;
        qDeleteAll(QObjectList(mContext.children()));
        mThread.quit();
    });
    mThread.wait();
}

void PXMessageChannel::Connect(const QNetworkRequest& request) {
    mSocket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &mContext);
    mSocket->setOutgoingFrameSize(kLargestFragment);
    mDeadline = new QTimer(&mContext);
    mDeadline->setSingleShot(true);

    QObject::connect(mSocket, &QWebSocket::connected, &mContext, [this] { FinishOpening({}); });
    QObject::connect(mSocket, &QWebSocket::textMessageReceived, &mContext,
                     [this](const QString& text) { Receive(text); });
    QObject::connect(mSocket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &mContext,
                     [this](QAbstractSocket::SocketError error) {
                         if (mState == State::Opening)
                             FinishOpening(DescribeRefusal(*mSocket, error));
                         else
                             End(SystemErrorOf(error), {});
                     });
    // Queued, so that the error behind a disconnection is heard first.
    QObject::connect(
        mSocket, &QWebSocket::disconnected, &mContext,
        [this] {
            if (mState == State::Opening)
                FinishOpening(PWIORequestResult::MakeResult(kConnectionLost));
            else if (mState != State::Closed)
                End(mSocket->closeCode(), mSocket->closeReason().toStdString());
        },
        Qt::QueuedConnection);
    QObject::connect(mDeadline, &QTimer::timeout, &mContext, [this] {
        FinishOpening(PWIORequestResult::MakeResult(kTimedOut));
        End(kTimedOut, {});
        mSocket->abort();
    });

    if (request.transferTimeout() > 0)
        mDeadline->start(request.transferTimeout());
    mSocket->open(request);
}

void PXMessageChannel::Receive(const QString& message) {
    if (mState == State::Open && !message.isEmpty() && !mOnMessage(message.toStdString(), kNoError))
        Close();
}

void PXMessageChannel::FinishOpening(PWIORequestResult result) {
    if (mState != State::Opening)
        return;
    mDeadline->stop();
    mState = result.code == PWIORequestStatus::kSuccess ? State::Open : State::Closed;
    mOpened.set_value(std::move(result));
}

void PXMessageChannel::End(std::uint32_t status, const std::string& reason) {
    if (!IsOpen())
        return;
    if (mState.exchange(State::Closed) == State::Open)
        mOnMessage(reason, status);
    mOnClosed();
}
