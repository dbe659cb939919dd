#include "xml/nodes/production/RevisionNodes.h"

#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

constexpr XMLWord<PWRevisionsShown> kShownWords[] = {
    {"Active", PWRevisionsShown::Active},     {"Last", PWRevisionsShown::Last}, {"All", PWRevisionsShown::All},
    {"LastFull", PWRevisionsShown::LastFull}, {"None", PWRevisionsShown::None},
};

/// The first paper that the name mentions, as in "Blue Revision".
PWColor GuessPageColor(const std::string& name) {
    for (const PWPageColorOption& paper : PWRevisionObject::GetPageColorOptions().subspan(1)) {
        if (PWStringUtils::Find(name, paper.name, true) >= 0)
            return paper.color;
    }
    return PWColor::kWhite;
}

PWColor ReadTextColor(const PWXML& xml) {
    if (!xml.HasAttribute("Color"))
        return PWColor::kUnset;
    // Older documents had no way to say "no colour" but black.
    const PWColor color = ReadColor(xml, "Color", palette::kRed);
    return color == PWColor::kBlack && IsLegacyFormat(xml) ? PWColor::kUnset : color;
}

PWRevisionObject ReadRevision(const PWXML& xml) {
    PWRevisionObject set;
    set.SetId(xml.GetAttributeInt("ID"));
    set.SetName(ReadTextOr(xml, "Name", "Revision"));
    const PWColor paper = ReadColor(xml, "PageColor", PWColor::kUnset);
    set.SetPageColor(PWRevisionObject::IsPageColor(paper) ? paper : GuessPageColor(set.GetName()));
    set.SetColor(ReadTextColor(xml));
    set.SetStyle(static_cast<int>(ParseStyleList(xml.GetAttribute("Style"))));
    set.SetRevisionString(ReadTextOr(xml, "Mark", "*"));
    set.SetIsFullDraft(ParseYesNo(xml.GetAttribute("FullRevision")));
    return set;
}

void WriteRevision(PWXML& xml, const PWRevisionObject& set) {
    const PWXMLNewNode node(xml, "Revision");
    xml.SetAttribute("ID", set.GetId());
    xml.SetAttribute("Name", set.GetName());
    xml.SetAttribute("PageColor", FormatColor(set.GetPageColor()));
    WriteColorIfSet(xml, set.GetColor());
    xml.SetAttribute("Style", FormatStyleList(set.GetStyle()));
    xml.SetAttribute("Mark", set.GetRevisionString());
    xml.SetAttribute("FullRevision", FormatYesNo(set.IsFullDraft()));
}

} // namespace

void PWXMLRevisionsNode::Read(PWXML& xml, PWRevisionMgr& revisions) {
    const PWXMLReadNode node(xml, "Revisions");
    if (!node)
        return;
    revisions.GetRevisions()->clear();
    xml.ForEachChild("Revision", [&] {
        PWRevisionObject set = ReadRevision(xml);
        if (set.GetId() > 0 && !revisions.FindRevision(set.GetId()))
            revisions.GetRevisions()->push_back(std::move(set));
    });

    const bool isOn = ParseYesNo(xml.GetAttribute("RevisionMode"));
    revisions.SetRevisionsShown(
        ParseWord(kShownWords, xml.GetAttribute("RevisionsShown")).value_or(PWRevisionsShown::Active));
    revisions.SetRevisionMode(isOn);
    revisions.SetShowPageColor(ParseYesNo(xml.GetAttribute("ShowPageColor"), isOn));
    revisions.SetActiveRevision(std::max(revisions.GetIndexOfRevision(xml.GetAttributeInt("ActiveSet")), 0));
    revisions.SetRevisionPosition(ReadDistance(xml, "Location").value_or(PWRevisionMgr::kDefaultRevisionPosition));
}

void PWXMLRevisionsNode::Write(PWXML& xml, PWRevisionMgr& revisions) {
    const PWXMLNewNode node(xml, "Revisions");
    xml.SetAttribute("RevisionMode", FormatYesNo(revisions.IsRevisionMode()));
    xml.SetAttribute("ShowPageColor", FormatYesNo(revisions.GetShowPageColor()));
    xml.SetAttribute("ActiveSet", revisions.GetActiveRevision().GetId());
    xml.SetAttribute("Location", PWStringUtils::GetInchesStringFromPoints(revisions.GetRevisionPosition()));
    xml.SetAttribute("RevisionsShown", FormatWord(kShownWords, revisions.GetRevisionsShown()));
    for (const PWRevisionObject& set : *revisions.GetRevisions())
        WriteRevision(xml, set);
}

void PWXMLDeletedTextNode::Read(PWXML& xml, PWDeletionMgr& deletions, int textLength) {
    const PWXMLReadNode node(xml, "DeletedText");
    if (!node)
        return;
    deletions.SetRuns({});
    xml.ForEachChild("DeletedTextLocation", [&] {
        const int id = xml.GetAttributeInt("RevisionID");
        const int offset = xml.GetAttributeInt("Offset");
        if (id >= 0 && offset >= 0)
            deletions.Add(id, std::min(offset, textLength));
    });
}

void PWXMLDeletedTextNode::Write(PWXML& xml, PWDeletionMgr& deletions) {
    deletions.RemoveDuplicates();
    if (deletions.GetRuns().empty())
        return;
    const PWXMLNewNode node(xml, "DeletedText");
    for (const PWDeletionRun& run : deletions) {
        const PWXMLNewNode location(xml, "DeletedTextLocation");
        xml.SetAttribute("RevisionID", run.id);
        xml.SetAttribute("Offset", run.position);
    }
}
