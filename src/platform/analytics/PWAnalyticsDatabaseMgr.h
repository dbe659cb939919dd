#pragma once

#include "platform/analytics/PWAnalyticsEvent.h"
#include "platform/db/PWPenwickDatabaseMgr.h"

/// The usage events waiting to be sent, one row each in "events.db". Failures are quiet: the queue in memory goes on.
class PWAnalyticsDatabaseMgr final : public PWPenwickDatabaseMgr, public PWLocalStoreImp {
public:
    static constexpr int kSchemaVersion = 4;

    /// Brings a file of an older version up to date; a newer one is used as it is.
    bool Initialize() override;
    [[nodiscard]] std::string GetFileName() const override { return "events.db"; }
    [[nodiscard]] int GetSchemaVersion() const override { return kSchemaVersion; }
    /// Files before version 4 kept no version, which their columns tell.
    [[nodiscard]] int DetectVersion();

    void Insert(const PWAnalyticsEvent& event) override;
    void UpdateField(const PWAnalyticsEvent& event, const std::string& column, const std::string& text) override;
    void Remove(const PWAnalyticsEvent& event) override;
    [[nodiscard]] std::vector<PWAnalyticsEvent> LoadAll() override;
    bool RemoveAll(const std::vector<PWAnalyticsEvent>& events) override;

protected:
    void Upgrade(int storedVersion, int expectedVersion) override;

private:
    void CreateEventsTable();
    void UpgradeColumns(int from);
};
