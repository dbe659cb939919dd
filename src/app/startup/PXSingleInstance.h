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
    /// The receiver hears of every later start, even one that asks for nothing, while `shows` holds: the program
    /// shows, or will show, a window for what it is handed. Once it does not, the next start is first in its place.
    void Listen(std::function<void(const Requests&)> receiver, std::function<bool()> shows);

private:
    enum class Reply { Taken, Refused, None };

    [[nodiscard]] Reply Send(const Requests& requests) const;
    void Receive(QLocalSocket* socket);
    /// Lets the next start be the first: no more requests are heard, and the lock is free.
    void Resign();

    QString mSocketPath;
    QLockFile mLock;
    QLocalServer mServer;
    std::function<void(const Requests&)> mReceiver;
    std::function<bool()> mShows;
};
