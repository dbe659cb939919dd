#pragma once

#include "script/PWTableSettings.h"

#include <functional>
#include <map>

/// The layouts of the Navigator's tables that are saved with a script: whole records by their identifiers, and the
/// single values by table name that older documents hold.
class PWTableSettingsStore {
public:
    using Columns = std::vector<PWTableTypes::ColumnInfo>;

    [[nodiscard]] const PWTableSettings* FindTableSettings(const PWUUID& id) const;
    [[nodiscard]] PWTableSettings GetTableSettingsOrDefault(const PWUUID& id, const std::string& tableIdentifier) const;
    /// True when that changed anything. A new record without a sort column sorts by its first.
    bool SetTableSettings(const PWUUID& id, PWTableSettings settings);
    void SwapTableSettings(std::vector<PWTableSettings>& records) { mRecords.swap(records); }
    /// In the order in which they were stored.
    void VisitTableSettings(const std::function<void(PWTableSettings&)>& visitor);

    [[nodiscard]] Columns GetTableColumns(const std::string& table) const { return GetNamed(table).columns; }
    void SetTableColumns(const std::string& table, Columns columns) { mNamed[table].columns = std::move(columns); }
    /// The sort column, and whether it ascends.
    [[nodiscard]] std::string GetTableStringSetting(const std::string& table) const {
        return GetNamed(table).sortColumn;
    }
    void SetTableStringSetting(const std::string& table, std::string text) {
        mNamed[table].sortColumn = std::move(text);
    }
    [[nodiscard]] bool GetTableFlagSetting(const std::string& table) const { return GetNamed(table).sortAscending; }
    void SetTableFlagSetting(const std::string& table, bool flag) { mNamed[table].sortAscending = flag; }
    /// Renames a character's two columns in the scenes table, and moves them to its end.
    void RetitleCharacterColumns(const std::string& oldName, const std::string& newName);

    [[nodiscard]] const Columns& GetTagsTableColumns() const { return mTags.columns; }
    void SetTagsTableColumns(Columns columns) { mTags.columns = std::move(columns); }
    [[nodiscard]] const std::string& GetTagsTableStringSetting() const { return mTags.sortColumn; }
    void SetTagsTableStringSetting(std::string text) { mTags.sortColumn = std::move(text); }
    [[nodiscard]] bool GetTagsTableFlag() const { return mTags.sortAscending; }
    void SetTagsTableFlag(bool flag) { mTags.sortAscending = flag; }

protected:
    /// In the titles of the scenes and tags tables, wherever the name stands as a whole.
    void RenameCharacterInColumns(const std::string& oldName, const std::string& newName);

private:
    [[nodiscard]] PWTableSettings GetNamed(const std::string& table) const;

    std::vector<PWTableSettings> mRecords;
    std::map<std::string, PWTableSettings> mNamed;
    PWTableSettings mTags;
};
