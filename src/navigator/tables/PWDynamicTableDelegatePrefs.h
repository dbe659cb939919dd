#pragma once

#include "platform/prefs/DeveloperSettings.h"

#include <string>

class PWDynamicTable;
class PWScript;

/// Where one kind of table keeps its sort, and two questions of policy. Stateless.
class PWDynamicTableDelegatePrefs {
public:
    virtual ~PWDynamicTableDelegatePrefs() = default;

    /// Whether the settings live in the document, so that the table applies them again when another becomes active.
    [[nodiscard]] virtual bool IsStoredInDocument() const = 0;
    /// Whether a saved column layout marks the document modified.
    [[nodiscard]] virtual bool MarksDocumentModified() const = 0;
    virtual void SetSort(PWDynamicTable& table, PWScript* script, const std::string& sortColumn, bool ascending) = 0;
    /// Empty when none is stored.
    [[nodiscard]] virtual std::string GetSortColumn(const PWDynamicTable& table, const PWScript* script) const = 0;
    [[nodiscard]] virtual bool GetSortAscending(const PWDynamicTable& table, const PWScript* script) const = 0;
};

/// Preferences kept in the script: in the table's own settings record (`PWTableSettings`, under the table's
/// UUID) when the script has one, and always also in the older store by table name.
class PWDynamicTableDelegateXMLPrefs : public PWDynamicTableDelegatePrefs {
public:
    /// The table name of the older store, such as "NavDynScenes".
    explicit PWDynamicTableDelegateXMLPrefs(std::string tableName) : mTableName(std::move(tableName)) {}

    [[nodiscard]] bool IsStoredInDocument() const override { return true; }
    [[nodiscard]] bool MarksDocumentModified() const override { return true; }
    void SetSort(PWDynamicTable& table, PWScript* script, const std::string& sortColumn, bool ascending) override;
    [[nodiscard]] std::string GetSortColumn(const PWDynamicTable& table, const PWScript* script) const override;
    [[nodiscard]] bool GetSortAscending(const PWDynamicTable& table, const PWScript* script) const override;

protected:
    /// The older store, which the tags table keeps in members of its own.
    virtual void StoreNamed(PWScript& script, const std::string& sortColumn, bool ascending);
    [[nodiscard]] virtual std::string GetNamedSortColumn(const PWScript& script) const;
    [[nodiscard]] virtual bool GetNamedSortAscending(const PWScript& script) const;

private:
    std::string mTableName;
};

/// The tags table's: its older store is the script's tags-table members.
class PWDynamicTableDelegatePrefsTags : public PWDynamicTableDelegateXMLPrefs {
public:
    PWDynamicTableDelegatePrefsTags() : PWDynamicTableDelegateXMLPrefs("Tags") {}

protected:
    void StoreNamed(PWScript& script, const std::string& sortColumn, bool ascending) override;
    [[nodiscard]] std::string GetNamedSortColumn(const PWScript& script) const override;
    [[nodiscard]] bool GetNamedSortAscending(const PWScript& script) const override;
};

/// The built-in values of experimental settings, which alone apply. The first use of a key in the process removes
/// any value stored under "experimental." + key.
namespace PWExperimentalSettings {

inline constexpr std::string_view kNavigatorVersionKey = "navigator.version";
inline constexpr std::string_view kNavigatorVersion = "17168038440106159991";

} // namespace PWExperimentalSettings
