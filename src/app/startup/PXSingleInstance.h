#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <functional>
#include <string>
#include <vector>

/// Lets one Penwick run for each user and set of settings. A later one hands its files and links to the first,
/// through a socket that only the user can reach.
class PXSingleInstance {
public:
    using Requests = std::vector<std::string>;

    PXSingleInstance();

    /// True if another instance runs and has taken the requests. Otherwise this one has become the first.
    [[nodiscard]] bool HandOver(const Requests& requests);
    /// False when another instance runs but does not answer.
    [[nodiscard]] bool IsFirst() const { return mLock.isLocked(); }
    /// The receiver hears of every later start, even one that asks for nothing.
    void Listen(std::function<void(const Requests&)> receiver);

private:
    [[nodiscard]] bool Send(const Requests& requests) const;
    void Receive(QLocalSocket* socket);

    QString mSocketPath;
    QLockFile mLock;
    QLocalServer mServer;
    std::function<void(const Requests&)> mReceiver;
};
