// The program itself keeps the writing statistics: a pause longer than the time-out ends the writing session, the
// record holds it, Writing Stats shows it in this hour's bar and the day's total and exports it, and a sprint ends
// in its praise and its row. What the windows show is read as a screen reader reads it, through the accessibility bus.

#include "core/strings/PWStringUtils.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "tests/app/support/RealProgramTest.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

using testing::MatchesRegex;
using testing::StartsWith;

namespace {

constexpr int kTimeOut = 5; // seconds

class RealProgramStatistics : public RealProgramTest {
protected:
    void SetUp() override {
        RealProgramTest::SetUp();
        mBusUp = StartAccessibilityBus();
        std::filesystem::remove(mDatabase);
        PWProductivityMgr::SetTracking(true);
        PWProductivityMgr::SetTimeOut(kTimeOut);
    }

    void TearDown() override {
        RealProgramTest::TearDown();
        PWProductivityMgr::SetTimeOut(PWProductivityMgr::kDefaultTimeOut);
    }

    /// The rows that a query of the program's record gives, their values separated by spaces; nothing, and why,
    /// when sqlite3 fails, as it does before the program has made the record.
    std::optional<QStringList> TryQuery(const QString& sql, std::string* why = nullptr) {
        QProcess query;
        // The program may be writing, and a slow disk holds its lock a while: the query waits for it rather than
        // reading a locked record as one without rows.
        query.start("sqlite3",
                    {"-readonly", "-cmd", ".timeout 10000", "-separator", " ", QString::fromStdString(mDatabase), sql});
        if (!query.waitForFinished(kPatience) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
            if (why != nullptr)
                *why = "sqlite3: " + query.readAllStandardError().trimmed().toStdString();
            return std::nullopt;
        }
        const QString rows = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        return rows.isEmpty() ? QStringList() : rows.split('\n');
    }
    QStringList Query(const QString& sql) {
        std::string why;
        std::optional<QStringList> rows = TryQuery(sql, &why);
        EXPECT_TRUE(rows) << why;
        return rows.value_or(QStringList());
    }

    /// The writing sessions in the program's record, oldest first: words added, pages added, and whether it ended.
    QStringList Sessions() {
        return Query(
            "SELECT WordsAdded, PagesAdded, EndDate IS NOT NULL FROM productivity_sessions ORDER BY SessionId");
    }

    /// What the chart says of the day's bars, from the record: each hour's words.
    QString HourBars() {
        QStringList bars;
        for (const QString& row :
             Query("SELECT CAST(strftime('%H', StartDate, 'unixepoch') AS INTEGER), "
                   "SUM(WordsAdded) FROM productivity_sessions GROUP BY 1 HAVING SUM(WordsAdded) > 0 "
                   "ORDER BY 1")) {
            const int hour = row.section(' ', 0, 0).toInt();
            const QString words = row.section(' ', 1, 1);
            bars.append(QString("%1: %2 %3")
                            .arg(QString::fromStdString(PWStringUtils::GetHourString(hour)), words,
                                 words == "1" ? "word" : "words"));
        }
        return bars.join(", ");
    }

    /// The description of the first node of that name in an answer of the bus reader's "window".
    static QString Describe(const QJsonObject& window, const QString& name) {
        for (const QJsonValue node : window["nodes"].toArray())
            if (node["name"].toString() == name)
                return node["description"].toString();
        return {};
    }
    /// What a screen reader says first of the control that the caption describes.
    static QString NameOf(const QJsonObject& window, const QString& caption) {
        for (const QJsonValue node : window["nodes"].toArray())
            if (node["description"].toString() == caption)
                return node["name"].toString();
        return {};
    }

    bool mBusUp = false;

private:
    const std::string mDatabase = PWProductivityDatabaseMgr().GetDatabasePath();
};

} // namespace

TEST_F(RealProgramStatistics, APauseLongerThanTheTimeOutEndsTheSessionThatWritingStatsShowsAndExports) {
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    // A loaded machine may still be laying out the new window, and the record must hold the session that the
    // script's opening began before a key is counted in it.
    QTest::qWait(1000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !TryQuery("SELECT SessionId FROM productivity_sessions").value_or(QStringList()).isEmpty(); },
        kPatience))
        << "no session began with the script";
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
    if (mBusUp) {
        // The window reads as a window, and the measure's tabs have the focus; Words is two to the left.
        const QJsonObject focus = ReadBusUntil(
            {"focus"}, [](const QJsonObject& got) { return got["focus"]["window"].toString() == "Writing Stats"; });
        EXPECT_EQ(focus["focus"]["window"].toString(), "Writing Stats");
        EXPECT_EQ(focus["focus"]["role"].toString(), "page tab list");
        Press("Left");
        Press("Left");
        const QString expectedBars = HourBars();
        const QJsonObject shown = ReadBusUntil({"window", "Writing Stats"}, [&](const QJsonObject& got) {
            return Describe(got, "Writing statistics chart") == expectedBars;
        });
        EXPECT_EQ(Describe(shown, "Writing statistics chart"), expectedBars) << "this hour's bar";
        EXPECT_EQ(NameOf(shown, "Total"), QString("TOTAL %1 words").arg(words));
    }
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

TEST_F(RealProgramStatistics, AScenesCardMovedByCutAndPasteIsNoWriting) {
    if (!NeedAccessibilityBus())
        return;
    const std::string script = folder.Path("Story.pwx");
    QProcess make;
    make.start("python3", {QT_TESTCASE_SOURCEDIR "/../scripts/make-script", "4", QString::fromStdString(script)});
    ASSERT_TRUE(make.waitForFinished(kPatience));
    Start(program, {QString::fromStdString(script)});
    ASSERT_TRUE(Activate("^Story - Penwick"));
    QTest::qWait(1000);
    // View > Index Cards - Summary; the first card has the keyboard.
    XDoTool(QString("key --delay 300 alt+v u").split(' '));
    const auto cards = [&] {
        QStringList names;
        for (const QJsonValue card : ReadBus({"controls", "Index Cards"})["controls"].toArray())
            if (card["role"].toString() == "list item")
                names.append(card["name"].toString().section(", ", 1, 1));
        return names;
    };
    QStringList before;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (before = cards()).size() >= 3; }, kPatience)) << "no cards";

    // The first scene goes to the end: Ctrl+X, End, Ctrl+V, with a pause between for the count to be taken.
    Press("ctrl+x");
    QTest::qWait(1500);
    Press("End");
    Press("ctrl+v");
    QStringList moved = before;
    moved.move(0, static_cast<int>(moved.size()) - 1);
    QStringList after;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (after = cards()) == moved; }, kPatience))
        << after.join(" | ").toStdString();

    // Once the session has ended, the record holds no word written or deleted by the move.
    const auto allEnded = [&] {
        const QStringList rows = Sessions();
        return !rows.isEmpty() && std::ranges::all_of(rows, [](const QString& row) { return row.endsWith(" 1"); });
    };
    ASSERT_TRUE(QTest::qWaitFor(allEnded, kPatience)) << Sessions().join(" | ").toStdString();
    EXPECT_EQ(Query("SELECT SUM(WordsAdded), SUM(WordsDeleted) FROM productivity_sessions").join(" | ").toStdString(),
              "0 0");
}

TEST_F(RealProgramStatistics, AThreeSecondStopwatchSprintEndsInGreatWorkAndIsRecorded) {
    if (!NeedAccessibilityBus())
        return;
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    QTest::qWait(1000);
    // Tools > Sprint Timer..., and the rest from the keyboard.
    XDoTool(QString("key --delay 300 alt+t s").split(' '));
    ASSERT_TRUE(Focus("^Sprint Timer$")) << "no Sprint Timer";
    Press("alt+w"); // the stopwatch
    Press("alt+s"); // Start Sprint
    // The seconds that the stopwatch shows, -1 before it shows any.
    const auto shown = [](const QJsonObject& got) {
        for (const QJsonValue node : got["nodes"].toArray())
            if (node["name"].toString() == "Sprint length") {
                const QTime time = QTime::fromString(node["text"].toString(), "hh:mm:ss");
                return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
            }
        return -1;
    };
    // A loaded machine may read the window less often than once a second: the stopwatch has run at least three.
    ASSERT_GE(shown(ReadBusUntil({"window", "Sprint Timer"}, [&](const QJsonObject& got) { return shown(got) >= 3; })),
              3)
        << "the stopwatch did not reach three seconds";
    Press("alt+e"); // End Sprint
    // The praise names the length that the sprint had when the key came, and the record holds the same.
    const QRegularExpression praise(R"(^You completed a (\d\d:\d\d:\d\d) writing sprint\.$)");
    const auto length = [&](const QJsonObject& got) {
        for (const QJsonValue node : got["nodes"].toArray())
            if (const QRegularExpressionMatch match = praise.match(node["name"].toString()); match.hasMatch())
                return QTime::fromString(match.captured(1), "hh:mm:ss").msecsSinceStartOfDay() / 1000;
        return -1;
    };
    const auto completed = [&](const QJsonObject& got) {
        return length(got) >= 0 && std::ranges::any_of(got["nodes"].toArray(), [](const QJsonValue& node) {
                   return node["name"].toString() == "Great Work!";
               });
    };
    const QJsonObject sprint = ReadBusUntil({"window", "Sprint Timer"}, completed);
    ASSERT_TRUE(completed(sprint)) << QJsonDocument(sprint).toJson().toStdString();
    EXPECT_GE(length(sprint), 3);
    EXPECT_EQ(Query("SELECT ActualSeconds FROM writing_sprints"), QStringList{QString::number(length(sprint))});
}

TEST_F(RealProgramStatistics, ACountdownEndingWhileTheWriterIsElsewhereSendsOneNoticeWhoseClickShowsTheSprint) {
#if !defined(PENWICK_FAKETIME_LIBRARY)
    GTEST_SKIP() << "libfaketime is not installed";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's runtime must come first, and then keeps libfaketime from the clocks";
#else
    if (!NeedAccessibilityBus())
        return;
    // The desktop's notices, on the test's own session bus.
    QProcess notices;
    notices.setProcessEnvironment(environment);
    notices.start(QT_TESTCASE_SOURCEDIR "/app/bus/notification-service");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.canReadLine(); }, kPatience)) << "no notification service";
    ASSERT_EQ(notices.readLine().trimmed(), R"({"ready": true})");
    QStringList sent;
    const auto noticesSent = [&] {
        while (notices.canReadLine())
            sent.append(QString::fromUtf8(notices.readLine()).trimmed());
        return sent;
    };

    // The shortest countdown is a minute: the program's clock runs ten times as fast as the test's.
    environment.insert("LD_PRELOAD", PENWICK_FAKETIME_LIBRARY);
    environment.insert("FAKETIME", "+0 x10");
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    QTest::qWait(1000);
    XDoTool(QString("key --delay 300 alt+t s").split(' '));
    ASSERT_TRUE(Focus("^Sprint Timer$")) << "no Sprint Timer";
    Press("ctrl+a");
    Type("1");
    Press("Return");
    // The writer turns to another program while the minute runs.
    QProcess elsewhere;
    elsewhere.setProcessEnvironment(environment);
    elsewhere.start("xmessage", {"-title", "Elsewhere", "Another program"});
    ASSERT_TRUE(Activate("^Elsewhere$")) << "no other program's window";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !noticesSent().isEmpty(); }, kPatience)) << "no notice came";
    QTest::qWait(1000);
    ASSERT_EQ(noticesSent().size(), 1) << noticesSent().join("\n").toStdString();
    const QJsonObject notice = QJsonDocument::fromJson(sent.front().toUtf8()).object();
    EXPECT_EQ(notice["app"].toString(), "Penwick");
    EXPECT_EQ(notice["title"].toString(), "Great work!");
    EXPECT_EQ(notice["body"].toString(), "You completed a 1-minute writing sprint.");
    EXPECT_FALSE(Shows("^Sprint Timer$")) << "the notice stands in for the window";

    // A click on the notice brings the program forward with the finished sprint.
    notices.write(QString("click %1\n").arg(notice["id"].toInt()).toUtf8());
    const auto completed = [](const QJsonObject& got) {
        for (const QJsonValue node : got["nodes"].toArray())
            if (node["name"].toString() == "Great Work!")
                return true;
        return false;
    };
    EXPECT_TRUE(completed(ReadBusUntil({"window", "Sprint Timer"}, completed)))
        << "the click showed no finished sprint";
    EXPECT_EQ(Query("SELECT ActualSeconds FROM writing_sprints"), QStringList{"60"});
    EXPECT_EQ(noticesSent().size(), 1);

    elsewhere.kill();
    elsewhere.waitForFinished(kPatience);
    notices.closeWriteChannel();
    notices.waitForFinished(kPatience);
#endif
}
