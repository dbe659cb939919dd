#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/values/PWUUID.h"
#include "platform/db/PWDBRecords.h"
#include "platform/db/PWPenwickDatabaseMgr.h"
#include "productivity/PWProductivityGoal.h"

#include <memory>
#include <string>
#include <vector>

class PWProductivitySession;

/// The record of how the writer works, in "productivity.db": runs of the program, writing sessions, sprints, goals
/// and the scripts written in.
///
/// Every date is a local-epoch time (see PWSQLite::DateTime), so SQLite's 'unixepoch' dates, weekdays and hours are
/// the writer's own. Nothing throws: while the file cannot be used, inserts give -1, totals 0 and lookups nothing.
/// For the UI thread.
class PWProductivityDatabaseMgr : public PWPenwickDatabaseMgr, public PWAbstractSingleton<PWProductivityDatabaseMgr> {
public:
    static constexpr int kNoId = -1;
    static constexpr int kSchemaVersion = 2;

    /// Opens the file, brings a version-1 file up to date and creates whatever tables are missing. A file that is
    /// not a database, or a damaged one, is set aside under another name and the record starts afresh.
    bool Initialize() override;
    /// Opens the file afresh when, since it was opened, it was deleted or moved away or can no longer be read as a
    /// database, whose writes would otherwise be lost. True when it did: the record is then empty.
    bool ReopenIfLost();
    [[nodiscard]] std::string GetFileName() const override { return "productivity.db"; }
    [[nodiscard]] int GetSchemaVersion() const override { return kSchemaVersion; }

    // Records.

    [[nodiscard]] int StartAppSession();
    void EndAppSession(int sessionId);
    /// The new document index.
    int AddDocument(const PWUUID& document, const std::string& path);
    /// The index of the document last saved at the path, and its id into `documentId`; kNoId when none.
    [[nodiscard]] int FindDocument(const std::string& path, std::string& documentId) const;
    void SetDocumentPath(const std::string& path, int documentIndex);
    int AddProductivitySession(const std::shared_ptr<PWProductivitySession>& session);
    void UpdateProductivitySession(const std::shared_ptr<PWProductivitySession>& session);
    int AddWritingSprint(const std::shared_ptr<PWDBWritingSprint>& sprint);
    void UpdateWritingSprint(const std::shared_ptr<PWDBWritingSprint>& sprint);
    int AddGoal(const std::shared_ptr<PWProductivityGoal>& goal);
    void UpdateGoalEndDate(const std::shared_ptr<PWProductivityGoal>& goal);
    /// The open goal of the type; empty when none.
    [[nodiscard]] std::shared_ptr<PWProductivityGoal> GetActiveGoal(int goalType) const;
    /// Empties every table of records in one transaction. The schema stays.
    bool Reset();

    // Statistics. Streaks are counted in days on which the program was started, and are at least 1.

    [[nodiscard]] int GetCurWritingStreak() const;
    [[nodiscard]] int GetLongestWritingStreak() const;
    /// One or two weekdays, "Mon & Thu", in weekday order; empty when no session added pages.
    [[nodiscard]] std::string GetMostProductiveDays() const;
    /// "9-11am" for two adjacent hours, "9-10am, 2-3pm" otherwise; empty when no session added pages.
    [[nodiscard]] std::string GetMostProductiveHours() const;
    [[nodiscard]] static std::string GetHourLabel(int hour);
    /// The earliest session's start, 0 when there is none.
    [[nodiscard]] int GetFirstSessionDate() const;

    /// Sessions that started at or after `start` and, unless `end` is -1, ended by `end`.
    [[nodiscard]] float GetPagesAdded(int start, int end) const;
    [[nodiscard]] float GetPagesAddedSince(int start) const { return GetPagesAdded(start, kNoId); }
    [[nodiscard]] float GetPagesAddedForDay(int date) const;
    [[nodiscard]] float GetPagesAddedForHour(int hour, int date) const;
    [[nodiscard]] float GetPagesAddedForMonth(int month, int year) const;
    [[nodiscard]] float GetWordsAdded(int start, int end) const;
    [[nodiscard]] float GetWordsAddedSince(int start) const { return GetWordsAdded(start, kNoId); }
    [[nodiscard]] float GetWordsAddedForDay(int date) const;
    [[nodiscard]] float GetWordsAddedForHour(int hour, int date) const;
    [[nodiscard]] float GetWordsAddedForMonth(int month, int year) const;
    /// Seconds; a session still open adds none.
    [[nodiscard]] int GetWritingTime(int start, int end) const;
    [[nodiscard]] int GetWritingTimeSince(int start) const { return GetWritingTime(start, kNoId); }
    [[nodiscard]] int GetWritingTimeForDay(int date) const;
    [[nodiscard]] int GetWritingTimeForHour(int hour, int date) const;
    [[nodiscard]] int GetWritingTimeForMonth(int month, int year) const;

    /// The sum of a column, or of an expression of columns, over the sessions that the condition picks.
    [[nodiscard]] float SumOver(std::string_view column, const std::string& where, const pw::db::Params& params) const;

    /// A bar of the dashboard: the sessions that started in one hour, day or month.
    struct PeriodTotals {
        double pages = 0;
        double words = 0;
        std::int64_t seconds = 0;
    };
    /// How the sessions of a stretch are grouped, one query for the whole stretch.
    enum class Grouping { Hours, Days, Months };
    /// From the period that holds `start` to the one that holds `last`, one entry a period, in order.
    [[nodiscard]] std::vector<PeriodTotals> GetTotalsByPeriod(int start, int last, Grouping grouping) const;
    /// The sessions stored since the one with the id, that one included, whatever the clock said when they began:
    /// rows are numbered in the order they are added. A session still open adds no seconds.
    [[nodiscard]] PeriodTotals GetTotalsFromSession(int firstSessionId) const;

    // The writing statistics report.

    /// Asks where to save the report, offering a name that holds the range, and writes it there.
    /// False when the user cancelled or the file could not be written; the latter is reported to the user.
    bool ExportWritingStats(const std::string& rangeText);
    /// The report as CSV, one line a day with sessions, oldest first.
    [[nodiscard]] std::string MakeWritingStatsReport() const;
    /// Replaces the file whole; throws PWFileException when it cannot be written.
    void WriteWritingStatsFile(const std::string& path) const;

protected:
    void Upgrade(int storedVersion, int expectedVersion) override;

private:
    void CreateRecordTables();
    /// Whether the open file can no longer be read as a database, or holds a damaged page: every page is read when
    /// `checkPages` is set or the last call met damage.
    [[nodiscard]] bool IsDamaged(bool checkPages) const;
    /// Whether the connection's last call failed on a damaged file.
    [[nodiscard]] bool HasLastCallMetDamage() const;
    /// Moves the closed file and its journal aside, keeping them for whoever wants to look.
    void SetAside() const;
    [[nodiscard]] float QuerySum(std::string_view column, std::string_view where, const pw::db::Params& params) const;
};
