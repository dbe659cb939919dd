#include "app/startup/PXSingleInstance.h"

#include "core/errors/PWErrors.h"
#include "core/files/PWProgramPaths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

/// Follows each request, and stands alone after the last. No path or link holds it.
constexpr char kEnd = '\0';
constexpr char kAcknowledgment[] = "\n";
/// The answer of a program that has no window to show what it would be handed, and has let go of being first.
constexpr char kRefusal[] = "-\n";
constexpr qint64 kMaxMessageBytes = 1 << 20;
/// How long a first instance that is still starting, or is ending, may take to answer, in milliseconds.
constexpr int kPatience = 8000;
constexpr int kRetryDelay = 50;

QString GetSocketPath() {
    const QByteArray settings = QByteArray::fromStdString(pw::paths::GetUserConfigHome());
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/penwick-" +
           QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(12);
}

bool IsComplete(const QByteArray& message) {
    return message == QByteArray(1, kEnd) || message.endsWith(QByteArray(2, kEnd));
}

} // namespace

PXSingleInstance::PXSingleInstance() : mSocketPath(GetSocketPath()), mLock(mSocketPath + ".lock") {
    // The lock goes stale only with its process, never with age.
    mLock.setStaleLockTime(0);
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
}

bool PXSingleInstance::HandOver(const Requests& requests) {
    for (const QDeadlineTimer deadline(kPatience); !deadline.hasExpired(); QThread::msleep(kRetryDelay)) {
        if (mLock.tryLock() || mLock.error() != QLockFile::LockFailedError)
            return false;
        // A refusing program has freed the lock first, which the next round takes.
        if (Send(requests) == Reply::Taken)
            return true;
    }
    return false;
}

void PXSingleInstance::Listen(std::function<void(const Requests&)> receiver, std::function<bool()> shows) {
    if (!IsFirst())
        return;
    mReceiver = std::move(receiver);
    mShows = std::move(shows);
    QObject::connect(&mServer, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = mServer.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] { Receive(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    QLocalServer::removeServer(mSocketPath);
    mServer.listen(mSocketPath);
}

PXSingleInstance::Reply PXSingleInstance::Send(const Requests& requests) const {
    QLocalSocket socket;
    socket.connectToServer(mSocketPath);
    if (!socket.waitForConnected(kPatience))
        return Reply::None;

    for (const std::string& request : requests)
        socket.write(QByteArray::fromStdString(request + kEnd));
    socket.putChar(kEnd);
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(kPatience))
        reply += socket.readAll();
    if (reply == kAcknowledgment)
        return Reply::Taken;
    return reply == kRefusal ? Reply::Refused : Reply::None;
}

void PXSingleInstance::Resign() {
    mServer.close();
    mLock.unlock();
}

void PXSingleInstance::Receive(QLocalSocket* socket) {
    if (socket->bytesAvailable() > kMaxMessageBytes)
        return socket->abort();
    if (!IsComplete(socket->peek(kMaxMessageBytes)))
        return;

    if (mShows && !mShows()) {
        Resign();
        socket->write(kRefusal);
        socket->flush();
        return;
    }

    Requests requests;
    for (const QByteArray& request : socket->readAll().split(kEnd)) {
        if (!request.isEmpty())
            requests.push_back(request.toStdString());
    }
    socket->write(kAcknowledgment);
    socket->flush();

    // Queued, since the receiver may run a dialog, during which the socket is deleted.
    const auto deliver = [this, requests] { pw::RunGuarded([&] { mReceiver(requests); }); };
    QMetaObject::invokeMethod(&mServer, deliver, Qt::QueuedConnection);
}
