#include "core/files/PWProgramPaths.h"
#include "platform/db/Join.h"
#include "platform/db/PWPenwickDatabaseMgr.h"

#include <fstream>
#include <gmock/gmock.h>

using namespace pw::db;
using testing::ElementsAre;
using Flag = Column::Flag;

namespace {

/// Each test has a file of its own.
class TestDatabase : public PWPenwickDatabaseMgr {
public:
    explicit TestDatabase(int version = 1) : mVersion(version) {}

    [[nodiscard]] std::string GetFileName() const override {
        return std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db";
    }
    [[nodiscard]] int GetSchemaVersion() const override { return mVersion; }

    MOCK_METHOD(void, Upgrade, (int, int), (override));

private:
    int mVersion;
};

class Database : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDatabase.Initialize());
        ASSERT_TRUE(mDatabase.CreateTable(Table(mDatabase, "scenes",
                                                {{"id", Type::Integer, {Flag::PrimaryKey}},
                                                 {"title", Type::Text, {Flag::Unique}},
                                                 {"act", Type::Integer, {Flag::Unique, Flag::NotNull}, 1},
                                                 {"pages", Type::Real}})));
        mScenes = mDatabase.GetTable("scenes");
    }

    int AddScene(const char* title, int act = 1) { return mScenes->Insert({{"title", title}, {"act", act}}); }

    std::vector<std::string> Titles(const Params& where = {}) {
        std::vector<std::string> titles;
        mScenes->Select(where, {mScenes->GetColumn("title")}, [&](const Row& row) {
            titles.push_back(row.contains("title") ? row.at("title").GetValue().GetText() : "(null)");
            return PWVisitorStatus::Continue;
        });
        return titles;
    }

    testing::StrictMock<TestDatabase> mDatabase;
    const Table* mScenes = nullptr;
};

TEST_F(Database, RowsAreInsertedSelectedAndUpdated) {
    EXPECT_EQ(AddScene("Roof"), 1);
    EXPECT_EQ(AddScene("Caf\u00E9'); DROP TABLE scenes; --"), 2);
    EXPECT_EQ(AddScene("Roof"), kNoRowId) << "title and act together are unique";
    EXPECT_EQ(AddScene("Roof", 2), 3);
    mScenes->Insert({{"pages", 1.5}});
    EXPECT_THAT(Titles({{"act", 1}}), ElementsAre("(null)", "Caf\u00E9'); DROP TABLE scenes; --", "Roof"));

    EXPECT_TRUE(mScenes->UpdateByRowId(2, {{"title", "Bar"}, {"pages", 0.25}}));
    EXPECT_TRUE(mScenes->UpdateByPrimaryKey(3, {{"title", "Attic"}}));
    EXPECT_FALSE(mScenes->UpdateByPrimaryKey("3", {{"title", "Wrong"}}));
    EXPECT_THAT(Titles(), ElementsAre("(null)", "Attic", "Bar", "Roof"));
    EXPECT_EQ(mDatabase.QueryFloat("SELECT SUM(pages) FROM scenes WHERE act = ?1", {{"act", 1}}), 1.75F);
    EXPECT_EQ(mDatabase.QueryInt("SELECT id FROM scenes WHERE act = 9"), 0);
}

TEST_F(Database, WhatCannotBeBoundChangesNothing) {
    AddScene("Roof");
    EXPECT_FALSE(mScenes->Update({{"title", Value()}}, {}));
    EXPECT_EQ(mScenes->Insert({{mScenes->GetColumn("unknown"), 1}}), kNoRowId);
    EXPECT_THROW(mScenes->Insert({{mScenes->GetColumn("act"), "one"}}), std::bad_variant_access);
    EXPECT_EQ(mDatabase.QueryFirstInt("SELECT nothing"), std::nullopt);
    EXPECT_THAT(Titles(), ElementsAre("Roof"));
}

TEST_F(Database, AJoinVisitsMatchingRowsUntilItIsStopped) {
    const Column scene("scene", Type::Integer, {Flag::ForeignKey}, {}, {mScenes, &mScenes->GetColumn("id")});
    ASSERT_TRUE(mDatabase.CreateTable(Table(mDatabase, "notes", {scene, {"note", Type::Text}})));
    EXPECT_EQ(mDatabase.QueryText("SELECT [table] FROM pragma_foreign_key_list('notes')"), "scenes");
    const Table& notes = *mDatabase.GetTable("notes");
    notes.Insert({{"scene", AddScene("Roof")}, {"note", "b"}});
    notes.Insert({{"scene", AddScene("Bar")}, {"note", "a"}});

    std::string seen;
    const auto seeOne = [&](const Row& row) {
        seen += row.at("title").GetValue().ToString() + row.at("note").GetValue().ToString();
        return PWVisitorStatus::Stop;
    };
    Join(mDatabase, *mScenes, "id", notes, "scene").Select({}, {notes.GetColumn("note")}, seeOne);
    Join(mDatabase, *mScenes, "unknown", notes, "scene").Select({}, {}, seeOne);
    EXPECT_EQ(seen, "Bara");
}

TEST_F(Database, ColumnsAreAddedWithQuotedDefaultsAndDropped) {
    AddScene("Roof");
    EXPECT_TRUE(mDatabase.AddMissingColumns("scenes", {"Status", Type::Text, {Flag::NotNull}, "it's a draft"}));
    EXPECT_EQ(mDatabase.QueryText("SELECT Status FROM scenes"), "it's a draft");
    EXPECT_TRUE(mDatabase.ColumnExists("scenes", "Status"));
    EXPECT_FALSE(mDatabase.ColumnExists("scenes", "status"));
    EXPECT_TRUE(mDatabase.DropColumn("scenes", "Status"));
    EXPECT_FALSE(mDatabase.ColumnExists("scenes", "Status"));
}

TEST_F(Database, CreateTableIsTrueOnlyForATableThatItMade) {
    EXPECT_FALSE(mDatabase.CreateTable(Table(mDatabase, "scenes", {{"other", Type::Text}})));
    EXPECT_FALSE(mDatabase.CreateTable(Table(mDatabase, "empty", {})));

    mDatabase.Execute("CREATE TABLE old(a INTEGER)");
    EXPECT_FALSE(mDatabase.CreateTable(Table(mDatabase, "old", {{"a", Type::Integer}})));
    EXPECT_NE(mDatabase.GetTable("old"), nullptr);
}

TEST_F(Database, OnlyATransactionThatSucceedsLeavesRows) {
    const auto addThenThrow = [&]() -> bool {
        AddScene("Thrown");
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(mDatabase.RunInTransaction(addThenThrow), std::runtime_error);
    EXPECT_FALSE(mDatabase.RunInTransaction([&] { return AddScene("Refused") == kNoRowId; }));
    EXPECT_TRUE(mDatabase.RunInTransaction([&] {
        AddScene("Kept");
        return !mDatabase.RunInTransaction([&] { return AddScene("Inner") == kNoRowId; });
    }));
    EXPECT_THAT(Titles(), ElementsAre("Kept"));
}

TEST_F(Database, ALiveStatementKeepsItOpenAndAClosedOneAnswersNothing) {
    {
        const Statement statement = mDatabase.Prepare("SELECT 1");
        EXPECT_FALSE(mDatabase.Close());
    }
    EXPECT_TRUE(mDatabase.Close());
    EXPECT_EQ(AddScene("Roof"), kNoRowId);
    EXPECT_EQ(mDatabase.GetTable("scenes"), nullptr);
    EXPECT_FALSE(mDatabase.RunInTransaction([] { return true; }));
}

TEST_F(Database, AKeptQueryAnswersAsAFreshOneWithoutHoldingTheFile) {
    constexpr char kTitleOfAct[] = "SELECT title FROM scenes WHERE act = ?1";
    const auto titleOfAct = [&](int act) { return mDatabase.QueryTextKept(kTitleOfAct, {{"act", act}}); };
    AddScene("Roof", 1);
    AddScene("Cellar", 2);
    for (const auto& [act, title] : {std::pair{2, "Cellar"}, {1, "Roof"}, {3, ""}, {2, "Cellar"}})
        EXPECT_EQ(titleOfAct(act), title) << act;
    EXPECT_EQ(mDatabase.QueryTextKept(kTitleOfAct, {{"act", Value()}}), "") << "what cannot be bound finds nothing";

    // Between its runs the statement holds no read: another connection writes at once, and the next run sees it.
    TestDatabase other;
    ASSERT_NE(other.Open(), nullptr);
    EXPECT_TRUE(other.Execute("INSERT INTO scenes (title, act) VALUES ('Attic', 3)"));
    EXPECT_EQ(titleOfAct(3), "Attic");

    EXPECT_TRUE(mDatabase.Close()) << "a kept statement does not keep the connection open";
    EXPECT_EQ(titleOfAct(3), "");
    ASSERT_NE(mDatabase.Open(), nullptr);
    EXPECT_EQ(titleOfAct(3), "Attic");
}

TEST_F(Database, AnOlderFileUpgradesOnceAndANewerOneNever) {
    EXPECT_THAT(mDatabase.GetDatabasePath(),
                testing::StartsWith(pw::paths::GetUserDataHome() + "Penwick/Penwick 13/Data/"));
    for (const auto& [version, upgrades] : {std::pair{2, 1}, {2, 0}, {1, 0}}) {
        testing::StrictMock<TestDatabase> database(version);
        EXPECT_CALL(database, Upgrade(1, 2)).Times(upgrades);
        EXPECT_TRUE(database.Initialize());
        EXPECT_EQ(database.ReadSchemaVersion(), 2);
    }
}

TEST_F(Database, AFailedUpgradeLeavesTheFileAsItWas) {
    TestDatabase newer(2);
    EXPECT_CALL(newer, Upgrade).WillOnce([&] {
        newer.Execute("DROP TABLE scenes");
        throw std::runtime_error("failed");
    });
    EXPECT_THROW(newer.Initialize(), std::runtime_error);
    EXPECT_TRUE(mDatabase.TableExists("scenes"));
    EXPECT_EQ(mDatabase.ReadSchemaVersion(), 1);
}

TEST(DatabaseFile, SomethingElseDoesNotInitialize) {
    TestDatabase database;
    std::ofstream(database.GetDatabasePath()) << std::string(1000, 'x');
    EXPECT_FALSE(database.Initialize());
}

} // namespace
