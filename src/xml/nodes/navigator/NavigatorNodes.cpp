#include "xml/nodes/navigator/NavigatorNodes.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "tables/NavigatorTables.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <boost/uuid/name_generator_sha1.hpp>

#include <algorithm>

using pw::navigator::v2::kTableType_Script;
using pw::navigator::v2::kTableType_Tags;

namespace {

constexpr std::string_view kSettings = "TableColumnSettings";
constexpr std::string_view kColumn = "Column";

/// The namespace of the ids made from texts that are no identifiers.
constexpr PWUUID::Bytes kRecordNamespace{0x8e, 0x31, 0x52, 0x0c, 0x6d, 0x94, 0x4b, 0x7a,
                                         0xa1, 0x15, 0xf3, 0x02, 0x4e, 0x9d, 0x60, 0xb8};

std::vector<PWTableTypes::ColumnInfo> DefaultColumns(std::string_view panelType) {
    std::vector<PWTableTypes::ColumnInfo> columns;
    if (const auto* kind = pw::tables::FindNavigatorTable(panelType))
        for (const auto& column : kind->columns)
            columns.push_back({std::string(column.title), column.width, {}});
    return columns;
}

std::string DefaultSortColumn(std::string_view panelType) {
    const auto* kind = pw::tables::FindNavigatorTable(panelType);
    return kind ? std::string(kind->sortColumn) : std::string();
}

bool IsRepeat(const std::vector<PWTableTypes::ColumnInfo>& columns, const PWTableTypes::ColumnInfo& column,
              bool exact) {
    return std::ranges::any_of(columns, [&](const PWTableTypes::ColumnInfo& earlier) {
        if (earlier.userType != column.userType)
            return false;
        return exact ? earlier.title == column.title
                     : earlier.title.size() == column.title.size() &&
                           PWStringUtils::CompareNoCase(earlier.title, column.title) == 0;
    });
}

/// The current element's "Column" children, without repeats; none when it has no such child.
std::optional<std::vector<PWTableTypes::ColumnInfo>> ReadColumnInfos(PWXML& xml, bool exact) {
    if (!xml.HasChild(kColumn))
        return std::nullopt;
    std::vector<PWTableTypes::ColumnInfo> columns;
    xml.ForEachChild(kColumn, [&] {
        PWTableTypes::ColumnInfo column{xml.GetText(), xml.GetAttributeInt("Width"), xml.GetAttribute("UserType")};
        if (!column.title.empty() && !IsRepeat(columns, column, exact))
            columns.push_back(std::move(column));
    });
    return columns;
}

} // namespace

PWUUID pw::xml::ReadRecordID(std::string_view text) {
    if (text.empty())
        return PWUUIDTools::CreateUUID();
    PWUUID id;
    if (PWUUIDTools::ParseUUID(text, id))
        return id;
    boost::uuids::uuid space{};
    std::ranges::copy(kRecordNamespace, space.begin());
    const boost::uuids::uuid made = boost::uuids::name_generator_sha1(space)(text.data(), text.size());
    PWUUID::Bytes bytes{};
    std::copy(made.begin(), made.end(), bytes.begin());
    return PWUUID(bytes);
}

// ---- Table column settings

namespace pw::xml::v5 {

bool PWXMLTableColumnSettingsNode::Read() {
    if (!mXML.HasChild(kSettings))
        return false;
    mXML.ForEachChild(kSettings, [this] { ReadOne(); });
    for (const PWUUID& id : mOrder)
        mScript.SetTableSettings(id, mRecords.at(id));
    return true;
}

PWTableSettings& PWXMLTableColumnSettingsNode::RecordFor(const PWUUID& id) {
    const auto [record, added] = mRecords.try_emplace(id);
    if (added) {
        record->second.id = id;
        mOrder.push_back(id);
    }
    return record->second;
}

void PWXMLTableColumnSettingsNode::ReadAscending(bool& ascending) const {
    const std::string& text = mXML.GetAttribute("IsSortAscending");
    if (IsYesNo(text))
        ascending = ParseYesNo(text, false);
}

void PWXMLTableColumnSettingsNode::ReadOne() {
    if (const std::string& identifier = mXML.GetAttribute("TableIdentifier"); !identifier.empty())
        mIdentifier = identifier;
    if (mIdentifier.empty())
        return;
    const std::optional<std::vector<PWTableTypes::ColumnInfo>> columns = ReadColumnInfos(mXML, false);
    // The settings by name, which older versions of the program read.
    if (const std::string& sortColumn = mXML.GetAttribute("SortColumn"); !sortColumn.empty())
        mScript.SetTableStringSetting(mIdentifier, sortColumn);
    if (const std::string& ascending = mXML.GetAttribute("IsSortAscending"); IsYesNo(ascending))
        mScript.SetTableFlagSetting(mIdentifier, ParseYesNo(ascending, false));
    if (columns)
        mScript.SetTableColumns(mIdentifier, *columns);

    PWTableSettings& record = RecordFor(ReadRecordID(mXML.GetAttribute("id")));
    record.tableIdentifier = mIdentifier;
    record.sortColumn = mXML.GetAttribute("SortColumn");
    ReadAscending(record.sortAscending);
    record.label = mXML.GetAttribute("Label").empty() ? mDefaultLabel : mXML.GetAttribute("Label");
    record.filter = mXML.GetAttribute("Filter");
    if (columns)
        record.columns = *columns;
}

void PWXMLTableColumnSettingsNode::WriteColumns(const std::vector<PWTableTypes::ColumnInfo>& columns) {
    for (const PWTableTypes::ColumnInfo& column : columns) {
        const PWXMLNewNode node(mXML, kColumn);
        mXML.SetAttribute("Width", column.width);
        if (!column.userType.empty())
            mXML.SetAttribute("UserType", column.userType);
        mXML.AddText(column.title);
    }
}

void PWXMLTableColumnSettingsNode::ReadSeveral() {
    mXML.ForEachChild(kSettings, [this] {
        if (!mXML.HasAttribute("TableIdentifier"))
            return;
        const std::string identifier = mXML.GetAttribute("TableIdentifier");
        std::vector<PWTableTypes::ColumnInfo> columns = mScript.GetTableColumns(identifier);
        for (PWTableTypes::ColumnInfo& column :
             ReadColumnInfos(mXML, false).value_or(std::vector<PWTableTypes::ColumnInfo>()))
            if (!IsRepeat(columns, column, false))
                columns.push_back(std::move(column));
        mScript.SetTableColumns(identifier, std::move(columns));
    });
}

} // namespace pw::xml::v5

namespace pw::xml::v6 {

void PWXMLTableColumnSettingsNode::ReadOne() {
    if (const std::string& identifier = mXML.GetAttribute("TableIdentifier"); !identifier.empty())
        mIdentifier = identifier;
    if (mIdentifier.empty())
        return;
    PWTableSettings& record = RecordFor(ReadRecordID(mXML.GetAttribute("id")));
    record.tableIdentifier = mIdentifier;
    record.sortColumn = mXML.GetAttribute("SortColumn");
    ReadAscending(record.sortAscending);
    record.label = mXML.GetAttribute("Label");
    record.filter = mXML.GetAttribute("Filter");
    if (auto columns = ReadColumnInfos(mXML, false))
        record.columns = std::move(*columns);
}

void PWXMLTableColumnSettingsNode::Write(const std::string& identifier) {
    mScript.VisitTableSettings([&](PWTableSettings& record) {
        if (record.tableIdentifier != identifier)
            return;
        const PWXMLNewNode node(mXML, kSettings);
        mXML.SetAttribute("id", record.id.ToString());
        mXML.SetAttribute("TableIdentifier", record.tableIdentifier);
        mXML.SetAttribute("IsSortAscending", FormatYesNo(record.sortAscending));
        mXML.SetAttribute("SortColumn", record.sortColumn);
        mXML.SetAttribute("Label", record.label);
        mXML.SetAttribute("Filter", record.filter);
        WriteColumns(record.columns);
    });
}

} // namespace pw::xml::v6

// ---- The scenes and tags tables

namespace pw::xml::navigator {

namespace {

bool ReadVersion4(PWXML& xml, PWScript& script) {
    const PWXMLReadNode node(xml, "CharacterNavigatorPreferences");
    if (!node)
        return false;
    const std::string scenes(kTableType_Script);
    PWTableSettings record;
    if (xml.HasAttribute("SortColumn")) {
        record.sortColumn = xml.GetAttribute("SortColumn");
        script.SetTableStringSetting(scenes, record.sortColumn);
    }
    if (const std::string& ascending = xml.GetAttribute("IsSortAscending"); IsYesNo(ascending)) {
        record.sortAscending = ParseYesNo(ascending, false);
        script.SetTableFlagSetting(scenes, record.sortAscending);
    }
    const std::vector<PWTableTypes::ColumnInfo> columns =
        ReadColumnInfos(xml, true).value_or(std::vector<PWTableTypes::ColumnInfo>());
    script.SetTableColumns(scenes, columns);
    record.id = PWUUIDTools::CreateUUID();
    record.label = "Scenes";
    record.tableIdentifier = scenes;
    record.columns = columns.empty() ? DefaultColumns(kTableType_Script) : columns;
    script.SetTableSettings(record.id, record);
    return true;
}

} // namespace

bool ScenesNode::Read(PWXML& xml, PWScript& script, int version) {
    if (version >= 6) {
        const PWXMLReadNode node(xml, "ScriptNavigatorPreferences");
        if (node)
            v6::PWXMLTableColumnSettingsNode(xml, script).Read();
        return static_cast<bool>(node);
    }
    if (version == 5) {
        const PWXMLReadNode node(xml, "SceneNavigatorPreferences");
        if (node)
            v5::PWXMLTableColumnSettingsNode(xml, script, std::string(kTableType_Script), "Scenes").Read();
        return static_cast<bool>(node);
    }
    return ReadVersion4(xml, script);
}

void ScenesNode::ReadDefaults(PWScript& script) {
    PWTableSettings record;
    record.id = PWUUIDTools::CreateUUID();
    record.tableIdentifier = kTableType_Script;
    record.label = "Scenes";
    record.columns = DefaultColumns(kTableType_Tags);
    record.sortColumn = DefaultSortColumn(kTableType_Tags);
    script.SetTableSettings(record.id, record);
}

void ScenesNode::Write(PWXML& xml, PWScript& script) {
    const PWXMLNewNode node(xml, "ScriptNavigatorPreferences");
    v6::PWXMLTableColumnSettingsNode writer(xml, script);
    writer.Write(std::string(kTableType_Script));
    writer.Write(std::string(kTableType_Tags));
}

} // namespace pw::xml::navigator

// ---- The tabs

namespace {

bool HasTab(const PWTableSettings& record) {
    return pw::tables::FindNavigatorTable(record.tableIdentifier) != nullptr;
}

/// Older files, and files of other programs, may select no tab, or only the tab of a table that this program lacks
/// and does not show; the Navigator would then show no table, and choosing the tab that it shows as current would
/// not change that. Such a file opens on its first tab.
void SelectATab(PWScript& script) {
    bool selected = false;
    script.VisitTableSettings([&](PWTableSettings& record) {
        record.selected = record.selected && HasTab(record);
        selected = selected || record.selected;
    });
    script.VisitTableSettings([&](PWTableSettings& record) {
        if (!selected && HasTab(record))
            record.selected = selected = true;
    });
}

void ReadTabs(PWXML& xml, PWScript& script) {
    const PWXMLReadNode navigator(xml, "Navigator");
    const PWXMLReadNode tabs(xml, "Tabs");
    if (!navigator || !tabs || !xml.HasChild("Tab"))
        return;
    std::vector<PWTableSettings> records;
    xml.ForEachChild("Tab", [&] {
        const std::string& text = xml.GetAttribute("id");
        const PWTableSettings* record = text.empty() ? nullptr : script.FindTableSettings(pw::xml::ReadRecordID(text));
        // A tab that names no record, or one already taken, adds nothing.
        if (!record || std::ranges::find(records, record->id, &PWTableSettings::id) != records.end())
            return;
        records.push_back(*record);
        records.back().selected = ParseYesNo(xml.GetAttribute("Selected"), false);
    });
    script.SwapTableSettings(records);
}

} // namespace

void PWXMLNavigatorNode::Read(PWXML& xml, PWScript& script) {
    ReadTabs(xml, script);
    SelectATab(script);
}

void PWXMLNavigatorNode::Write(PWXML& xml, PWScript& script) {
    // The settings of a table that this program lacks, as a newer file may hold, are not written, so neither is its
    // tab: a tab naming no record would be dropped on the next opening, and that save would differ from this one.
    bool any = false;
    script.VisitTableSettings([&](PWTableSettings& record) { any = any || HasTab(record); });
    if (!any)
        return;
    const PWXMLNewNode navigator(xml, "Navigator");
    const PWXMLNewNode tabs(xml, "Tabs");
    script.VisitTableSettings([&](PWTableSettings& record) {
        if (!HasTab(record))
            return;
        const PWXMLNewNode tab(xml, "Tab");
        xml.SetAttribute("id", record.id.ToString());
        if (record.selected)
            xml.SetAttribute("Selected", FormatYesNo(true));
    });
}

// ---- The tags table of older files

void PWXMLTagsNavigatorPreferencesNode::Read(PWXML& xml, PWScript& script) {
    const PWXMLReadNode node(xml, "TagsNavigatorPreferences");
    const auto columns = node ? ReadColumnInfos(xml, true) : std::nullopt;
    if (!columns) {
        InstallDefaults(script);
        return;
    }
    PWTableSettings record;
    record.id = PWUUIDTools::CreateUUID();
    record.tableIdentifier = kTableType_Tags;
    if (xml.HasAttribute("SortColumn")) {
        record.sortColumn = xml.GetAttribute("SortColumn");
        script.SetTagsTableStringSetting(record.sortColumn);
    }
    if (const std::string& ascending = xml.GetAttribute("IsSortAscending"); IsYesNo(ascending)) {
        record.sortAscending = ParseYesNo(ascending, false);
        script.SetTagsTableFlag(record.sortAscending);
    }
    script.SetTagsTableColumns(*columns);
    record.columns = *columns;
    script.SetTableSettings(record.id, record);
}

void PWXMLTagsNavigatorPreferencesNode::InstallDefaults(PWScript& script) {
    const std::string sortColumn = DefaultSortColumn(kTableType_Tags);
    script.SetTagsTableStringSetting(sortColumn);
    script.SetTagsTableFlag(true);
    script.SetTagsTableColumns(DefaultColumns(kTableType_Tags));
    PWTableSettings record;
    record.id = PWUUIDTools::CreateUUID();
    record.tableIdentifier = kTableType_Tags;
    record.columns = DefaultColumns(kTableType_Tags);
    record.sortColumn = sortColumn;
    script.SetTableSettings(record.id, record);
}
