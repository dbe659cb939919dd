#pragma once

#include "platform/net/PWIORequestTypes.h"

#include <QThread>
#include <atomic>
#include <future>

class QNetworkRequest;
class QTimer;
class QWebSocket;

/// A WebSocket that carries text messages, on a thread of its own. It opens once; any thread may then use it.
/// Both callbacks run on that thread. Destroying the channel drops the connection and calls neither.
class PXMessageChannel {
public:
    PXMessageChannel(pw::net::MessageHandler onMessage, std::function<void()> onClosed);
    ~PXMessageChannel() { Stop(); }

    /// Returns when the channel is open or has failed to open. The UI thread handles events meanwhile.
    PWIORequestResult Open(const QNetworkRequest& request);
    [[nodiscard]] bool IsOpen() const { return mState == State::Open || mState == State::Closing; }
    /// Queues the message; a failure on the way out reaches the handler. False unless the channel is open.
    bool Send(const std::string& message);
    void Close();
    /// Drops the connection and waits for the thread to end. Not for the callbacks.
    void Stop();

private:
    enum class State { Opening, Open, Closing, Closed };

    // These run on the channel's thread.
    void Connect(const QNetworkRequest& request);
    void Receive(const QString& message);
    void FinishOpening(PWIORequestResult result);
    void End(std::uint32_t status, const std::string& reason);

    pw::net::MessageHandler mOnMessage;
    std::function<void()> mOnClosed;
    std::atomic<State> mState = State::Opening;
    std::promise<PWIORequestResult> mOpened;

    QThread mThread;
    /// Lives on the thread, and is the parent of the socket and the timer.
    QObject mContext;
    QWebSocket* mSocket = nullptr;
    /// Limits the wait for the peer, while opening and while closing.
    QTimer* mDeadline = nullptr;
};
