// The program itself keeps the writing statistics: a pause longer than the time-out ends the writing session, the
// record holds it, and Writing Stats exports it.

#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "tests/app/support/RealProgramTest.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

using testing::MatchesRegex;
using testing::StartsWith;

namespace {

constexpr int kTimeOut = 5; // seconds

class RealProgramStatistics : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        std::filesystem::remove(mDatabase);
        PWProductivityMgr::SetTracking(true);
        PWProductivityMgr::SetTimeOut(kTimeOut);
    }

    void TearDown() override {
        RealProgramTest::TearDown();
        PWProductivityMgr::SetTimeOut(PWProductivityMgr::kDefaultTimeOut);
    }

    /// The writing sessions in the program's record, oldest first: words added, pages added, and whether it ended.
    QStringList Sessions() {
        QProcess query;
        query.start("sqlite3", {"-readonly", "-separator", " ", QString::fromStdString(mDatabase),
                                "SELECT WordsAdded, PagesAdded, EndDate IS NOT NULL FROM productivity_sessions "
                                "ORDER BY SessionId"});
        query.waitForFinished(kPatience);
        const QString rows = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        return rows.isEmpty() ? QStringList() : rows.split('\n');
    }

private:
    const std::string mDatabase = PWProductivityDatabaseMgr().GetDatabasePath();
};

} // namespace

TEST_F(RealProgramStatistics, APauseLongerThanTheTimeOutEndsTheSessionAndWritingStatsExportsIt) {
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    // A loaded machine may still be laying out the new window.
    QTest::qWait(1000);
    // Fourteen words on some eight lines: a tenth of a page, as the table rounds it.
    Type("int. harbour\rThe harbour lay quiet under the moon.\rA gull cries.\rShe waits.");
    QElapsedTimer sinceTheLastKey;
    sinceTheLastKey.start();

    // The session that the script's opening began is the one the typing goes on in, and the record holds it once it
    // ends.
    const auto allEnded = [&] {
        const QStringList rows = Sessions();
        return !rows.isEmpty() && std::ranges::all_of(rows, [](const QString& row) { return row.endsWith(" 1"); });
    };
    ASSERT_TRUE(QTest::qWaitFor(allEnded, kPatience)) << Sessions().join(" | ").toStdString();
    EXPECT_GE(sinceTheLastKey.elapsed(), (kTimeOut - 1) * 1000) << "it ended before the time-out";
    EXPECT_EQ(Sessions().size(), 1) << "one run of typing is one session: " << Sessions().join(" | ").toStdString();
    int words = 0;
    double pages = 0;
    for (const QString& row : Sessions()) {
        words += row.split(' ')[0].toInt();
        pages += row.split(' ')[1].toDouble();
    }
    EXPECT_EQ(words, 14) << Sessions().join(" | ").toStdString();
    EXPECT_GT(pages, 0.05);

    // The next key after the pause opens a session of its own.
    const qsizetype ended = Sessions().size();
    Type(".");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Sessions().size() == ended + 1; }, kPatience))
        << Sessions().join(" | ").toStdString();
    EXPECT_TRUE(Sessions().last().endsWith(" 0"));

    // Tools > Writing Stats, past its first page, Export..., as a table.
    XDoTool(QString("key --delay 300 alt+t w").split(' '));
    ASSERT_TRUE(Focus("^Writing Stats$")) << "no Writing Stats";
    Press("alt+s");
    QTest::qWait(500);
    Press("alt+e");
    ASSERT_TRUE(Focus("^Export Writing Stats$")) << "no choice of export";
    Press("alt+t");
    ASSERT_TRUE(Focus("^Save")) << "no save dialog";
    Press("ctrl+a");
    Type(QString::fromStdString(folder.Path("Stats.csv")) + '\r');
    const QString exported = QString::fromStdString(folder.Path("Stats.csv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(exported).size() > 0; }, kPatience));
    const std::string table = folder.Read("Stats.csv");
    EXPECT_THAT(table, StartsWith("Date,Pages Added,Pages Deleted,Duration\r\n"));
    // Today's one line: the sessions' pages, and their few seconds as no minutes.
    const std::string line = table.substr(table.find("\r\n") + 2);
    EXPECT_THAT(line, MatchesRegex("\"[^\"]+\",[0-9.]+,0,\"0h 0m\"\r\n")) << line;
    const QStringList fields = QString::fromStdString(line).split(',');
    ASSERT_GE(fields.size(), 4);
    EXPECT_DOUBLE_EQ(fields[fields.size() - 3].toDouble(), std::floor(pages * 10 + 0.5) / 10) << line;
}
