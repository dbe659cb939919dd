#include "xml/nodes/text/AlternateNodes.h"

#include "core/strings/PWStringUtils.h"
#include "script/alternates/PWAltManager.h"
#include "script/text/PWSPParagraphRun.h"
#include "text/PWStyledText.h"
#include "xml/content/PWXMLText.h"
#include "xml/tree/PWXMLNodeAccess.h"

namespace {

void Store(PWAltManager& alternates, int id, std::shared_ptr<PWStyledText> text) {
    alternates.Set(id, std::move(text));
    alternates.NoteId(id);
}

} // namespace

void PWXMLAltCollectionNode::Read(PWXML& xml, PWAltManager& alternates, PWChangeTracker* tracker) {
    const PWXMLReadNode node(xml, "AltCollection");
    if (!node)
        return;
    xml.ForEachChild("Alt", [&] {
        auto text = std::make_shared<PWStyledText>(nullptr, nullptr, tracker);
        PWXMLText(xml, *text).ReadParagraphs();
        Store(alternates, xml.GetAttributeInt("Id"), std::move(text));
    });
}

void PWXMLAltCollectionNode::Write(PWXML& xml, const PWAltManager& alternates) {
    const PWXMLNewNode node(xml, "AltCollection");
    for (const int id : alternates.GetAltIds()) {
        const PWXMLNewNode entry(xml, "Alt");
        xml.SetAttribute("Id", id);
        PWXMLText(xml, *alternates.Get(id)).WriteParagraphs();
    }
}

void PWXMLAltIdsReader::Read(PWXML& xml, PWSPParagraphRun& paragraph, PWAltManager& alternates) {
    xml.ForEachChild("AltId", [&] {
        const int id = PWXMLNodeAccess(xml).GetTextInt();
        paragraph.AddAltId(id);
        if (!alternates.Get(id))
            Store(alternates, id, std::make_shared<PWStyledText>());
    });
    paragraph.SetCurrentAltIndex(xml.GetAttributeInt("Current"));
}

void WriteAlts(PWXML& xml, const PWSPParagraphRun& paragraph) {
    if (!paragraph.HasAlts())
        return;
    const PWXMLNewNode node(xml, "Alts");
    xml.SetAttribute("Current", paragraph.GetCurrentAltIndex());
    for (const int id : paragraph.GetAltIds()) {
        const PWXMLNewNode entry(xml, "AltId");
        xml.AddText(PWStringUtils::GetStringFromInt(id));
    }
}
