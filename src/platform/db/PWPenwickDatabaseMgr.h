#pragma once

#include "platform/db/PWDatabaseMgr.h"

#include <optional>

/// A database of the application's own: a file in the user's "Data" folder that records its schema version.
/// A subclass names its file and version, overrides Upgrade(), and registers its tables after Initialize().
class PWPenwickDatabaseMgr : public PWDatabaseMgr {
public:
    static constexpr int kUnknownVersion = -1;

    /// Stamps a new file with the version, and upgrades an older one wholly or not at all; the version of a newer
    /// one is left as it is. False, and closed, when the file cannot be used as a database.
    bool Initialize() override;

    /// Creates the folder if it is missing.
    [[nodiscard]] PWDirectory GetDatabaseDirectory() const override;
    [[nodiscard]] std::string GetDatabasePath() const override;

    /// True only when the file lacked the table.
    bool CreateVersionTable();
    /// The highest version that the file has had, or kUnknownVersion.
    [[nodiscard]] int ReadSchemaVersion();
    void WriteSchemaVersion();

    /// As QueryInt(), but tells a failed statement from a 0.
    [[nodiscard]] std::optional<int> QueryFirstInt(std::string_view sql, const pw::db::Params& params = {}) const;

protected:
    /// Changes the schema, inside a transaction; the new version is recorded afterwards. Here it throws.
    virtual void Upgrade(int storedVersion, int expectedVersion);

private:
    bool UpdateSchema();
};
