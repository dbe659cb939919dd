#include "xml/nodes/planning/ListItemNodes.h"

#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "text/PWStyledText.h"
#include "xml/content/PWXMLText.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

using namespace attributes;

namespace {

constexpr char kNoCap[] = "None";
constexpr char kListItemLink[] = "ListItem";
/// What older documents call a beat of the top level.
constexpr char kStructureType[] = "Structure";
// In pages.
constexpr double kShortestGoal = 1.0 / kPageFractions;
constexpr double kDefaultGoalLength = 0.5;

constexpr XMLWord<PWListItemType> kTypeWords[] = {
    {"Beat", kListItemTypeBeat},
    {"Scene", kListItemTypeScene},
    {"PeerLink", kListItemTypePeerLink},
    {kStructureType, kListItemTypeBeat},
};
constexpr XMLWord<PWSubordinateKind> kKindWords[] = {
    {"Navigator", kSubordinateNavigator}, {"PageGoal", kSubordinatePageGoal},   {"Beat", kSubordinateBeat},
    {"Scene", kSubordinateScene},         {"Beat", kSubordinateStructurePoint},
};

// The item's type has each attribute that these two are asked for.

template <typename Value>
const Value& Get(const PWListItem& item, const PWAttributeKey<Value>& key) {
    return item.FindValue(key)->Get();
}

template <typename Value>
void Set(PWListItem& item, const PWAttributeKey<Value>& key, std::type_identity_t<Value> value) {
    item.FindValue(key)->AssignValue(std::move(value));
}

const PWElement* ReadLevel(const PWXML& xml, const PWElementList& elements, std::string_view usualName) {
    if (const PWElement* named = elements.FindElementByName(ReadTextOr(xml, "Level", usualName)))
        return named;
    return elements.FindOutlineElement() ? elements.FindOutlineElement() : elements.GetActionElement();
}

void ReadPageGoal(PWXML& xml, PWListItem& beat, const PWElementList& elements) {
    const bool isStructure = xml.GetAttribute("Type") == kStructureType;
    const PWXMLReadNode node(xml, "SubordinateTo");
    if (!node || ParseWord(kKindWords, xml.GetAttribute("Type")) != kSubordinatePageGoal)
        return;
    const double pages = ReadPages(xml, "Length");
    const double length = (pages < kShortestGoal ? kDefaultGoalLength : pages) * kPageFractions;
    if (const double position = beat.SetPageGoal(ReadPages(xml, "Number") * kPageFractions, &length); position >= 0)
        beat.SetSubordinateTo(kSubordinatePageGoal, position, std::max(xml.GetAttributeInt("Order"), 0));
    if (const PWElement* level = ReadLevel(xml, elements, isStructure ? kOutline1ElementName : kOutline2ElementName)) {
        Set(beat, kStyleID, level->GetStyleSheetID().GetStyleID());
        Set(beat, kLevel, level->GetOutlineLevel());
    }
}

void WriteSubordinateTo(PWXML& xml, const PWListItem& beat, const PWElementList& elements) {
    const PWSubordinateTo& link = beat.GetSubordinateTo();
    if (link.GetKind() == kSubordinateNone)
        return;
    const PWXMLNewNode node(xml, "SubordinateTo");
    xml.SetAttribute("Type", FormatWord(kKindWords, link.GetKind()));
    WritePages(xml, "Number", Get(beat, kPageGoal));
    xml.SetAttribute("Order", link.GetOrder());
    WritePages(xml, "Length", Get(beat, kGoalLength));
    if (const PWElement* level = elements.FindElementByStyleSheetID(PWStyleSheetID(Get(beat, kStyleID))))
        xml.SetAttribute("Level", level->GetName());
}

/// A text's right indents are written from the width it wraps in, which is the width of the card's field once the
/// card has been edited. A new text is narrower than that, and would take a wider indent as none, so saving what was
/// opened wrote other bytes. The text is made as wide as the indents that its paragraphs were written with.
void WidenToWrittenIndents(PWXML& xml, PWStyledText& text) {
    const PWXMLReadNode node(xml, "Content");
    if (!node)
        return;
    int widest = 0;
    xml.ForEachChild("Paragraph", [&] {
        PWParagraphDesc format;
        PWXMLParagraphAttributes::ReadParagraphAttributes(xml, format);
        if (format.IsRightIndentValid())
            widest = std::max(widest, format.GetRightIndent());
    });
    if (PWRect area = text.GetPageAreaRect(); widest > area.width) {
        area.width = widest;
        text.SetViewRect(area);
    }
}

void ReadListItem(PWXML& xml, PWScript& script) {
    const std::optional<PWListItemType> type = ParseWord(kTypeWords, xml.GetAttribute("Type"));
    if (!type)
        return;
    const PWUUID id = ReadUUID(xml, "Id");
    const auto item = PWListMgr::CreateListItem(*type, id.IsNil() ? PWUUIDTools::CreateUUID() : id);
    Set(*item, kColor, ReadPaletteColor(xml));
    if (type == kListItemTypePeerLink) {
        Set(*item, kPeerLinks, {ReadUUID(xml, "StartPoint"), ReadUUID(xml, "EndPoint")});
        Set(*item, kFrontCap, ReadTextOr(xml, "FrontCap", kNoCap));
        Set(*item, kEndCap, ReadTextOr(xml, "EndCap", kNoCap));
    } else {
        Set(*item, kTitle, xml.GetAttribute("Title"));
        PWStyledText& content = *Get(*item, kContent)->GetText();
        WidenToWrittenIndents(xml, content);
        PWXMLText(xml, content).ReadChildNamed("Content");
    }
    if (type == kListItemTypeBeat)
        ReadPageGoal(xml, *item, script.GetElementList());
    script.GetListMgr().GetItemList(*type)->Insert(item);
}

void WriteBeat(PWXML& xml, const PWListItem& beat, const PWElementList& elements) {
    xml.SetAttribute("Title", Get(beat, kTitle));
    xml.SetAttribute("Type", FormatWord(kTypeWords, kListItemTypeBeat));
    WriteColorIfSet(xml, Get(beat, kColor));
    WriteSubordinateTo(xml, beat, elements);
    PWXMLText(xml, *Get(beat, kContent)->GetText()).WriteChildNamed("Content");
}

void WritePeerLink(PWXML& xml, const PWListItem& link) {
    const std::list<PWUUID>& ends = Get(link, kPeerLinks);
    const auto cap = [&](const auto& key) { return Get(link, key).empty() ? std::string(kNoCap) : Get(link, key); };
    xml.SetAttribute("Type", FormatWord(kTypeWords, kListItemTypePeerLink));
    WriteColorIfSet(xml, Get(link, kColor));
    xml.SetAttribute("StartPoint", (ends.empty() ? kNilUUID : ends.front()).ToString());
    xml.SetAttribute("EndPoint", (ends.empty() ? kNilUUID : ends.back()).ToString());
    xml.SetAttribute("FrontCap", cap(kFrontCap));
    xml.SetAttribute("EndCap", cap(kEndCap));
}

} // namespace

void PWXMLListItemsNode::ReadNode() {
    PWXML& xml = GetXML();
    PWScript& script = GetScript();
    if (const PWXMLReadNode node{xml, GetNodeName()}) {
        const PWNotificationCenter::ScopedIgnore silence;
        xml.ForEachChild("ListItem", [&] { ReadListItem(xml, script); });
    }
}

void PWXMLListItemsNode::WriteChildren() {
    PWXML& xml = GetXML();
    const PWScript& script = GetScript();
    for (const PWListItemType type : {kListItemTypeBeat, kListItemTypePeerLink}) {
        const auto list = script.GetListMgr().GetItemList(type);
        for (const PWUUID& id : list->GetOrder()) {
            const PWXMLNewNode entry(xml, "ListItem");
            xml.SetAttribute("Id", id.ToString());
            if (type == kListItemTypeBeat)
                WriteBeat(xml, *list->Find(id), script.GetElementList());
            else
                WritePeerLink(xml, *list->Find(id));
        }
    }
}

void PWXMLLinksNodeReader::Read(PWXML& xml, PWSPParagraphRun& paragraph) {
    xml.ForEachChild("Link", [&] {
        if (const PWUUID id = ReadUUID(xml, "Id"); !id.IsNil() && xml.GetAttribute("Type") == kListItemLink)
            paragraph.AddLink(id);
    });
}

void PWXMLLinksNodeWriter::Write(PWXML& xml, const PWSPParagraphRun& paragraph, const PWListMgr& items) {
    std::vector<PWUUID> links = paragraph.GetLinks();
    std::erase_if(links, [&](const PWUUID& id) { return !items.FindListItemAnyType(id); });
    if (links.empty())
        return;
    const PWXMLNewNode node(xml, "Links");
    for (const PWUUID& id : links) {
        const PWXMLNewNode link(xml, "Link");
        xml.SetAttribute("Type", kListItemLink);
        xml.SetAttribute("Id", id.ToString());
    }
}
