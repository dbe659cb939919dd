#pragma once

#include "core/values/PWUUID.h"
#include "script/PWTableSettings.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class PWScript;
class PWXML;

namespace pw::xml {

/// A record's id as a file spells it: an empty one is new; one that is no identifier stands for one made from its
/// text, so that the same text names the same record wherever it stands in the file.
[[nodiscard]] PWUUID ReadRecordID(std::string_view text);

} // namespace pw::xml

namespace pw::xml::v5 {

/// "TableColumnSettings" elements: how the Navigator's tables of one kind, or of several, were set up. Records with
/// one id fill one record; they reach the script in the order in which the file first names them.
class PWXMLTableColumnSettingsNode {
public:
    PWXMLTableColumnSettingsNode(PWXML& xml, PWScript& script, std::string identifier = {}, std::string label = {})
        : mXML(xml), mScript(script), mIdentifier(std::move(identifier)), mDefaultLabel(std::move(label)) {}
    virtual ~PWXMLTableColumnSettingsNode() = default;

    /// The current element's "TableColumnSettings" children. False when it has none.
    virtual bool Read();
    /// Of a document combined into the script: adds the columns to each table's settings by name, and no record.
    void ReadSeveral();

protected:
    /// One "TableColumnSettings", the current element.
    virtual void ReadOne();
    void WriteColumns(const std::vector<PWTableTypes::ColumnInfo>& columns);
    [[nodiscard]] PWTableSettings& RecordFor(const PWUUID& id);
    /// Ascending from a "Yes" or "No", else the flag as it was.
    void ReadAscending(bool& ascending) const;

    PWXML& mXML;
    PWScript& mScript;
    std::string mIdentifier;
    std::string mDefaultLabel;
    std::map<PWUUID, PWTableSettings> mRecords;
    std::vector<PWUUID> mOrder;
};

} // namespace pw::xml::v5

namespace pw::xml::v6 {

/// The form that this program writes: each record whole, under its id. Earlier forms are only read.
class PWXMLTableColumnSettingsNode : public v5::PWXMLTableColumnSettingsNode {
public:
    using v5::PWXMLTableColumnSettingsNode::PWXMLTableColumnSettingsNode;

    /// The records of that kind of table, in the script's order.
    void Write(const std::string& identifier);

protected:
    void ReadOne() override;
};

} // namespace pw::xml::v6

namespace pw::xml::navigator {

/// The settings of the scenes and tags tables, in the element that the file's version uses:
/// "ScriptNavigatorPreferences" (6), "SceneNavigatorPreferences" (5) or "CharacterNavigatorPreferences" (below).
class ScenesNode {
public:
    /// False when the element is missing; then, below version 6, `ReadDefaults`.
    static bool Read(PWXML& xml, PWScript& script, int version);
    static void ReadDefaults(PWScript& script);
    static void Write(PWXML& xml, PWScript& script);
};

} // namespace pw::xml::navigator

/// "Navigator": the order of the tabs, and the one selected. Records that no tab names are dropped.
class PWXMLNavigatorNode {
public:
    static void Read(PWXML& xml, PWScript& script);
    /// Only when the script keeps Navigator settings.
    static void Write(PWXML& xml, PWScript& script);
};

/// "TagsNavigatorPreferences" of files before version 6: the tags table's sort and columns, or its defaults.
class PWXMLTagsNavigatorPreferencesNode {
public:
    static void Read(PWXML& xml, PWScript& script);
    static void InstallDefaults(PWScript& script);
};
