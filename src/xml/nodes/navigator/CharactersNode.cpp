#include "xml/nodes/navigator/CharactersNode.h"

#include "core/PWImmortal.h"
#include "script/PWScript.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "tables/NavigatorTables.h"
#include "xml/nodes/NodeValues.h"
#include "xml/nodes/navigator/NavigatorNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <charconv>
#include <deque>
#include <memory>

using pw::navigator::v2::kTableType_Characters;

namespace {

constexpr std::string_view kTraitColumnType = "TraitColumnType";
constexpr std::string_view kTraitData = "CharacterTraitData";
constexpr std::string_view kDefaultSortColumn = "Character";

const std::string& CharactersTable() {
    static const std::string table(kTableType_Characters);
    return table;
}

int ReadIndex(const PWXML& xml) {
    const std::string& text = xml.GetAttribute("Index");
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index, 10);
    return error == std::errc() ? index : 0;
}

std::shared_ptr<PWFilter> ReadFilter(PWXML& xml) {
    auto filter =
        std::make_shared<PWFilter>(xml.GetAttribute("Name"), ReadIndex(xml), xml.GetAttribute("Value"), nullptr);
    if (const PWXMLReadNode inner{xml, "Filter"})
        filter->match = ReadFilter(xml);
    else if (const PWXMLReadNode match{xml, "Match"})
        filter->match = std::make_shared<PWFilter>(xml.GetText());
    return filter;
}

/// A condition with what it matches nests that; one without is a "Match" of its value. At the top of a set, a
/// condition without a match is written whole, so that its name and index come back.
void WriteFilter(PWXML& xml, const PWFilter& filter, bool topLevel) {
    if (!filter.match && !topLevel) {
        const PWXMLNewNode match(xml, "Match");
        xml.AddText(filter.value);
        return;
    }
    const PWXMLNewNode node(xml, "Filter");
    xml.SetAttribute("Name", filter.name);
    xml.SetAttribute("Index", filter.index);
    xml.SetAttribute("Value", filter.value);
    if (filter.match)
        WriteFilter(xml, *filter.match, false);
}

} // namespace

namespace pw::xml::v5 {

const std::vector<PWTableTypes::ColumnInfo>& PWXMLCharactersNode::DefaultCharacterColumns() {
    struct Defaults {
        std::vector<PWTableTypes::ColumnInfo> columns{
            {"Character", 150, ""},
            {"Role", 50, std::string(kTraitColumnType)},
            {"Gender", 63, std::string(kTraitColumnType)},
            {"Ethnicity", 70, std::string(kTraitColumnType)},
            {"Orientation", 83, std::string(kTraitColumnType)},
            {"Disability", 80, std::string(kTraitColumnType)},
            {"Age", 50, std::string(kTraitColumnType)},
            {"Occupation", 85, std::string(kTraitColumnType)},
            {"Dialogues", 73, ""},
            {"Scenes", 60, ""},
            {"Speaking Scenes", 111, ""},
            {"Non-Speaking Scenes", 138, ""},
        };
    };
    return pw::Immortal<Defaults>().columns;
}

void PWXMLCharactersNode::ApplyDefaults() {
    mScript.GetTraitManager().AddDefaultTraits(DefaultCharacterColumns());
    mScript.SetTableColumns(CharactersTable(), DefaultCharacterColumns());
    mScript.SetTableStringSetting(CharactersTable(), std::string(kDefaultSortColumn));
    mScript.SetTableFlagSetting(CharactersTable(), true);
    PWTableSettings record;
    record.id = PWUUIDTools::CreateUUID();
    record.tableIdentifier = CharactersTable();
    record.columns = DefaultCharacterColumns();
    record.sortColumn = kDefaultSortColumn;
    mScript.SetTableSettings(record.id, record);
}

bool PWXMLCharactersNode::ReadNode() {
    const PWXMLReadNode node(mXML, "Characters");
    if (!node)
        return false;
    ReadColumnSettings();
    ReadTraitData();
    if (const PWXMLReadNode options{mXML, "ChartOptions"})
        ReadFilterSets(kInclusivityFilterSets);
    return true;
}

bool PWXMLCharactersNode::ReadForCombine() {
    const PWXMLReadNode node(mXML, "Characters");
    if (!node)
        return false;
    PWXMLTableColumnSettingsNode(mXML, mScript).ReadSeveral();
    ReadTraitData();
    return true;
}

void PWXMLCharactersNode::ReadColumnSettings() {
    PWXMLTableColumnSettingsNode(mXML, mScript, CharactersTable(), "Characters").Read();
}

void PWXMLCharactersNode::WriteNode() {
    const PWXMLNewNode node(mXML, "Characters");
    v6::PWXMLTableColumnSettingsNode(mXML, mScript).Write(CharactersTable());
    {
        const PWTraitManager traits = mScript.GetTraitManager();
        const PWXMLNewNode data(mXML, kTraitData);
        if (WriteTraits(traits))
            WriteHolders(traits);
    }
    const PWXMLNewNode options(mXML, "ChartOptions");
    mXML.SetAttribute("Identifier", kInclusivityFilterSets);
    WriteFilterSets(kInclusivityFilterSets);
}

bool PWXMLCharactersNode::ReadTraitData() {
    const PWXMLReadNode node(mXML, kTraitData);
    if (!node)
        return false;
    ReadTraits();
    ReadHolders();
    return true;
}

void PWXMLCharactersNode::ReadTraits() {
    PWTraitManager& traits = mScript.GetTraitManager();
    traits.ResetIdMaps();
    const PWXMLReadNode list(mXML, "Traits");
    if (!list)
        return;
    mXML.ForEachChild("Trait", [&] {
        const std::string name = mXML.GetAttribute("Name");
        traits.AddTrait(name, ReadUUID(mXML, "ID"));
        const PWXMLReadNode attributes(mXML, "Attributes");
        if (!attributes)
            return;
        mXML.ForEachChild("Attribute", [&] {
            traits.AddTraitAttribute(PWTraitAttribute(mXML.GetText()), ReadUUID(mXML, "ID"), name);
        });
    });
}

void PWXMLCharactersNode::ReadHolders() {
    PWTraitManager& traits = mScript.GetTraitManager();
    const PWXMLReadNode list(mXML, "Holders");
    if (!list)
        return;
    mXML.ForEachChild("Holder", [&] {
        const std::string name = mXML.GetAttribute("Name");
        const PWXMLReadNode attributes(mXML, "Attributes");
        if (attributes)
            mXML.ForEachChild("Attribute", [&] { traits.AssignHolderAttribute(ReadUUID(mXML, "ID"), name); });
    });
}

bool PWXMLCharactersNode::WriteTraits(const PWTraitManager& traits) {
    if (traits.IsEmpty())
        return false;
    const PWXMLNewNode list(mXML, "Traits");
    for (const PWTraitManager::Trait& trait : traits.GetTraits()) {
        const PWXMLNewNode node(mXML, "Trait");
        mXML.SetAttribute("Name", trait.name);
        mXML.SetAttribute("ID", trait.id.ToString());
        mXML.SetAttribute("Type", "text");
        if (trait.attributes.empty())
            continue;
        const PWXMLNewNode attributes(mXML, "Attributes");
        for (const PWTraitManager::Attribute& attribute : trait.attributes) {
            const PWXMLNewNode each(mXML, "Attribute");
            mXML.SetAttribute("ID", attribute.id.ToString());
            mXML.AddText(attribute.value.GetText());
        }
    }
    return true;
}

void PWXMLCharactersNode::WriteHolders(const PWTraitManager& traits) {
    const PWXMLNewNode list(mXML, "Holders");
    for (const auto& [name, holding] : traits.GetHolders()) {
        const PWXMLNewNode holder(mXML, "Holder");
        mXML.SetAttribute("Name", name);
        const PWXMLNewNode attributes(mXML, "Attributes");
        for (const auto& [trait, attribute] : holding) {
            const PWXMLNewNode each(mXML, "Attribute");
            mXML.SetAttribute("ID", attribute.ToString());
        }
    }
}

void PWXMLCharactersNode::ReadFilterSets(std::string_view identifier) {
    // The default set goes in last, so that it stands first and is current.
    std::deque<PWFilterSet> sets;
    mXML.ForEachChild("FilterSets", [&] {
        mXML.ForEachChild("FilterSet", [&] {
            PWFilterSet set;
            mXML.ForEachChild("Filter", [&] { set.Insert(*ReadFilter(mXML)); });
            if (set.empty())
                return;
            if (ParseYesNo(mXML.GetAttribute("Default"), false))
                sets.push_back(std::move(set));
            else
                sets.push_front(std::move(set));
        });
    });
    // A store is made only for sets there are, so that a file without any is written back as it was.
    PWFilterSetManagerBase* manager = mScript.GetFilterSetManager(identifier);
    if (!manager && !sets.empty())
        manager = mScript.AddFilterSetManager(identifier, std::make_unique<PWNavCharacterFilterSetManager>());
    for (const PWFilterSet& set : sets)
        manager->AddFilterSet(set);
}

void PWXMLCharactersNode::WriteFilterSets(std::string_view identifier) {
    const PWFilterSetManagerBase* manager = mScript.GetFilterSetManager(identifier);
    if (!manager)
        return;
    const PWXMLNewNode list(mXML, "FilterSets");
    const PWFilterSet* current = manager->GetCurrent();
    for (const PWFilterSet& set : manager->GetAll()) {
        const PWXMLNewNode node(mXML, "FilterSet");
        if (current && set == *current)
            mXML.SetAttribute("Default", FormatYesNo(true));
        for (const PWFilter& filter : set)
            WriteFilter(mXML, filter, true);
    }
}

} // namespace pw::xml::v5

namespace pw::xml::v6 {

void PWXMLCharactersNode::ApplyDefaults() {
    mScript.GetTraitManager().AddDefaultTraits(DefaultCharacterColumns());
}

void PWXMLCharactersNode::ReadColumnSettings() {
    PWXMLTableColumnSettingsNode(mXML, mScript, CharactersTable()).Read();
}

} // namespace pw::xml::v6
