// A failure that no part of the program caught, as the writer meets it: the program goes on, says what went wrong,
// keeps a copy of the unsaved work and notes the failure in its log.

#include "app/PXPenwickApp.h"
#include "app/startup/PWCrashHandler.h"
#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWTimeHandler.h"
#include "document/safety/PWDocumentBackup.h"
#include "document/safety/PWRecoveryRecord.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileStream.h"
#include "tests/app/support/AppTest.h"

#include <QTest>
#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using testing::HasSubstr;
using testing::SizeIs;

constexpr int kPatience = 60'000;

class FailureReport : public AppTest {};

TEST_F(FailureReport, AFailureInIdleWorkIsReportedLoggedAndTheUnsavedWorkCopied) {
    const TemporaryFolder backups;
    PWDocumentBackup::SetDirectory(backups.Path());
    const PWFile log = PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFile("Penwick.log");
    const PWCrashHandler handler([this] { App().RescueDocuments(); });
    Type("quince");

    struct Failing final : PWTimeHandler {
        void HandleTime() override { throw std::runtime_error("the pear is bruised"); }
    } failing;
    PWTimeHandler::Schedule(&failing, PWClock::Now());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Idle();
            return !dialogs->messages.empty();
        },
        kPatience));

    ASSERT_THAT(dialogs->messages, SizeIs(1));
    EXPECT_EQ(dialogs->messages[0].text, "Penwick could not finish that.");
    EXPECT_THAT(dialogs->messages[0].detail, HasSubstr("Time handler exception: the pear is bruised"));
    ASSERT_THAT(PWRecoveryRecord::GetBackups(), SizeIs(1));
    EXPECT_THAT(PWFileStream::ReadAll(PWFileSpec(PWRecoveryRecord::GetBackups()[0])), HasSubstr("<Text>Quince</Text>"));
    EXPECT_THAT(PWFileStream::ReadAll(log.GetFileSpec()), HasSubstr("\tTime handler exception: the pear is bruised"));

    // The program goes on: the failed handler is not tried again, and the writer's typing still lands.
    Idle(50);
    EXPECT_THAT(dialogs->messages, SizeIs(1));
    Type(" medlar");
    EXPECT_THAT(Dump().back().second, HasSubstr("Quince medlar"));
}

} // namespace
