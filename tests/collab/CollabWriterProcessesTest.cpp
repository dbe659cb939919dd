#include "tests/collab/support/CollabRouterFixture.h"
#include "tests/core/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

/// A writer program of its own, its output kept in the folder for when something goes wrong.
pid_t StartWriter(const std::vector<std::string>& arguments, const std::string& logPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PENWICK_COLLAB_WRITER));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, PENWICK_COLLAB_WRITER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

/// Waits for the writers a bounded time, then ends those that are left; their exit statuses, -1 for ended ones.
std::vector<int> Reap(const std::vector<pid_t>& pids, std::chrono::seconds limit) {
    std::vector<int> statuses(pids.size(), -1);
    std::vector<bool> done(pids.size(), false);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && std::ranges::count(done, false) > 0) {
        for (std::size_t index = 0; index < pids.size(); ++index) {
            int status = 0;
            if (!done[index] && waitpid(pids[index], &status, WNOHANG) == pids[index]) {
                done[index] = true;
                statuses[index] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    for (std::size_t index = 0; index < pids.size(); ++index) {
        if (!done[index]) {
            kill(pids[index], SIGKILL);
            waitpid(pids[index], nullptr, 0);
        }
    }
    return statuses;
}

TEST(CollabWriterProcesses, FourWritersTypingAtOnceThroughTheRouterEndWithTheSameScript) {
    constexpr int kWriters = 4;
    constexpr int kKeys = 24;
    const CollabRouterFixture router(150);
    const TemporaryFolder folder;
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Dee"};

    std::vector<pid_t> pids;
    for (int index = 0; index < kWriters; ++index) {
        const std::string& name = names[index];
        pids.push_back(StartWriter({index == 0 ? "--host" : "--join", "--port=" + std::to_string(router.GetPort()),
                                    "--authority=" + router.GetAuthorityPath(), "--name=" + name,
                                    "--room=" + folder.Path("room"), "--writers=" + std::to_string(kWriters),
                                    "--keys=" + std::to_string(kKeys), "--seed=" + std::to_string(28 + index),
                                    "--out=" + folder.Path(name + ".txt"), "--done=" + folder.Path("done")},
                                   folder.Path(name + ".log")));
        ASSERT_GT(pids.back(), 0);
    }
    const auto written = [&] {
        return std::ranges::all_of(names, [&](const std::string& name) {
            return std::filesystem::exists(folder.Path(name + ".txt"));
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!written() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    folder.Write("done", "");
    const std::vector<int> statuses = Reap(pids, 30s);

    for (int index = 0; index < kWriters; ++index)
        EXPECT_EQ(statuses[index], 0) << names[index] << ":\n" << folder.Read(names[index] + ".log");
    ASSERT_TRUE(written());
    const std::string hosts = folder.Read("Ann.txt");
    EXPECT_EQ(hosts.size(), std::string("INT. HOUSE - DAY").size() + kWriters * kKeys);
    for (const std::string& name : names)
        EXPECT_EQ(folder.Read(name + ".txt"), hosts) << name;
}

} // namespace
