#include "navigator/tables/PWDynamicTableDelegatePrefs.h"

#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "script/PWScript.h"

namespace {

/// The table's own record is the store while the Navigator of this version is the one in use.
bool UsesTableRecords() {
    return PWExperimentalSettings::GetDefaultString(PWExperimentalSettings::kNavigatorVersionKey,
                                                    PWExperimentalSettings::kNavigatorVersion) ==
           PWExperimentalSettings::kNavigatorVersion;
}

const PWTableSettings* FindRecord(const PWDynamicTable& table, const PWScript& script) {
    return UsesTableRecords() ? script.FindTableSettings(table.GetUUID()) : nullptr;
}

} // namespace

void PWDynamicTableDelegateXMLPrefs::SetSort(PWDynamicTable& table, PWScript* script, const std::string& sortColumn,
                                             bool ascending) {
    if (!script)
        return;
    StoreNamed(*script, sortColumn, ascending);
    const PWTableSettings* record = script->FindTableSettings(table.GetUUID());
    if (!record)
        return;
    PWTableSettings changed = *record;
    changed.sortColumn = sortColumn;
    changed.sortAscending = ascending;
    if (script->SetTableSettings(table.GetUUID(), std::move(changed)) && table.GetDelegate())
        PWDynamicTableDelegate::MarkScriptModified(table, script);
}

std::string PWDynamicTableDelegateXMLPrefs::GetSortColumn(const PWDynamicTable& table, const PWScript* script) const {
    if (!script)
        return {};
    const PWTableSettings* record = FindRecord(table, *script);
    return record ? record->sortColumn : GetNamedSortColumn(*script);
}

bool PWDynamicTableDelegateXMLPrefs::GetSortAscending(const PWDynamicTable& table, const PWScript* script) const {
    if (!script)
        return true;
    const PWTableSettings* record = FindRecord(table, *script);
    return record ? record->sortAscending : GetNamedSortAscending(*script);
}

void PWDynamicTableDelegateXMLPrefs::StoreNamed(PWScript& script, const std::string& sortColumn, bool ascending) {
    script.SetTableStringSetting(mTableName, sortColumn);
    script.SetTableFlagSetting(mTableName, ascending);
}

std::string PWDynamicTableDelegateXMLPrefs::GetNamedSortColumn(const PWScript& script) const {
    return script.GetTableStringSetting(mTableName);
}

bool PWDynamicTableDelegateXMLPrefs::GetNamedSortAscending(const PWScript& script) const {
    return script.GetTableFlagSetting(mTableName);
}

void PWDynamicTableDelegatePrefsTags::StoreNamed(PWScript& script, const std::string& sortColumn, bool ascending) {
    script.SetTagsTableStringSetting(sortColumn);
    script.SetTagsTableFlag(ascending);
}

std::string PWDynamicTableDelegatePrefsTags::GetNamedSortColumn(const PWScript& script) const {
    return script.GetTagsTableStringSetting();
}

bool PWDynamicTableDelegatePrefsTags::GetNamedSortAscending(const PWScript& script) const {
    return script.GetTagsTableFlag();
}
