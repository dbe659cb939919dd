#pragma once

#include "tests/core/support/TemporaryFolder.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

/// The test router on 127.0.0.1: a fresh authority, intermediate and server certificate made with openssl, and the
/// router started with the system's own python on a port it picks, for a bounded life. Destroying it ends the router.
class CollabRouterFixture {
public:
    /// Starts the router; throws std::runtime_error when openssl or the router fails.
    explicit CollabRouterFixture(int lifeSeconds = 300);
    ~CollabRouterFixture();
    CollabRouterFixture(const CollabRouterFixture&) = delete;
    CollabRouterFixture& operator=(const CollabRouterFixture&) = delete;

    [[nodiscard]] int GetPort() const { return mPort; }
    /// The root authority's certificate, in PEM, that the server's chain leads to.
    [[nodiscard]] std::string GetAuthorityPem() const;
    /// Another root that signed nothing of the server's.
    [[nodiscard]] std::string GetStrangerPem() const;
    [[nodiscard]] std::string GetAuthorityPath() const { return mFolder.Path("root.pem"); }
    /// The server's key and its chain (server, then intermediate), for servers of the tests' own.
    [[nodiscard]] std::string GetServerKeyPath() const { return mFolder.Path("server.key"); }
    [[nodiscard]] std::string GetServerChainPath() const { return mFolder.Path("chain.pem"); }

    /// Has the router end every session with a GOODBYE of its own, as one that shuts down does.
    void SayGoodbye() const;
    /// Has the router cut the connection of the writer that joined last, with no word, as a dropped link does.
    void CutNewest() const;
    /// Ends the router at once, every connection with it, as a server that goes down does.
    void Kill() const;

    /// Runs a program to its end, its output into the log file of the folder; returns its exit status.
    static int Run(const std::vector<std::string>& argv, const std::string& logPath);
    /// Starts a program, its output into the log file; its process id, -1 when it could not start.
    static pid_t Start(const std::vector<std::string>& argv, const std::string& logPath);
    /// The exit status of a program started so, -1 when it did not exit; nothing while it runs, unless `wait`.
    static std::optional<int> Reap(pid_t pid, bool wait);
    /// The folder that holds the router and its check.
    static std::string RouterFolder();

private:
    TemporaryFolder mFolder;
    pid_t mPid = -1;
    int mPort = 0;
};
