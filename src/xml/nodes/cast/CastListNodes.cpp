#include "xml/nodes/cast/CastListNodes.h"

#include "script/PWScript.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <set>

namespace {

constexpr XMLWord<CastListSortOrder> kOrderWords[] = {
    {"Alphabetical", CastListSortOrder::Alphabetical},
    {"Order of appearance in each scene", CastListSortOrder::Appearance},
    {"Custom order", CastListSortOrder::Custom},
};

} // namespace

void PWXMLCastListNode::Read(PWXML& xml, PWScript& script) {
    const PWXMLReadNode node(xml, "CastList");
    script.SetCastListSetting(
        ParseWord(kOrderWords, xml.GetAttribute("SortOption")).value_or(CastListSortOrder::Alphabetical));
    const PWXMLReadNode order(xml, "CustomOrder");
    script.SetCastListOrder(ReadTextItems(xml, "Character"));
}

void PWXMLCastListNode::Write(PWXML& xml, const PWScript& script) {
    const PWXMLNewNode node(xml, "CastList");
    xml.SetAttribute("SortOption", FormatWord(kOrderWords, script.GetCastListSetting()));
    const PWXMLNewNode order(xml, "CustomOrder");
    WriteTextItems(xml, "Character", script.GetCastListOrder());
}

void PWXMLCharacterHighlightingNode::Read(PWXML& xml, PWCharacterHighlightList& highlights) {
    const PWXMLReadNode node(xml, "CharacterHighlighting");
    if (!node)
        return;
    highlights = {};
    std::set<std::string> seen;
    xml.ForEachChild("Character", [&] {
        const std::string& name = xml.GetAttribute("Name");
        if (!name.empty() && seen.insert(name).second)
            highlights.Add({name, ParseYesNo(xml.GetAttribute("Visible")), ReadColor(xml, "Color", PWColor::kWhite)});
    });
}

void PWXMLCharacterHighlightingNode::Write(PWXML& xml, PWScript& script) {
    const PWXMLNewNode node(xml, "CharacterHighlighting");
    for (const PWCharacterHighlight& highlight : script.GetCharacterHighlights()) {
        if (highlight.name.empty())
            continue;
        const PWXMLNewNode entry(xml, "Character");
        xml.SetAttribute("Name", highlight.name);
        xml.SetAttribute("Color", FormatColor(highlight.color));
        xml.SetAttribute("Visible", FormatYesNo(highlight.highlighted));
    }
}
