#include "tests/fuzz/LocalFileFuzzTargets.h"

#include "tests/fuzz/FuzzEnvironment.h"

#include "core/styles/PWFontSpec.h"
#include "core/values/PWUUID.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/db/Statement.h"
#include "platform/files/PWDirectorySpec.h"
#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileStream.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "platform/linux/prefs/PXSettings.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"
#include "platform/linux/spelling/PXUserDictionary.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrintSettings.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityGoal.h"
#include "productivity/PWProductivitySession.h"
#include "script/autocorrect/PWAutocorrectDatabaseMgr.h"
#include "script/autocorrect/PWAutocorrections.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using Seeds = std::vector<std::string>;

// Settings

/// The settings file at the path for as long as it lives, then the empty settings that the fuzzer starts with.
class UsedSettings {
public:
    explicit UsedSettings(const std::string& path) { Use(path, PXSettingsFile::Access::ReadWrite); }
    ~UsedSettings() { Use({}, PXSettingsFile::Access::ReadOnly); }
    UsedSettings(const UsedSettings&) = delete;
    UsedSettings& operator=(const UsedSettings&) = delete;

private:
    static void Use(const std::string& path, PXSettingsFile::Access access) {
        PXSettingsFile::Get().Open(path, access);
        PWPreference::ClearCache();
        PWPrintSettings::GetPrintSettings().LoadPreferences();
    }
};

/// Every value of the application's group as each single kind of setting, and every group inside it as a map, a
/// font and a rectangle.
void ReadEveryValue(const PXSettings& settings) {
    const PWPreference preference;
    if (const PXSettings::Group* values = settings.FindGroup(PXSettings::kApplicationKey)) {
        for (const auto& [name, value] : *values) {
            std::ignore = preference.Get(name, false);
            std::ignore = preference.Get(name, std::int32_t{7});
            std::ignore = preference.Get(name, std::int64_t{7});
            std::ignore = preference.Get(name, std::string("default"));
            std::ignore = preference.Get(name, PWColor());
            std::ignore = preference.Get(name, PWFileSpec());
            std::ignore = preference.Get(name, PWDirectorySpec());
            std::ignore = preference.GetCached(name, std::string());
        }
    }
    const std::string inside = std::string(PXSettings::kApplicationKey) + '\\';
    for (const auto& [path, group] : settings.groups) {
        if (!path.starts_with(inside))
            continue;
        const std::string key = path.substr(inside.size());
        std::ignore = preference.LoadNodeValues(key);
        std::ignore = preference.Get(key, PWFontSpec());
        std::ignore = preference.Get(key, PWGenericRect<int>());
        PWGenericRect<int> bounds;
        preference.LoadBounds(key, bounds);
    }
}

/// What the program reads of its settings as it starts, and writes back as it ends.
void ReadAndStoreRecords() {
    PWAppPrefs prefs;
    std::ignore = prefs.GetRecentItemCount();
    prefs.SetRecentItemCount(prefs.GetRecentItemCount() % PWAppPrefs::kMaxRecentItems + 1);
    PWFontMappingMgr fonts;
    fonts.LoadFromPrefs();
    fonts.SaveToPrefs();
    PWPrintSettings::GetPrintSettings().LoadPreferences();
    PWPreference().Save("Fuzzed", std::int32_t{1});
}

/// A value that the program did not write must come through its writing unchanged.
void CheckKept(const PXSettings& before, const PXSettings& after) {
    for (const auto& [path, group] : before.groups) {
        for (const auto& [name, value] : group) {
            const PXSettings::Value* kept = after.Find(path, name);
            if (!kept)
                throw std::logic_error(
                    fmt::format("The setting {} of {} was lost when the file was written", name, path));
            const bool written = !PXSettings::NameOrder()(path, PXSettings::kApplicationKey) &&
                                 !PXSettings::NameOrder()(PXSettings::kApplicationKey, path);
            if (!written && *kept != value)
                throw std::logic_error(
                    fmt::format("The setting {} of {} changed when the file was written", name, path));
        }
    }
}

// Databases

/// Each database, as a table from its file's name to a manager of it.
template <typename Manager>
std::unique_ptr<PWPenwickDatabaseMgr> Make() {
    return std::make_unique<Manager>();
}
constexpr std::unique_ptr<PWPenwickDatabaseMgr> (*kDatabases[])() = {
    Make<PWProductivityDatabaseMgr>, Make<PWAutocorrectDatabaseMgr>, Make<PWAnalyticsDatabaseMgr>};

void RemoveFile(const PWPenwickDatabaseMgr& database) {
    std::error_code ignored;
    std::filesystem::remove(database.GetDatabasePath(), ignored);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(database.GetDatabasePath() + suffix, ignored);
}

/// A day of local-epoch seconds.
constexpr int kDay = 24 * 60 * 60;

/// What the dashboard, the writing statistics and the next session ask of the record.
void UseProductivity(PWProductivityDatabaseMgr& database) {
    using Grouping = PWProductivityDatabaseMgr::Grouping;
    for (const int type : {+PWProductivityGoal::kWords, +PWProductivityGoal::kPages, +PWProductivityGoal::kTime, 9})
        std::ignore = database.GetActiveGoal(type);
    std::ignore = database.GetCurWritingStreak();
    std::ignore = database.GetLongestWritingStreak();
    std::ignore = database.GetMostProductiveDays();
    std::ignore = database.GetMostProductiveHours();
    // A stretch of the dashboard's from the first session on, wherever a damaged file puts it.
    const int first = std::clamp(database.GetFirstSessionDate(), 0, std::numeric_limits<int>::max() - 400 * kDay);
    std::ignore = database.GetTotalsByPeriod(first, first + 2 * kDay, Grouping::Hours);
    std::ignore = database.GetTotalsByPeriod(first, first + 31 * kDay, Grouping::Days);
    std::ignore = database.GetTotalsByPeriod(first, first + 366 * kDay, Grouping::Months);
    std::ignore = database.GetPagesAddedForMonth(1, 2025);
    std::ignore = database.GetWritingTimeForDay(first);
    std::ignore = database.MakeWritingStatsReport();
    std::string documentId;
    const int document = database.FindDocument("/scripts/a.pwx", documentId);
    const int run = database.StartAppSession();
    auto session = std::make_shared<PWProductivitySession>(PWUUID(), document, first + kDay, 0);
    session->SetSessionId(database.AddProductivitySession(session));
    session->AddWords(3);
    session->SetEndDate(first + kDay + 60);
    database.UpdateProductivitySession(session);
    database.EndAppSession(run);
}

void UseAutocorrect(PWAutocorrectDatabaseMgr& database) {
    const std::shared_ptr<PWAutocorrections> corrections = database.LoadAutocorrections();
    for (int row = 0; row < corrections->GetCount(); ++row)
        std::ignore = database.LookupCorrection(corrections->GetEntry(row)->GetMisspelling());
    corrections->SetCorrection("teh", "the");
    std::ignore = corrections->SaveChanges();
}

void UseAnalytics(PWAnalyticsDatabaseMgr& database) {
    std::vector<PWAnalyticsEvent> events = database.LoadAll();
    PWAnalyticsEvent event;
    for (const char* field : {analytics::kNow, analytics::kName, analytics::kUser, analytics::kHardware,
                              analytics::kSessionId, analytics::kVersion})
        event.fields[field] = "1";
    database.Insert(event);
    events.push_back(event);
    std::ignore = database.RemoveAll(events);
}

void Use(PWPenwickDatabaseMgr& database) {
    if (auto* productivity = dynamic_cast<PWProductivityDatabaseMgr*>(&database))
        UseProductivity(*productivity);
    else if (auto* autocorrect = dynamic_cast<PWAutocorrectDatabaseMgr*>(&database))
        UseAutocorrect(*autocorrect);
    else if (auto* events = dynamic_cast<PWAnalyticsDatabaseMgr*>(&database))
        UseAnalytics(*events);
}

/// The file as SQL that makes it again: its tables, indexes and rows.
std::string Dump(const PWDatabaseMgr& database) {
    std::string sql;
    std::vector<std::string> tables;
    for (pw::db::Statement schema = database.Prepare("SELECT type, name, sql FROM sqlite_master WHERE sql NOT NULL");
         schema.Step();) {
        sql += schema.GetText(2) + ";\n";
        if (schema.GetText(0) == "table")
            tables.push_back(schema.GetText(1));
    }
    for (const std::string& table : tables) {
        std::vector<std::string> quoted;
        for (pw::db::Statement columns =
                 database.Prepare(fmt::format("SELECT name FROM pragma_table_info('{}')", table));
             columns.Step();)
            quoted.push_back(fmt::format("quote(\"{}\")", columns.GetText(0)));
        const std::string select = fmt::format("SELECT 'INSERT INTO \"{}\" VALUES(' || {} || ');' FROM \"{}\"", table,
                                               fmt::join(quoted, " || ',' || "), table);
        for (pw::db::Statement rows = database.Prepare(select); rows.Step();)
            sql += rows.GetText(0) + "\n";
    }
    return sql;
}

// The user dictionary

/// A dictionary of a few words in the encoding that most of those installed declare, made once.
const PXSpellCheckEngineImp::Locations& SmallDictionary(const std::string& userDictionary) {
    static PXSpellCheckEngineImp::Locations locations = [] {
        const std::string folder =
            FuzzEnvironment::Files().Write("hunspell/en_US.aff", "SET UTF-8\nTRY esianrtolcdu\n");
        FuzzEnvironment::Files().Write("hunspell/en_US.dic", "3\nscene\nwriter\ncafé\n");
        return PXSpellCheckEngineImp::Locations{{std::filesystem::path(folder).parent_path().string()}, {}};
    }();
    locations.userDictionary = userDictionary;
    return locations;
}

} // namespace

void ReadSettingsFile(std::string_view bytes) {
    const PXSettings parsed = PXSettings::Parse(bytes);
    if (PXSettings::Parse(parsed.ToText()) != parsed)
        throw std::logic_error("The settings read back are not those written");
    const std::string path = FuzzEnvironment::Files().Write("settings.conf", bytes);
    const UsedSettings used(path);
    ReadEveryValue(parsed);
    ReadAndStoreRecords();
    CheckKept(parsed, PXSettings::Parse(PWFileStream::ReadAll(PWFileSpec(path))));
}

Seeds SettingsFileSeeds() {
    const std::string path = FuzzEnvironment::Files().Write("settings.conf", "");
    const UsedSettings used(path);
    PWPreference preference;
    preference.Save("Day Mode", true);
    preference.Save("navigator.version", std::int32_t{3});
    preference.Save("Last Run", std::int64_t{1'700'000'000'000});
    preference.Save("Documents Folder", std::string("/home/ann/Scripts = [drafts] 100%"));
    preference.Save("Page Color", PWColor(255, 128, 0));
    preference.Save("Colors:Scene", PWColor(0, 0, 255));
    preference.Save("Recent", PWStringMap{{"1", "/home/ann/a.pwx"}, {"2", "/home/ann/b.pwx"}});
    preference.Save("Script Font", PWFontSpec());
    preference.SaveBounds("Main Window", PWGenericRect<int>{10, 20, 800, 600});
    preference.Save(R"(..\..\Shared Value)", std::string("outside"));
    ReadAndStoreRecords();
    return {PWFileStream::ReadAll(PWFileSpec(path)),
            "[Other\\Group]\nName=text:%0A%3D\nn=int:-2147483648\nb=binary:%00%FF\n[x]\n=int64:1\n"};
}

void ReadDatabases(std::string_view bytes) {
    const std::string sql(bytes);
    // A first line that names a file, as the seeds' comment does, keeps the input to that database: a new file of
    // corrections is filled with a thousand built-in ones, which would otherwise be most of every run.
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    const bool namesOne = std::ranges::any_of(
        kDatabases, [&](auto make) { return firstLine.find(make()->GetFileName()) != std::string_view::npos; });
    for (const auto make : kDatabases) {
        if (namesOne && firstLine.find(make()->GetFileName()) == std::string_view::npos)
            continue;
        {
            const std::unique_ptr<PWPenwickDatabaseMgr> written = make();
            RemoveFile(*written);
            // Writing the file need not wait for the disk: it is only read again by this process.
            if (written->Open() && written->Execute("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;"))
                std::ignore = written->Execute(sql);
        }
        const std::unique_ptr<PWPenwickDatabaseMgr> database = make();
        if (database->Initialize())
            Use(*database);
    }
}

Seeds DatabaseSeeds() {
    Seeds seeds;
    for (const auto make : kDatabases) {
        const std::unique_ptr<PWPenwickDatabaseMgr> database = make();
        RemoveFile(*database);
        if (!database->Initialize())
            throw std::runtime_error("A database cannot be made");
        Use(*database);
        Use(*database);
        seeds.push_back(fmt::format("-- {}\n{}", database->GetFileName(), Dump(*database)));
    }
    return seeds;
}

void ReadUserDictionary(std::string_view bytes) {
    const std::string path = FuzzEnvironment::Files().Write("User Dictionary.pwdct", bytes);
    PXSpellCheckEngineImp engine(SmallDictionary(path));
    engine.Initialize();
    std::ignore = engine.CheckText("The writer's café scene, and Zoë's.", SpellCheckMode::Walk, 0);
    std::ignore = engine.GetSuggestions("scen");
    std::ignore = engine.LearnWord("Zoë");
    std::ignore = engine.UnlearnWord("scene");

    // Whatever the words, a dictionary that it may write reads back as it was left.
    PXUserDictionary dictionary(path);
    std::ignore = dictionary.Add("Ann");
    std::ignore = dictionary.Remove("Zoë");
    PXUserDictionary reread(path);
    reread.Load();
    if (dictionary.IsWritable() && reread.GetWords() != dictionary.GetWords())
        throw std::logic_error("The user dictionary reads back other words than it wrote");
}

Seeds UserDictionarySeeds() {
    return {"scene\nZoë\nINT\n", "Ann\n\nBob\r\n", std::string("a\0b\n", 4)};
}
