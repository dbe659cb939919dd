#include "xml/content/OmittedSceneNode.h"

#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPParagraphDataMgr.h"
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

} // namespace

void PWXMLOmittedSceneReader::Read(PWXMLSPParagraphNodeReader& host) {
    PWXML& xml = host.GetXML();
    if (!xml.HasChild("Paragraph"))
        return;

    const std::shared_ptr<PWStyledText> text = host.CreateEmbeddedText();
    PWXMLSPParagraphNodeReader(host, *text).ReadChildren();
    const auto runs = dynamic_cast<PWSPParagraphDataMgr&>(*text->GetParagraphDataMgr()).GetRuns();

    // The last mark is not stored. The last scene needs none, unless its final paragraph is empty.
    const int end = text->GetLength();
    if (!EndsScript(xml) || text->GetParagraphRange(end).IsEmpty())
        text->InsertTextAt("\r", PWRangeSpec(end));

    PWEmbeddedOmittedScene scene;
    scene.LoadText(*text);
    scene.GetParagraphRuns().SetRuns(runs);
    scene.GetParagraphRuns().RefitRuns();
    host.AppendEmbed(scene);
}

void PWXMLOmittedSceneWriter::Write(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object) {
    const PWEmbeddedOmittedScene scene(object.GetEngineRecord());
    const PWXMLNewNode node(host.GetXML(), "OmittedScene");
    PWXMLSPParagraphNodeWriter(host, *scene.GetText(), scene.GetParagraphRuns()).WriteParagraphs(false);
}
