#include "xml/nodes/production/PWXMLTagDataNode.h"

#include "core/strings/PWStringUtils.h"
#include "script/tags/PWTagManager.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/XMLValues.h"

namespace {

int ReadNumber(const PWXML& xml) {
    return PWStringUtils::ParseLong(xml.GetAttribute("Number"));
}

/// Tagged text keeps its own face and size.
PWFontDesc ReadCategoryFormat(const PWXML& xml) {
    PWFontDesc format;
    if (const PWColor color = ReadColor(xml, "Color", PWColor::kInvalid); color.IsValid())
        format.SetTextColor(color);
    if (const PWColor color = ReadColor(xml, "Background", PWColor::kInvalid); color.IsValid())
        format.SetBackColor(color);
    format.SetStyle(ParseStyleList(xml.GetAttribute("Style")));
    return format;
}

void ReadCategory(PWXML& xml, PWTagManager& tags) {
    tags.AddCategory(xml.GetAttribute("Name"), ReadUUID(xml, "Id"), ReadCategoryFormat(xml), ReadNumber(xml));
}

void ReadDefinition(PWXML& xml, PWTagManager& tags) {
    const PWUUID id = ReadUUID(xml, "Id");
    const PWUUID category = ReadUUID(xml, "CatId");
    if (!tags.FindCategory(category) || !tags.AddDefinition(xml.GetAttribute("Label"), id, category, ReadNumber(xml)))
        return;
    for (const std::string& linked : ReadTextItems(xml, "LinkedTo"))
        tags.AddLink(id, PWUUID(linked));
}

void ReadTag(PWXML& xml, PWTagManager& tags) {
    const TagElementId number = PWStringUtils::GetUInt16FromString(xml.GetAttribute("Number"), kNoTagElement);
    if (number == kNoTagElement)
        return;
    for (const std::string& text : ReadTextItems(xml, "DefId")) {
        if (const PWUUID id(text); tags.FindDefinition(id))
            tags.AddToElement(number, id);
    }
}

void WriteCategory(PWXML& xml, const PWUUID& id, const PWTagCategory& category) {
    xml.SetAttribute("Id", id.ToString());
    xml.SetAttribute("Name", category.Name());
    xml.SetAttribute("Number", category.GetSortOrder());
    PWXMLFontAttributes::Write(xml, category.AccessFontDesc());
}

void WriteDefinition(PWXML& xml, const PWUUID& id, const PWTagDefinition& tag) {
    xml.SetAttribute("Id", id.ToString());
    xml.SetAttribute("CatId", tag.CategoryId().ToString());
    xml.SetAttribute("Number", tag.GetNumber());
    xml.SetAttribute("Label", tag.Label());
    WriteTextItems(xml, "LinkedTo", std::vector<std::string>(tag.GetLinks().begin(), tag.GetLinks().end()));
}

void WriteTag(PWXML& xml, TagElementId number, const std::vector<PWUUID>& definitions) {
    xml.SetAttribute("Number", number);
    WriteTextItems(xml, "DefId", std::vector<std::string>(definitions.begin(), definitions.end()));
}

struct Table {
    std::string_view name;
    std::string_view entryName;
    void (*readEntry)(PWXML&, PWTagManager&);
};

constexpr Table kCategories{"TagCategories", "TagCategory", ReadCategory};
constexpr Table kDefinitions{"TagDefinitions", "TagDefinition", ReadDefinition};
constexpr Table kTags{"Tags", "Tag", ReadTag};

void ReadTable(PWXML& xml, const Table& table, PWTagManager& tags) {
    if (const PWXMLReadNode node{xml, table.name})
        xml.ForEachChild(table.entryName, [&] { table.readEntry(xml, tags); });
}

template <typename Entries, typename Writer>
void WriteTable(PWXML& xml, const Table& table, const Entries& entries, Writer writeEntry) {
    if (entries.empty())
        return;
    const PWXMLNewNode node(xml, table.name);
    for (const auto& [key, value] : entries) {
        const PWXMLNewNode entry(xml, table.entryName);
        writeEntry(xml, key, value);
    }
}

} // namespace

void PWXMLTagDataNode::Read(PWXML& xml, PWTagManager& tags) {
    if (const PWXMLReadNode node{xml, "TagData"}) {
        for (const Table& table : {kCategories, kDefinitions, kTags})
            ReadTable(xml, table, tags);
    }
    tags.FinishReading();
}

void PWXMLTagDataNode::Write(PWXML& xml, const PWTagManager& tags) {
    const PWXMLNewNode node(xml, "TagData");
    WriteTable(xml, kCategories, tags.GetCategories(), WriteCategory);
    WriteTable(xml, kDefinitions, tags.GetDefinitions(), WriteDefinition);
    WriteTable(xml, kTags, tags.GetElementsInUse(), WriteTag);
}
