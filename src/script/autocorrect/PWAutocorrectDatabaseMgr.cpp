#include "script/autocorrect/PWAutocorrectDatabaseMgr.h"

#include "core/files/PWProgramPaths.h"

#include <algorithm>
#include <fstream>

using namespace pw::db;

namespace {

/// A misspelling, a tab and its correction on each line.
constexpr char kBuiltInFile[] = "Resources/Corrections.tsv";
constexpr char kTable[] = "autocorrections";

// ?1 is always the misspelling, and ?2 a correction.
constexpr char kLookUp[] = "SELECT COALESCE(UserCorrection, DefaultCorrection) FROM autocorrections WHERE Misspelling = ?1";
constexpr char kSelectInEffect[] = "SELECT Misspelling, DefaultCorrection, UserCorrection FROM autocorrections "
                                   "WHERE COALESCE(UserCorrection, DefaultCorrection, '') <> ''";
constexpr char kInsertBuiltIn[] = "INSERT INTO autocorrections (Misspelling, DefaultCorrection) VALUES (?1, ?2)";
// A built-in row that is switched off is not listed, so a new entry may meet it here.
constexpr char kSetUser[] = "INSERT INTO autocorrections (Misspelling, UserCorrection) VALUES (?1, ?2) "
                            "ON CONFLICT (Misspelling) DO UPDATE SET UserCorrection = ?2";
constexpr char kClearUser[] = "UPDATE autocorrections SET UserCorrection = NULL WHERE Misspelling = ?1";
constexpr char kDelete[] = "DELETE FROM autocorrections WHERE Misspelling = ?1";

Param Text(const std::string& text) {
    return {std::string(), text};
}

PWAutocorrection::Correction UnlessEmpty(std::string text) {
    return text.empty() ? std::nullopt : PWAutocorrection::Correction(std::move(text));
}

} // namespace

bool PWAutocorrectDatabaseMgr::Initialize() {
    if (!PWPenwickDatabaseMgr::Initialize())
        return false;
    const Table table(*this, kTable,
                      {Column("Misspelling", Type::Text, {Column::Flag::PrimaryKey, Column::Flag::NotNull}),
                       Column("DefaultCorrection", Type::Text), Column("UserCorrection", Type::Text)});
    // In one transaction, since a table that was left half filled would never be filled.
    return TableExists(kTable) || RunInTransaction([&] {
               return CreateTableIfNotExists(kTable, table.GetColumns()) && InsertBuiltInCorrections();
           });
}

bool PWAutocorrectDatabaseMgr::InsertBuiltInCorrections() {
    std::ifstream file(pw::paths::GetDataFolder() + kBuiltInFile);
    std::string misspelling;
    std::string correction;
    while (std::getline(file, misspelling, '\t') && std::getline(file, correction)) {
        if (!ExecuteQuery(kInsertBuiltIn, {Text(misspelling), Text(correction)}))
            return false;
    }
    return file.eof();
}

std::string PWAutocorrectDatabaseMgr::LookupCorrection(const std::string& misspelling) const {
    // At every word typed.
    return QueryTextKept(kLookUp, {Text(misspelling)});
}

std::shared_ptr<PWAutocorrections> PWAutocorrectDatabaseMgr::LoadAutocorrections() const {
    auto list = std::make_shared<PWAutocorrections>();
    for (Statement rows = Prepare(kSelectInEffect); rows.Step();)
        list->Add(rows.GetText(0), UnlessEmpty(rows.GetText(1)), UnlessEmpty(rows.GetText(2)));
    list->Sort();
    return list;
}

bool PWAutocorrectDatabaseMgr::SaveChanges(const Entries& updates, const Entries& inserts, const Entries& deletes) {
    const auto store = [this](const PWAutocorrection& entry) {
        const Param misspelling = Text(entry.GetMisspelling());
        const auto& correction = entry.GetUserCorrection();
        return static_cast<bool>(correction ? ExecuteQuery(kSetUser, {misspelling, Text(*correction)})
                                            : ExecuteQuery(kClearUser, {misspelling}));
    };
    const auto remove = [this](const PWAutocorrection& entry) {
        return static_cast<bool>(ExecuteQuery(kDelete, {Text(entry.GetMisspelling())}));
    };
    return RunInTransaction([&] {
        return std::ranges::all_of(updates, store) && std::ranges::all_of(inserts, store) &&
               std::ranges::all_of(deletes, remove);
    });
}
