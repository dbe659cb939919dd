#include "xml/content/OmittedSceneNode.h"

#include "script/PWScript.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/PWStyledText.h"
#include "xml/content/PWXMLSPParagraphNodeReader.h"
#include "xml/content/PWXMLSPParagraphNodeWriter.h"
#include "xml/tree/PWXMLNodeAccess.h"

namespace {

bool EndsScript(PWXML& xml) {
    const PWXMLNodeAccess comeBack(xml);
    if (xml.GetCurrentNode()->parent->name == "Paragraph")
        xml.GoToParent();
    return !xml.GoToNextSibling("Paragraph");
}

/// A scene stored without words still opens with its heading.
void MakeEmptyHeading(PWStyledText& text, const PWElementList& elements) {
    const PWElement* heading = elements.GetSceneHeadingElement();
    if (!heading)
        return;
    const PWRange whole = text.GetWholeRange();
    text.SetParagraphSpec(heading->GetParagraphSpec(), whole);
    ApplyElementLook(text, whole, *heading);
}

} // namespace

void PWXMLOmittedSceneReader::BuildEmbeddedObject(PWStyledText& text) {
    if (text.GetLength() == 0)
        MakeEmptyHeading(text, GetHost().GetScript().GetElementList());
    const auto runs = dynamic_cast<PWSPParagraphDataMgr&>(*text.GetParagraphDataMgr()).GetRuns();

    // The last mark is not stored. The last scene needs none, unless its final paragraph is empty.
    const int end = text.GetLength();
    if (!EndsScript(GetHost().GetXML()) || text.GetParagraphRange(end).IsEmpty())
        text.InsertTextAt("\r", PWRangeSpec(end));

    auto scene = std::make_shared<PWEmbeddedOmittedScene>();
    scene->LoadText(text);
    scene->GetParagraphRuns().SetRuns(runs);
    scene->GetParagraphRuns().RefitRuns();
    const textengine::EmbedRef record = GetHost().AppendEmbed(*scene);
    // What the record now holds is this scene, which the script need not read again when it first looks into it.
    KeepLookIntoOmittedScene(*GetHost().GetScript().GetText(), record, std::move(scene));
}

PWXMLOmittedSceneWriter::PWXMLOmittedSceneWriter(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object)
    : PWXMLSPEmbeddedRefNodeWriter(host, "OmittedScene"),
      mScene(LookIntoOmittedScene(*host.GetScript().GetText(), object.GetEngineRecord())) {}

void PWXMLOmittedSceneWriter::Write() {
    WriteEmbeddedText(*mScene->GetText(), mScene->GetParagraphRuns(), false);
}
