#include "core/PWScopedHandler.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/logs/CrashDump.h"
#include "platform/logs/PWErrorLogger.h"
#include "platform/logs/PWLogStream.h"
#include "tests/platform/support/FakePlatform.h"

#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

TEST(PWErrorLogger, AppendsLinesUntilTheLogIsTooLarge) {
    const PWFile log = PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().CreateFile("Penwick.log");
    const PWScopedInstance<PWErrorLogger> logger(std::make_unique<PWErrorLogger>());
    std::filesystem::resize_file(log.GetFullPath(), PWErrorLogger::kLargestLog);
    PWErrorHandler().LogError("", "");
    EXPECT_GT(log.GetSize(), PWErrorLogger::kLargestLog);
    PWErrorHandler().LogError("text", "detail");
    EXPECT_THAT(PWFileStream::ReadAll(log.GetFileSpec()), MatchesRegex("[-0-9]{10} [:0-9]{8}\ttext\t- detail\n"));
}

TEST(PWErrorLogger, ALogThatIsAPipeOrADeviceIsLeftAsItIsAndNeverWaitedOn) {
    const std::string log =
        PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFile("Penwick.log").GetFullPath();
    const PWScopedInstance<PWErrorLogger> logger(std::make_unique<PWErrorLogger>());
    const PWScopedHandler removeLog([&] { std::filesystem::remove(log); });

    std::filesystem::remove(log);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    std::promise<void> logged;
    std::jthread logging([&] {
        PWErrorHandler().LogError("text", "detail");
        logged.set_value();
    });
    const bool returned = logged.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "logging waits for a reader of the pipe";
    // A reader lets a waiting writer go, so that the test can end.
    const int reader = returned ? -1 : ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
    logging.join();
    if (reader >= 0)
        ::close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(log));

    std::filesystem::remove(log);
    std::filesystem::create_symlink("/dev/full", log);
    PWErrorHandler().LogError("text", "detail");
    EXPECT_TRUE(std::filesystem::is_character_file(log));
}

TEST(PWLogStream, TheLevelDecidesWhatIsWrittenAndWhen) {
    const PWScopedInstance<PWLogStream> freshLog(nullptr);
    const PWScopedHandler restore([level = PWLogStream::GetLogLevel()] { PWLogStream::SetLogLevel(level); });
    const auto content = [] { return PWFileStream::ReadAll(PWLogStream::GetLogFileSpec()); };
    PWLogStream::WriteLine("unwanted");

    PWLogStream::SetLogLevel(PWLogStream::kLevelLines);
    PWLogStream::WriteLine("line");
    PWLogStream::CaptureStackTrace("First");
    PWLogStream::CaptureStackTrace("Second");
    std::jthread(PWLogStream::FlushPendingStackTrace).join();
    EXPECT_THAT(content(), MatchesRegex("[A-Za-z ]{8}[ 0-9]{3}[:0-9]{8} [0-9]{4}: line\r\n"));
    PWLogStream::FlushPendingStackTrace();
    EXPECT_THAT(content(), ContainsRegex("Second stack trace:\n(  [0-9]+: [^\n]+\\+0x[0-9a-f]+\n)+\r\n$"));
    EXPECT_THAT(content(), Not(HasSubstr("First")));

    PWLogStream::SetLogLevel(PWLogStream::kLevelTraces);
    PWLogStream::CaptureStackTrace("Third");
    EXPECT_THAT(content(), HasSubstr("Third stack trace:"));
}

TEST(CrashDump, HoldsTheStack) {
    const FakePlatform platform;
    const PWFileSpec dump(WriteCrashDump("AccessViolation", nullptr));
    EXPECT_THAT(dump.GetFileName(), MatchesRegex("Penwick-AccessViolation\\+TID[0-9]+\\+[0-9]+\\.dmp"));
    EXPECT_THAT(PWFileStream::ReadAll(dump), HasSubstr("platform_tests+0x"));
    dump.Delete();
}
