#include "productivity/PWProductivityDatabaseMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "productivity/PWProductivitySession.h"

#include <filesystem>
#include <sqlite3.h>

using namespace pw::db;
using Flag = Column::Flag;

namespace {

constexpr char kAppSessions[] = "app_sessions";
constexpr char kSessions[] = "productivity_sessions";
constexpr char kSprints[] = "writing_sprints";
constexpr char kGoals[] = "productivity_goals";
constexpr char kGoalTypes[] = "goal_types";
constexpr char kGoalFrequencies[] = "goal_frequencies";
constexpr char kDocuments[] = "documents";
/// What a file that could not be read is renamed with.
constexpr char kDamagedSuffix[] = ".damaged";
/// The low byte of an extended result code.
constexpr int kPrimaryResultCode = 0xff;

constexpr char kInsertGoalTypes[] = "INSERT INTO goal_types (GoalTypeId, GoalTypeDescription) "
                                    "VALUES (0, 'Words'), (1, 'Pages'), (2, 'Time')";
constexpr char kInsertGoalFrequencies[] =
    "INSERT INTO goal_frequencies (GoalFrequencyId, GoalFrequencyDescription) "
    "VALUES (0, 'Daily'), (1, 'Weekly'), (2, 'Monthly'), (3, 'Yearly')";
// The dashboard asks for sessions by their start, over years of them.
constexpr char kIndexSessionStarts[] =
    "CREATE INDEX IF NOT EXISTS productivity_sessions_start ON productivity_sessions (StartDate)";
constexpr char kSelectActiveGoal[] = "SELECT * FROM productivity_goals WHERE GoalTypeId = ?1 AND EndDate IS NULL";
constexpr char kSelectDocument[] = "SELECT rowid, DocumentId FROM documents WHERE Path = ?1";

Column Key(const char* name) {
    return {name, Type::Integer, {Flag::PrimaryKey, Flag::NotNull}};
}

Column Required(const char* name, Type type = Type::Integer, Value defaultValue = {}) {
    return {name, type, {Flag::NotNull}, std::move(defaultValue)};
}

Column Optional(const char* name, Type type = Type::Integer) {
    return {name, type};
}

Column DocumentIndexColumn() {
    return Optional("DocumentIndex");
}

/// The one definition of each table, in the order they are created.
std::vector<std::pair<const char*, std::vector<Column>>> RecordTables() {
    return {
        {kAppSessions, {Key("SessionId"), Required("StartDate"), Optional("EndDate"), Required("GMTOffset")}},
        {kSessions,
         {Key("SessionId"), DocumentIndexColumn(), Required("PagesAdded", Type::Real, 0.0),
          Required("PagesDeleted", Type::Real, 0.0), Required("WordsAdded", Type::Integer, 0),
          Required("WordsDeleted", Type::Integer, 0), Required("StartDate"), Optional("EndDate"),
          Required("GMTOffset")}},
        {kSprints,
         {Key("SessionId"), Optional("SecondsGoals"), Optional("ActualSeconds"), Required("StartDate"),
          Optional("EndDate"), Required("GMTOffset")}},
        {kGoals,
         {Key("GoalId"), Required("GoalValue", Type::Real), Required("GoalTypeId"), Required("GoalFrequencyId"),
          Required("StartDate"), Optional("EndDate"), Required("GMTOffset")}},
        {kGoalTypes, {Key("GoalTypeId"), Required("GoalTypeDescription", Type::Text)}},
        {kGoalFrequencies, {Key("GoalFrequencyId"), Required("GoalFrequencyDescription", Type::Text)}},
        {kDocuments, {Optional("Path", Type::Text), Required("DocumentId", Type::Text)}},
    };
}

} // namespace

bool PWProductivityDatabaseMgr::Initialize() {
    if (Open() && IsDamaged(true) && Close()) {
        SetAside();
        pw::Notifications().PostNotification(PWLogErrorMessage(
            std::string("The writing statistics could not be read and start afresh; the old file is kept as ") +
                GetFileName() + kDamagedSuffix,
            {}));
    }
    if (!PWPenwickDatabaseMgr::Initialize())
        return false;
    CreateRecordTables();
    Execute(kIndexSessionStarts);
    return true;
}

bool PWProductivityDatabaseMgr::IsDamaged(bool checkPages) const {
    // Taken first: the queries below are the connection's last calls once they ran.
    checkPages = checkPages || HasLastCallMetDamage();
    if (QueryInt("SELECT COUNT(*) FROM sqlite_master") == 0)
        return HasLastCallMetDamage();
    // A file whose first page reads may be damaged further in, where only the queries of the tables there would meet
    // it: a check of every page tells. It reads the whole file, so it runs when the file is opened, or once a
    // statement has met damage since, and not before every write.
    if (!checkPages)
        return false;
    const std::string verdict = QueryText("PRAGMA quick_check(1)");
    return verdict != "ok" && (!verdict.empty() || HasLastCallMetDamage());
}

bool PWProductivityDatabaseMgr::HasLastCallMetDamage() const {
    const int error = GetLastError() & kPrimaryResultCode;
    return error == SQLITE_NOTADB || error == SQLITE_CORRUPT;
}

void PWProductivityDatabaseMgr::SetAside() const {
    const std::string path = GetDatabasePath();
    for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
        std::error_code error;
        if (std::filesystem::exists(path + companion, error))
            std::filesystem::rename(path + companion, path + kDamagedSuffix + companion, error);
    }
}

bool PWProductivityDatabaseMgr::ReopenIfLost() {
    if (!GetDatabase())
        return false;
    std::error_code error;
    const bool gone = !std::filesystem::exists(GetDatabasePath(), error) && !error;
    if ((!gone && !IsDamaged(false)) || !Close())
        return false;
    ForgetTables();
    if (gone) {
        pw::Notifications().PostNotification(
            PWLogErrorMessage("The writing statistics' file was removed while the program ran and starts afresh", {}));
    }
    Initialize();
    return true;
}

void PWProductivityDatabaseMgr::CreateRecordTables() {
    for (const auto& [name, columns] : RecordTables()) {
        const bool created = CreateTable(Table(*this, name, columns));
        if (created && name == std::string_view(kGoalTypes))
            Execute(kInsertGoalTypes);
        if (created && name == std::string_view(kGoalFrequencies))
            Execute(kInsertGoalFrequencies);
    }
}

void PWProductivityDatabaseMgr::Upgrade(int storedVersion, int expectedVersion) {
    // Version 1 lacked the scripts written in. Anything older reads as unknown and takes the same step.
    if (storedVersion >= kSchemaVersion || storedVersion >= expectedVersion)
        return;
    if (storedVersion <= 1) {
        if (!TableExists(kDocuments)) {
            for (const auto& [name, columns] : RecordTables()) {
                if (name == std::string_view(kDocuments))
                    CreateTable(Table(*this, name, columns));
            }
        }
        if (TableExists(kSessions) && !ColumnExists(kSessions, "DocumentIndex"))
            AddMissingColumns(kSessions, DocumentIndexColumn());
    }
}

int PWProductivityDatabaseMgr::StartAppSession() {
    const Table* table = GetTable(kAppSessions);
    if (!table)
        return kNoId;
    const PWDBAppSession session;
    return table->Insert({{table->GetColumn("StartDate"), session.GetStartDate()},
                          {table->GetColumn("GMTOffset"), session.GetGMTOffset()}});
}

void PWProductivityDatabaseMgr::EndAppSession(int sessionId) {
    const Table* table = GetTable(kAppSessions);
    if (table && sessionId != kNoId)
        table->Update({{table->GetColumn("EndDate"), PWSQLite::DateTime::GetCurrentUnixTime()}},
                      {{table->GetColumn("SessionId"), sessionId}});
}

int PWProductivityDatabaseMgr::AddDocument(const PWUUID& document, const std::string& path) {
    const Table* table = GetTable(kDocuments);
    if (!table)
        return kNoId;
    Params values = {{table->GetColumn("DocumentId"), static_cast<std::string>(document)}};
    if (!path.empty())
        values.emplace_back(table->GetColumn("Path"), path);
    return table->Insert(values);
}

int PWProductivityDatabaseMgr::FindDocument(const std::string& path, std::string& documentId) const {
    const Table* table = GetTable(kDocuments);
    if (path.empty() || !table)
        return kNoId;
    Statement row = Prepare(kSelectDocument);
    if (!row.BindAll({{table->GetColumn("Path"), path}}) || !row.Step())
        return kNoId;
    documentId = row.GetText(1);
    return row.GetInt(0);
}

void PWProductivityDatabaseMgr::SetDocumentPath(const std::string& path, int documentIndex) {
    if (const Table* table = GetTable(kDocuments))
        table->UpdateByRowId(documentIndex, {{table->GetColumn("Path"), path}});
}

int PWProductivityDatabaseMgr::AddProductivitySession(const std::shared_ptr<PWProductivitySession>& session) {
    const Table* table = GetTable(kSessions);
    if (!session || !table)
        return kNoId;
    return table->Insert({{table->GetColumn("StartDate"), session->GetStartDate()},
                          {table->GetColumn("GMTOffset"), session->GetGMTOffset()},
                          {table->GetColumn("DocumentIndex"), session->GetDocumentIndex()}});
}

void PWProductivityDatabaseMgr::UpdateProductivitySession(const std::shared_ptr<PWProductivitySession>& session) {
    const Table* table = GetTable(kSessions);
    if (!session || !table)
        return;
    Params values = {{table->GetColumn("StartDate"), session->GetStartDate()},
                     {table->GetColumn("PagesAdded"), static_cast<double>(session->GetPagesAdded())},
                     {table->GetColumn("PagesDeleted"), static_cast<double>(session->GetPagesDeleted())},
                     {table->GetColumn("WordsAdded"), session->GetWordsAdded()},
                     {table->GetColumn("WordsDeleted"), session->GetWordsDeleted()}};
    // A session still open keeps its end NULL, which the totals of closed sessions rely on.
    if (session->GetEndDate() != PWProductivitySession::kUnset)
        values.emplace_back(table->GetColumn("EndDate"), session->GetEndDate());
    table->Update(values, {{table->GetColumn("SessionId"), session->GetSessionId()}});
}

int PWProductivityDatabaseMgr::AddWritingSprint(const std::shared_ptr<PWDBWritingSprint>& sprint) {
    const Table* table = GetTable(kSprints);
    if (!sprint || !table)
        return kNoId;
    Params values = {{table->GetColumn("StartDate"), sprint->GetStartDate()},
                     {table->GetColumn("GMTOffset"), sprint->GetGMTOffset()}};
    if (sprint->GetSecondsGoal() != PWDBWritingSprint::kUnset)
        values.emplace_back(table->GetColumn("SecondsGoals"), sprint->GetSecondsGoal());
    return table->Insert(values);
}

void PWProductivityDatabaseMgr::UpdateWritingSprint(const std::shared_ptr<PWDBWritingSprint>& sprint) {
    const Table* table = GetTable(kSprints);
    if (!sprint || !table)
        return;
    table->Update({{table->GetColumn("EndDate"), sprint->GetEndDate()},
                   {table->GetColumn("ActualSeconds"), sprint->GetActualSeconds()}},
                  {{table->GetColumn("SessionId"), sprint->GetSessionId()}});
}

int PWProductivityDatabaseMgr::AddGoal(const std::shared_ptr<PWProductivityGoal>& goal) {
    const Table* table = GetTable(kGoals);
    if (!goal || !table)
        return kNoId;
    return table->Insert({{table->GetColumn("StartDate"), goal->GetStartDate()},
                          {table->GetColumn("GMTOffset"), goal->GetGMTOffset()},
                          {table->GetColumn("GoalValue"), static_cast<double>(goal->GetGoalValue())},
                          {table->GetColumn("GoalTypeId"), static_cast<int>(goal->GetGoalType())},
                          {table->GetColumn("GoalFrequencyId"), goal->GetGoalFrequency()}});
}

void PWProductivityDatabaseMgr::UpdateGoalEndDate(const std::shared_ptr<PWProductivityGoal>& goal) {
    const Table* table = GetTable(kGoals);
    if (goal && table)
        table->Update({{table->GetColumn("EndDate"), goal->GetEndDate()}},
                      {{table->GetColumn("GoalId"), goal->GetGoalId()}});
}

std::shared_ptr<PWProductivityGoal> PWProductivityDatabaseMgr::GetActiveGoal(int goalType) const {
    const Table* table = GetTable(kGoals);
    if (!table)
        return nullptr;
    Statement statement = Prepare(kSelectActiveGoal);
    if (!statement.BindAll({{table->GetColumn("GoalTypeId"), goalType}}) || !statement.Step())
        return nullptr;
    const Row row = statement.GetRow(table->GetColumns());
    // A column that a damaged or foreign file's table lacks reads as 0, as a NULL does.
    const auto value = [&](const char* column, Value absent = 0) {
        const auto found = row.find(column);
        return found == row.end() ? absent : found->second.GetValue();
    };
    return std::make_shared<PWProductivityGoal>(
        static_cast<PWProductivityGoal::PWGoalType>(value("GoalTypeId").GetInt()),
        static_cast<float>(value("GoalValue", 0.0).GetDouble()), value("GoalFrequencyId").GetInt(),
        value("StartDate").GetInt(), value("GMTOffset").GetInt(), value("GoalId").GetInt());
}

bool PWProductivityDatabaseMgr::Reset() {
    return Open() && RunInTransaction([this] {
               for (const char* table : {kAppSessions, kSessions, kSprints, kGoals, kDocuments}) {
                   if (TableExists(table) && !Execute(std::string("DELETE FROM ") + table))
                       return false;
               }
               return true;
           });
}
