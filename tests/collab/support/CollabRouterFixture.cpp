#include "tests/collab/support/CollabRouterFixture.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Debian's own interpreter: one earlier on PATH may not see the system's autobahn and twisted.
constexpr const char* kPython = "/usr/bin/python3";

constexpr const char* kExtensions = R"([root]
basicConstraints=critical,CA:TRUE
keyUsage=critical,keyCertSign,cRLSign
[intermediate]
basicConstraints=critical,CA:TRUE,pathlen:0
keyUsage=critical,keyCertSign,cRLSign
[server]
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
)";

std::vector<char*> Arguments(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

pid_t CollabRouterFixture::Start(const std::vector<std::string>& argv, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    std::vector<char*> arguments = Arguments(argv);
    const int error = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

std::optional<int> CollabRouterFixture::Reap(pid_t pid, bool wait) {
    int status = 0;
    pid_t reaped = -1;
    while ((reaped = waitpid(pid, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (reaped != pid)
        return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CollabRouterFixture::Run(const std::vector<std::string>& argv, const std::string& logPath) {
    const pid_t pid = Start(argv, logPath);
    if (pid < 0) {
        return -1;
    }
    return Reap(pid, true).value_or(-1);
}

std::string CollabRouterFixture::RouterFolder() {
    return PENWICK_COLLAB_ROUTER_DIR;
}

CollabRouterFixture::CollabRouterFixture(int lifeSeconds) {
    const std::string log = mFolder.Path("openssl.log");
    mFolder.Write("extensions.cnf", kExtensions);
    const auto path = [this](const char* name) { return mFolder.Path(name); };
    const auto request = [&](const char* name, const char* subject) {
        return Run({"/usr/bin/openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", path(name) + ".key", "-out",
                    path(name) + ".csr", "-subj", subject},
                   log);
    };
    const auto sign = [&](const char* name, const char* issuer, const char* section) {
        return Run({"/usr/bin/openssl", "x509", "-req", "-in", path(name) + ".csr", "-CA", path(issuer) + ".pem",
                    "-CAkey", path(issuer) + ".key", "-CAcreateserial", "-days", "2", "-out", path(name) + ".pem",
                    "-extfile", path("extensions.cnf"), "-extensions", section},
                   log);
    };
    // A root signs its own request: the x509 command then needs its key as the authority's.
    const auto selfSigned = [&](const char* name, const char* subject) {
        return request(name, subject) == 0 &&
               Run({"/usr/bin/openssl", "x509", "-req", "-in", path(name) + ".csr", "-signkey", path(name) + ".key",
                    "-days", "2", "-out", path(name) + ".pem", "-extfile", path("extensions.cnf"), "-extensions",
                    "root"},
                   log) == 0;
    };
    if (!selfSigned("root", "/CN=Collaboration Test Root") || !selfSigned("stranger", "/CN=Stranger Root") ||
        request("intermediate", "/CN=Collaboration Test Intermediate") != 0 ||
        sign("intermediate", "root", "intermediate") != 0 || request("server", "/CN=localhost") != 0 ||
        sign("server", "intermediate", "server") != 0) {
        throw std::runtime_error("openssl could not make the test certificates: " + mFolder.Read("openssl.log"));
    }
    mFolder.Write("chain.pem", mFolder.Read("server.pem") + mFolder.Read("intermediate.pem"));

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe for the router");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, path("router.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> argv = {kPython,  RouterFolder() + "/collab_router.py",
                                     "--cert", path("chain.pem"),
                                     "--key",  path("server.key"),
                                     "--life", std::to_string(lifeSeconds)};
    std::vector<char*> arguments = Arguments(argv);
    const int error = posix_spawn(&mPid, kPython, &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("the router could not be started");
    }

    // The router prints its port once it listens; wait a bounded time for that line.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, 200) <= 0) {
            continue;
        }
        char buffer[64];
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    try {
        mPort = std::stoi(line);
    } catch (const std::exception&) {
        mPort = 0;
    }
    if (mPort <= 0) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        throw std::runtime_error("the router did not start: " + mFolder.Read("router.log"));
    }
}

CollabRouterFixture::~CollabRouterFixture() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        int status = 0;
        while (waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void CollabRouterFixture::SayGoodbye() const {
    if (mPid > 0)
        kill(mPid, SIGUSR1);
}

void CollabRouterFixture::CutNewest() const {
    if (mPid > 0)
        kill(mPid, SIGUSR2);
}

void CollabRouterFixture::Kill() const {
    // The process stays a zombie until the destructor reaps it, so its id cannot go to another process meanwhile.
    if (mPid > 0)
        kill(mPid, SIGKILL);
}

std::string CollabRouterFixture::GetAuthorityPem() const {
    return mFolder.Read("root.pem");
}

std::string CollabRouterFixture::GetStrangerPem() const {
    return mFolder.Read("stranger.pem");
}
