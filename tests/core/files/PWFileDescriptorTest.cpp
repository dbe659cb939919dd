#include "core/files/PWFileDescriptor.h"

#include "core/errors/PWException.h"
#include "tests/core/support/TemporaryFolder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

/// A socket bound to a name in the file system, as a running service leaves one.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : mDescriptor(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{.sun_family = AF_UNIX};
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(mDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~BoundSocket() { ::close(mDescriptor); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int mDescriptor;
};

/// What opening the path to read says, or "opened". Should the open hang, as it did on a pipe with no writer, a
/// writer comes along after a while to let it go, and the test fails rather than hangs.
std::string OpenToRead(const std::string& path, bool* waited) {
    auto opening = std::async(std::launch::async, [path] {
        try {
            PWFileDescriptor(path, O_RDONLY).Close();
            return std::string("opened");
        } catch (const PWFileException& refusal) {
            return refusal.GetMessage();
        }
    });
    *waited = opening.wait_for(5s) != std::future_status::ready;
    if (*waited)
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    return opening.get();
}

} // namespace

TEST(PWFileDescriptor, OpenedToReadOnlyAFileIsTakenAndAnythingElseIsRefusedAtOnceSayingWhatItIs) {
    const TemporaryFolder folder;
    const std::string file = folder.Write("script.pwx", "<Penwick/>");
    const std::string pipe = folder.Path("pipe.pwx");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string socket = folder.Path("socket.pwx");
    const BoundSocket bound(socket);
    std::filesystem::create_directory(folder.Path("folder.pwx"));
    std::filesystem::create_symlink(pipe, folder.Path("link to pipe.pwx"));

    const std::pair<std::string, std::string> cases[] = {
        {file, "opened"},
        {pipe, "This is a named pipe, not a file."},
        {folder.Path("link to pipe.pwx"), "This is a named pipe, not a file."},
        {socket, "This is a socket, not a file."},
        {folder.Path("folder.pwx"), "This is a folder, not a file."},
        {"/dev/null", "This is a device, not a file."},
        {"/dev/zero", "This is a device, not a file."},
    };
    for (const auto& [path, said] : cases) {
        bool waited = false;
        EXPECT_EQ(OpenToRead(path, &waited), said) << path;
        EXPECT_FALSE(waited) << path;
    }
}

TEST(PWFileDescriptor, WhatIsReadIsReadWhole) {
    const TemporaryFolder folder;
    PWFileDescriptor file(folder.Write("script.pwx", "INT. HALL"), O_RDONLY);
    char bytes[16] = {};
    // Reading waits for the bytes as ever: the file is not left without blocking.
    EXPECT_EQ(::fcntl(file.Get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 9u);
    EXPECT_STREQ(bytes, "INT. HALL");
}

TEST(PWFileDescriptor, AFolderOrADeviceIsOpenedWhereThatIsAskedFor) {
    const TemporaryFolder folder;
    EXPECT_TRUE(PWFileDescriptor(folder.Path(), O_RDONLY | O_DIRECTORY).IsOpen());
    PWFileDescriptor sink("/dev/null", O_WRONLY);
    sink.Write("lost");
}
