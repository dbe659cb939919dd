// The program itself, opted in to usage statistics, sending them to a server of the test's own. It sends every ten
// minutes, so it runs on a clock sixty times as fast as the test's: libfaketime, preloaded, speeds up every clock
// and wait that the program reads, and the program is left as it is.

#include "productivity/PWProductivityMgr.h"
#include "productivity/analytics/PWAnalytics.h"
#include "productivity/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/RealProgramTest.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
/// Ten minutes of the program's in ten seconds of the test's.
constexpr char kFasterClock[] = "+0 x60";

class RealProgramAnalytics : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        std::filesystem::remove(mEvents);
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, true);
        preferences.Save(PWAnalytics::kHostKey, server.Host());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string(kKey));
        PWProductivityMgr::SetTracking(true);
        PWProductivityMgr::SetTimeOut(PWProductivityMgr::kDefaultTimeOut);
    }

    void TearDown() override {
        RealProgramTest::TearDown();
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, false);
        preferences.Save(PWAnalytics::kHostKey, std::string());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string());
    }

    /// The names of the events that the program's store still holds.
    QStringList Stored() {
        QProcess query;
        // The program may be writing: the query waits for it.
        query.start("sqlite3", {"-readonly", "-cmd", ".timeout 10000", QString::fromStdString(mEvents),
                                "SELECT Name FROM events"});
        query.waitForFinished(kPatience);
        const QString rows = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        return rows.isEmpty() ? QStringList() : rows.split('\n');
    }

    /// The first batch that carries writing activity, if one has come.
    [[nodiscard]] const LoopbackHttpsServer::Request* WritingActivityBatch() const {
        for (const LoopbackHttpsServer::Request& request : server.requests)
            if (request.body.find(R"("event_type":"Writing Activity")") != std::string::npos)
                return &request;
        return nullptr;
    }

    LoopbackHttpsServer server;

private:
    const std::string mEvents = PWAnalyticsDatabaseMgr().GetDatabasePath();
};

} // namespace

TEST_F(RealProgramAnalytics, WritingReachesTheServerAsPagesOfAScriptThatIsNeverNamed) {
#ifndef PENWICK_FAKETIME_LIBRARY
    GTEST_SKIP() << "libfaketime is not installed";
#else
    if (!CanHaveMountNamespace())
        GTEST_SKIP() << "no mount namespace for a certificate folder of the test's own";
    environment.insert("LD_PRELOAD", PENWICK_FAKETIME_LIBRARY);
    environment.insert("FAKETIME", kFasterClock);
    const QString script = MakeScript("Zyxwvut.pwx");
    StartTrusting(TestServerConfiguration().localCertificate(), {script});
    ASSERT_TRUE(Focus("Zyxwvut")) << "the script's window did not come";
    QTest::qWait(500);
    Type("int. zyxwvut manor - night\rZyxwvut waits by the door, and the rain comes down.\r");

    // Three of the program's minutes without a key end the session, and its pages go out with the next batch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WritingActivityBatch() != nullptr; }, kPatience))
        << server.requests.size() << " batches, none with the writing";
    const LoopbackHttpsServer::Request& batch = *WritingActivityBatch();
    EXPECT_EQ(batch.method, "POST");
    EXPECT_EQ(batch.path, PWAnalytics::kPath);
    EXPECT_THAT(batch.body, testing::StartsWith(std::string(R"({"api_key": ")") + kKey + R"(","events":[)"));
    EXPECT_THAT(batch.body, testing::ContainsRegex(R"("event_properties":\{"DocumentId":"[-0-9a-fA-F]{36}",)"
                                                   R"("Pages":"0\.[0-9]{6}"\})"));
    for (const char* named : {"Zyxwvut", "zyxwvut", "ZYXWVUT", "manor", "rain"})
        EXPECT_THAT(batch.body, Not(HasSubstr(named)));
    EXPECT_THAT(batch.body, Not(HasSubstr(folder.Path())));

    // An accepted batch leaves the store, where the daily report waits for its day.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList stored = Stored();
            return stored.contains("OnboardingExperience") && !stored.contains("Writing Activity");
        },
        kPatience))
        << Stored().join(", ").toStdString();
#endif
}
