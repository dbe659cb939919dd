#include "xml/nodes/planning/ScenePropertiesNode.h"

#include "script/cast/PWCastList.h"
#include "script/lists/PWSubordinateTo.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPParagraphRun.h"
#include "xml/nodes/NodeValues.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

namespace {

constexpr XMLWord<PWSubordinateKind> kKindWords[] = {{"PageGoal", kSubordinatePageGoal},
                                                     {"StructurePoint", kSubordinateBeat}};

/// Nobody speaks yet: the script finds the speakers in the text.
PWCastList ReadArcBeats(PWXML& xml) {
    PWCastList cast;
    const PWXMLReadNode node(xml, "SceneArcBeats");
    if (!node)
        return cast;
    xml.ForEachChild("CharacterArcBeat", [&] {
        const std::string& name = xml.GetAttribute("Name");
        if (name.empty())
            return;
        const auto beat = xml.HasChild("Paragraph") ? ReadAttributedString(xml) : PWAttributedString(xml.GetText());
        cast.AddCharacter(name, beat, false, CastListSortOrder::Custom);
    });
    return cast;
}

void WriteArcBeats(PWXML& xml, const PWCastList& cast) {
    const PWXMLNewNode node(xml, "SceneArcBeats");
    for (const PWCastMember& member : cast) {
        const PWXMLNewNode beat(xml, "CharacterArcBeat");
        xml.SetAttribute("Name", member.GetName());
        WriteAttributedString(xml, member.GetAttributedName());
    }
}

void ReadSubordinateTo(PWXML& xml, PWSPParagraphRun& heading) {
    if (const PWXMLReadNode node{xml, "SubordinateTo"}) {
        if (const auto kind = ParseWord(kKindWords, xml.GetAttribute("Type")))
            heading.SetSubordinateTo({*kind, ReadPages(xml, "Number"), xml.GetAttributeInt("Order")});
    }
}

void WriteSubordinateTo(PWXML& xml, const PWSubordinateTo& link) {
    if (link.GetKind() == kSubordinateNone)
        return;
    const PWXMLNewNode node(xml, "SubordinateTo");
    xml.SetAttribute("Type", FormatWord(kKindWords, link.GetKind()));
    WritePages(xml, "Number", link.GetPosition());
    xml.SetAttribute("Order", link.GetOrder());
}

void WriteUnlessEmpty(PWXML& xml, std::string_view name, const PWAttributedString& string) {
    if (string.Empty())
        return;
    const PWXMLNewNode node(xml, name);
    WriteAttributedString(xml, string);
}

} // namespace

void PWXMLScenePropertiesNodeReader::Read(PWXML& xml, PWSPParagraphRun& heading) {
    if (const PWXMLReadNode node{xml, "Summary"})
        heading.SetSummary(ReadAttributedString(xml));
    if (xml.HasAttribute("Color"))
        heading.SetColor(ReadPaletteColor(xml));
    heading.SetTitle(xml.GetAttribute("Title"));
    if (const PWXMLReadNode node{xml, "AttributedTitle"}) {
        if (PWAttributedString title = ReadAttributedString(xml); !title.Empty())
            heading.SetTitle(std::move(title));
    }
    heading.SetCastList(ReadArcBeats(xml));
    heading.SetCastListValid(false);
    ReadSubordinateTo(xml, heading);
}

void PWXMLScenePropertiesNodeWriter::Write(PWXML& xml, const PWSPParagraphRun& heading, const PWScene& scene) {
    const PWXMLNewNode node(xml, "SceneProperties");
    xml.SetAttribute("Page", scene.GetPageNumberText());
    xml.SetAttribute("Length", scene.GetLengthInEighthsText());
    xml.SetAttribute("Title", heading.GetTitleText());
    WriteColorIfSet(xml, heading.GetColor());
    WriteUnlessEmpty(xml, "Summary", heading.GetSummary());
    WriteArcBeats(xml, heading.GetCastList());
    WriteSubordinateTo(xml, heading.GetSubordinateTo());
    WriteUnlessEmpty(xml, "AttributedTitle", heading.GetTitle());
}
