// The program itself, opted in to usage statistics, sending them to a server of the test's own. It sends every ten
// minutes, so it runs on a clock thirty times as fast as the test's: libfaketime, preloaded, speeds up every clock
// and wait that the program reads, and the program is left as it is. Its time-outs shrink with it (a request's
// thirty seconds are one), so the test keeps its own event loop, which serves the requests, running throughout.

#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityMgr.h"
#include "tests/app/support/RealProgramTest.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
/// Ten minutes of the program's in twenty seconds of the test's.
constexpr char kFasterClock[] = "+0 x30";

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
        if (!QTest::qWaitFor([&] { return query.state() == QProcess::NotRunning; }, kPatience))
            return {"(sqlite3 did not finish)"};
        const QString rows = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        const QString errors = QString::fromUtf8(query.readAllStandardError()).trimmed();
        return (rows.isEmpty() ? QStringList() : rows.split('\n')) + (errors.isEmpty() ? QStringList() : QStringList{errors});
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
#if !defined(PENWICK_FAKETIME_LIBRARY)
    GTEST_SKIP() << "libfaketime is not installed";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's runtime must come first, and then keeps libfaketime from the clocks";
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
    const std::size_t sent = server.requests.size();
    const LoopbackHttpsServer::Request batch = *WritingActivityBatch();
    EXPECT_EQ(batch.method, "POST");
    EXPECT_EQ(batch.path, PWAnalytics::kPath);
    EXPECT_THAT(batch.body, testing::StartsWith(std::string(R"({"api_key": ")") + kKey + R"(","events":[)"));
    EXPECT_THAT(batch.body, testing::ContainsRegex(R"("event_properties":\{"DocumentId":"[-0-9a-fA-F]{36}",)"
                                                   R"("Pages":"0\.[0-9]{6}"\})"));
    for (const char* named : {"Zyxwvut", "zyxwvut", "ZYXWVUT", "manor", "rain"})
        EXPECT_THAT(batch.body, Not(HasSubstr(named)));
    EXPECT_THAT(batch.body, Not(HasSubstr(folder.Path())));

    // Once accepted the events are not sent again: a later batch comes without them, the daily report's identify
    // event. (On a loaded machine an answer may come after the program's time-out, shortened with its clock; the
    // batch is then sent once more.)
    std::optional<std::size_t> without;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (std::size_t index = sent; index < server.requests.size() && !without; ++index)
                if (server.requests[index].body.find("Writing Activity") == std::string::npos)
                    without = index;
            return without.has_value();
        },
        kPatience))
        << server.requests.size() - sent << " later batches, all with the writing";
    EXPECT_THAT(server.requests[*without].body, HasSubstr(R"("event_type":"$identify")"));

    // Nor are they stored, where the daily report waits for its day. The store is read once the program has gone,
    // since the program gives way to no other reader.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kPatience));
    const QStringList stored = Stored();
    EXPECT_TRUE(stored.contains("OnboardingExperience")) << stored.join(", ").toStdString();
    EXPECT_FALSE(stored.contains("Writing Activity")) << stored.join(", ").toStdString();
#endif
}
