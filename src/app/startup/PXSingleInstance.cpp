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
        if (Send(requests))
            return true;
    }
    return false;
}

void PXSingleInstance::Listen(std::function<void(const Requests&)> receiver) {
    if (!IsFirst())
        return;
    mReceiver = std::move(receiver);
    QObject::connect(&mServer, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = mServer.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] { Receive(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    QLocalServer::removeServer(mSocketPath);
    mServer.listen(mSocketPath);
}

bool PXSingleInstance::Send(const Requests& requests) const {
    QLocalSocket socket;
    socket.connectToServer(mSocketPath);
    if (!socket.waitForConnected(kPatience))
        return false;

    for (const std::string& request : requests)
        socket.write(QByteArray::fromStdString(request + kEnd));
    socket.putChar(kEnd);
    return socket.waitForReadyRead(kPatience);
}

void PXSingleInstance::Receive(QLocalSocket* socket) {
    if (socket->bytesAvailable() > kMaxMessageBytes)
        return socket->abort();
    if (!IsComplete(socket->peek(kMaxMessageBytes)))
        return;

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
