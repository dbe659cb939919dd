#include "tests/productivity/support/ProductivityTest.h"

#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "productivity/PWProductivitySession.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <thread>

namespace {

using ProductivityDatabase = ProductivityTest;

TEST_F(ProductivityDatabase, ANewFileHasEveryTableAndTheFixedRowsOnce) {
    for (const char* table : {"db_version", "app_sessions", "productivity_sessions", "writing_sprints",
                              "productivity_goals", "goal_types", "goal_frequencies", "documents"})
        EXPECT_TRUE(Database().TableExists(table)) << table;
    EXPECT_EQ(Database().ReadSchemaVersion(), 2);
    EXPECT_EQ(Database().QueryText("SELECT GROUP_CONCAT(GoalTypeDescription) FROM goal_types"), "Words,Pages,Time");
    EXPECT_EQ(CountRows("goal_frequencies"), 4);

    ASSERT_TRUE(Database().Initialize());
    EXPECT_EQ(CountRows("goal_types"), 3);
    EXPECT_EQ(CountRows("db_version"), 1);
}

TEST_F(ProductivityDatabase, AVersionOneFileGainsItsDocumentsAndKeepsItsRows) {
    const std::string path = Database().GetDatabasePath();
    Database().Close();
    std::filesystem::remove(path);
    {
        PWProductivityDatabaseMgr old;
        ASSERT_TRUE(old.Open());
        ASSERT_TRUE(old.Execute("CREATE TABLE db_version (version INTEGER PRIMARY KEY NOT NULL)"));
        ASSERT_TRUE(old.Execute("INSERT INTO db_version VALUES (1)"));
        ASSERT_TRUE(old.Execute("CREATE TABLE productivity_sessions (SessionId INTEGER PRIMARY KEY NOT NULL, "
                                "PagesAdded REAL NOT NULL DEFAULT 0, PagesDeleted REAL NOT NULL DEFAULT 0, "
                                "WordsAdded INTEGER NOT NULL DEFAULT 0, WordsDeleted INTEGER NOT NULL DEFAULT 0, "
                                "StartDate INTEGER NOT NULL, EndDate INTEGER, GMTOffset INTEGER NOT NULL)"));
        ASSERT_TRUE(old.Execute("INSERT INTO productivity_sessions (PagesAdded, StartDate, EndDate, GMTOffset) "
                                "VALUES (2.5, 100, 200, 0)"));
        old.Close();
    }
    PWProductivityDatabaseMgr upgraded;
    ASSERT_TRUE(upgraded.Initialize());
    EXPECT_TRUE(upgraded.TableExists("documents"));
    EXPECT_TRUE(upgraded.ColumnExists("productivity_sessions", "DocumentIndex"));
    EXPECT_EQ(upgraded.QueryText("SELECT GROUP_CONCAT(version) FROM db_version ORDER BY version"), "1,2");
    EXPECT_FLOAT_EQ(upgraded.GetPagesAddedSince(0), 2.5F);
}

TEST_F(ProductivityDatabase, ANewerFileIsUsedAsItIs) {
    ASSERT_TRUE(Database().Execute("INSERT INTO db_version VALUES (7)"));
    Database().Close();
    PWProductivityDatabaseMgr later;
    ASSERT_TRUE(later.Initialize());
    EXPECT_EQ(later.ReadSchemaVersion(), 7);
    EXPECT_NE(later.StartAppSession(), PWProductivityDatabaseMgr::kNoId);
}

TEST_F(ProductivityDatabase, AWriteWaitsForAnotherProgramsReadToEndOnEitherFile) {
    using namespace std::chrono_literals;
    constexpr auto kRead = 300ms;
    PWAnalyticsDatabaseMgr events;
    // A file of its own, as the productivity one is: this test run again would find its table already there.
    std::filesystem::remove(events.GetDatabasePath());
    ASSERT_TRUE(events.Initialize());
    for (PWDatabaseMgr* store : std::initializer_list<PWDatabaseMgr*>{&Database(), &events}) {
        SCOPED_TRACE(store->GetFileName());
        // Another program in the middle of a read holds the file against writers until its read ends.
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open(store->GetDatabasePath().c_str(), &reader), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Timed from before the read's thread starts, which may sleep out some of its time before the write begins.
        const auto start = std::chrono::steady_clock::now();
        std::thread reading([&] {
            std::this_thread::sleep_for(kRead);
            sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        });
        const bool written = store->Execute("CREATE TABLE written_after_the_read (x)");
        const auto waited = std::chrono::steady_clock::now() - start;
        reading.join();
        sqlite3_close(reader);
        EXPECT_TRUE(written);
        EXPECT_TRUE(store->TableExists("written_after_the_read"));
        EXPECT_GE(waited, kRead - 50ms) << "the write went through a held file";
    }
}

TEST_F(ProductivityDatabase, AFileThatIsNoDatabaseIsKeptAsideWholeAndTheRecordStartsAfresh) {
    const std::string path = Database().GetDatabasePath();
    Database().Close();
    const std::string garbage(4096, '\x5A');
    std::ofstream(path, std::ios::binary) << garbage;
    PWProductivityDatabaseMgr replaced;
    ASSERT_TRUE(replaced.Initialize());
    EXPECT_NE(replaced.StartAppSession(), PWProductivityDatabaseMgr::kNoId);
    EXPECT_EQ(replaced.QueryInt("SELECT COUNT(*) FROM goal_types"), 3);
    std::ifstream kept(path + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

TEST_F(ProductivityDatabase, AFileDamagedBeyondItsFirstPageIsKeptAsideWholeAndTheRecordStartsAfresh) {
    const std::string path = Database().GetDatabasePath();
    const auto readBytes = [](const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Enough sessions to fill pages of their own, the first of which is then written over; the file's first page,
    // which lists the tables, stays whole. Returns the damaged file's bytes.
    const auto fillAndDamage = [&](PWProductivityDatabaseMgr& database) {
        EXPECT_TRUE(database.Execute(
            "INSERT INTO productivity_sessions (PagesAdded, WordsAdded, StartDate, EndDate, GMTOffset) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "SELECT 1.5, 250, 100000 + i * 86400, 100600 + i * 86400, 0 FROM n"));
        const int page = database.QueryInt("SELECT rootpage FROM sqlite_master WHERE name = 'productivity_sessions'");
        const int pageSize = database.QueryInt("PRAGMA page_size");
        EXPECT_GT(page, 1);
        database.Close();
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        file << std::string(static_cast<std::size_t>(pageSize), '\x5A');
        file.close();
        return readBytes(path);
    };

    // Damaged while the program was away: opening finds it.
    std::string damaged = fillAndDamage(Database());
    PWProductivityDatabaseMgr reopened;
    ASSERT_TRUE(reopened.Initialize());
    EXPECT_EQ(reopened.QueryInt("SELECT COUNT(*) FROM productivity_sessions"), 0);
    EXPECT_NE(reopened.StartAppSession(), PWProductivityDatabaseMgr::kNoId);
    EXPECT_EQ(readBytes(path + ".damaged"), damaged);

    // Met by a query of a file opened unchecked: the next look for a lost file finds it.
    damaged = fillAndDamage(reopened);
    PWProductivityDatabaseMgr unchecked;
    ASSERT_TRUE(unchecked.Open());
    EXPECT_EQ(unchecked.QueryInt("SELECT SUM(WordsAdded) FROM productivity_sessions"), 0);
    ASSERT_TRUE(unchecked.ReopenIfLost());
    EXPECT_EQ(readBytes(path + ".damaged"), damaged);
    EXPECT_EQ(unchecked.QueryInt("SELECT COUNT(*) FROM goal_types"), 3);
    EXPECT_NE(unchecked.StartAppSession(), PWProductivityDatabaseMgr::kNoId);
    EXPECT_FALSE(unchecked.ReopenIfLost());
}

TEST_F(ProductivityDatabase, AFileThatAnotherProgramHoldsIsNotTakenForLost) {
    const std::string path = Database().GetDatabasePath();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(Database().ReopenIfLost());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(CountRows("goal_types"), 3);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(ProductivityDatabase, AnOpenGoalReadsTheColumnsThatItsTableLacksAsZero) {
    const std::string path = Database().GetDatabasePath();
    Database().Close();
    std::filesystem::remove(path);
    {
        PWProductivityDatabaseMgr other;
        ASSERT_TRUE(other.Open());
        ASSERT_TRUE(other.Execute("CREATE TABLE productivity_goals (GoalId INTEGER PRIMARY KEY, GoalTypeId INTEGER, "
                                  "StartDate INTEGER, EndDate INTEGER)"));
        ASSERT_TRUE(other.Execute("INSERT INTO productivity_goals (GoalTypeId, StartDate) VALUES (1, 500)"));
        other.Close();
    }
    PWProductivityDatabaseMgr opened;
    ASSERT_TRUE(opened.Initialize());
    const auto goal = opened.GetActiveGoal(PWProductivityGoal::kPages);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetGoalId(), 1);
    EXPECT_EQ(goal->GetStartDate(), 500);
    EXPECT_EQ(goal->GetGoalValue(), 0);
    EXPECT_EQ(goal->GetGoalFrequency(), 0);
}

TEST_F(ProductivityDatabase, RecordsAreStoredAsTheyAreSaid) {
    const int run = Database().StartAppSession();
    EXPECT_NE(run, PWProductivityDatabaseMgr::kNoId);
    Database().EndAppSession(PWProductivityDatabaseMgr::kNoId);
    EXPECT_EQ(CountRows("app_sessions WHERE EndDate IS NOT NULL"), 0);
    Database().EndAppSession(run);
    EXPECT_EQ(CountRows("app_sessions WHERE EndDate IS NOT NULL"), 1);

    const PWUUID script = PWUUIDTools::CreateUUID();
    const int unsaved = Database().AddDocument(script, "");
    EXPECT_EQ(CountRows("documents WHERE Path IS NULL"), 1);
    std::string id = "untouched";
    EXPECT_EQ(Database().FindDocument("", id), PWProductivityDatabaseMgr::kNoId);
    EXPECT_EQ(id, "untouched");
    Database().SetDocumentPath("/scripts/Harbour.pwx", unsaved);
    EXPECT_EQ(Database().FindDocument("/scripts/Harbour.pwx", id), unsaved);
    EXPECT_EQ(id, static_cast<std::string>(script));
    EXPECT_EQ(Database().FindDocument("/scripts/Other.pwx", id), PWProductivityDatabaseMgr::kNoId);

    const auto stopwatch = std::make_shared<PWDBWritingSprint>();
    stopwatch->SetSessionId(Database().AddWritingSprint(stopwatch));
    EXPECT_EQ(CountRows("writing_sprints WHERE SecondsGoals IS NULL"), 1);
    stopwatch->SetActualSeconds(95);
    stopwatch->SetEndDate(stopwatch->GetStartDate() + 95);
    Database().UpdateWritingSprint(stopwatch);
    EXPECT_EQ(Database().QueryInt("SELECT ActualSeconds FROM writing_sprints"), 95);
}

TEST_F(ProductivityDatabase, TheActiveGoalIsTheOpenOneOfItsType) {
    EXPECT_EQ(Database().GetActiveGoal(PWProductivityGoal::kWords), nullptr);
    const auto goal = std::make_shared<PWProductivityGoal>(PWProductivityGoal::kWords, 500.0F,
                                                           PWProductivityGoal::kDaily, 1000, 3600);
    goal->SetGoalId(Database().AddGoal(goal));
    const auto active = Database().GetActiveGoal(PWProductivityGoal::kWords);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetGoalId(), goal->GetGoalId());
    EXPECT_FLOAT_EQ(active->GetGoalValue(), 500);
    EXPECT_EQ(active->GetGMTOffset(), 3600);
    EXPECT_EQ(active->GetEndDate(), PWProductivityGoal::kUnset);
    EXPECT_EQ(Database().GetActiveGoal(PWProductivityGoal::kPages), nullptr);

    goal->SetEndDate(2000);
    Database().UpdateGoalEndDate(goal);
    EXPECT_EQ(Database().GetActiveGoal(PWProductivityGoal::kWords), nullptr);
}

TEST_F(ProductivityDatabase, ResetEmptiesTheRecordsAndKeepsTheTables) {
    AddAppSession(LocalDate(2024, 5, 1));
    AddSession(LocalDate(2024, 5, 1, 9), LocalDate(2024, 5, 1, 10), 3);
    ASSERT_TRUE(Database().Reset());
    for (const char* table :
         {"app_sessions", "productivity_sessions", "writing_sprints", "productivity_goals", "documents"})
        EXPECT_EQ(CountRows(table), 0) << table;
    EXPECT_EQ(CountRows("goal_types"), 3);
    EXPECT_NE(Database().StartAppSession(), PWProductivityDatabaseMgr::kNoId);
}

} // namespace
