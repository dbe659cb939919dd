#include "xml/content/PWXMLSPParagraphNodeWriter.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/format/StyleSheets.h"
#include "xml/content/DualDialogueNode.h"
#include "xml/content/OmittedSceneNode.h"
#include "xml/content/ParagraphDataAttributes.h"
#include "xml/nodes/planning/ListItemNodes.h"
#include "xml/nodes/planning/ScenePropertiesNode.h"
#include "xml/nodes/text/AlternateNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLParagraphAttributes.h"
#include "xml/values/XMLValues.h"

#include <cstdlib>

PWXMLSPParagraphNodeWriter::PWXMLSPParagraphNodeWriter(PWXML& xml, PWScript& script)
    : PWXMLParagraphNodeWriter(xml, *script.GetText()), mScript(script), mRuns(script.GetText()->GetParagraphRuns()),
      mPageWidth(script.GetText()->GetPageAreaRect().width) {}

PWXMLSPParagraphNodeWriter::PWXMLSPParagraphNodeWriter(const PWXMLSPParagraphNodeWriter& host, const PWStyledText& text,
                                                       const PWSPParagraphDataMgr& runs)
    : PWXMLParagraphNodeWriter(host.GetXML(), text, *host.mScript.GetText()), mScript(host.mScript), mRuns(runs),
      mPageWidth(host.mPageWidth) {}

bool PWXMLSPParagraphNodeWriter::IsScriptsOwnText() const {
    return &GetText() == mScript.GetText();
}

void PWXMLSPParagraphNodeWriter::WriteParagraph(const PWRange& paragraph) {
    const PWElement& element = GetElement(paragraph.start);
    const PWSPParagraphRun* run = mRuns.FindRun(PWTextPosition(paragraph.start));

    WriteAttributes(paragraph, element, run);
    if (element.GetElementType() == ElementType::SceneHeading) {
        const PWScene scene = IsScriptsOwnText() ? PWScene(mScript.GetText(), paragraph.start) : PWScene();
        PWXMLScenePropertiesNodeWriter::Write(GetXML(), run ? *run : PWSPParagraphRun(), scene);
    }
    if (run)
        PWXMLLinksNodeWriter::Write(GetXML(), *run, mScript.GetListMgr());
    WriteRuns(paragraph, GetElementFontAsHeld(element));
    WriteParagraphUserData(paragraph, run);
    if (run)
        WriteAlts(GetXML(), *run);
}

void PWXMLSPParagraphNodeWriter::WriteEmbed(const PWEmbeddedRef& object, const PWRange& range) {
    if (object.GetKind() == EmbedKind::OmittedScene)
        PWXMLOmittedSceneWriter(*this, object).Write();
    else if (object.GetKind() == EmbedKind::DualDialogue)
        PWXMLDualDialogueWriter(*this, object).WriteNode();
    else
        PWXMLParagraphNodeWriter::WriteEmbed(object, range);
}

/// The font mapping may rename a face even where it is at hand, and the text holds the new name, which words in the
/// element's own font are stored as in the element's font. A face that is missing here keeps its own name in the text.
PWFontDesc PWXMLSPParagraphNodeWriter::GetElementFontAsHeld(const PWElement& element) const {
    PWFontDesc font = element.GetFontSpec();
    if (font.IsFontValid() && !font.GetName().empty())
        font.SetName(
            PWStringUtils::GetUTF8FromWideChars(PWFontNameToEngineFont(GetText().EngineRef(), font.GetName()).name));
    return font;
}

/// A paragraph without an element will be read as Action, so it is written as one, with all that differs.
const PWElement& PWXMLSPParagraphNodeWriter::GetElement(int offset) const {
    const PWElementList& elements = mScript.GetElementList();
    const PWElement* element =
        elements.FindElementByStyleSheetID(PWStyleSheetID(GetText().GetParagraphStyleSheetAt(offset)));
    if (!element)
        element = elements.GetActionElement();
    return element ? *element : PWElement::GetDefault();
}

bool PWXMLSPParagraphNodeWriter::HasOwnFormat(const PWParagraphDesc& format, const PWElement& element) const {
    PWParagraphSpec expected = element.GetParagraphSpec();
    // An element counts its space before in lines; its style sheet has the points.
    const int sheetID = std::abs(element.GetStyleSheetID().GetParagraphStyleID());
    if (const auto sheet = textengine::GetParagraphSheet(mScript.GetText()->EngineRef(), sheetID))
        expected.SetSpaceBefore(sheet->spaceBefore);
    // These are not stored with a paragraph that has a type.
    expected.SetStyleSheetID(format.GetStyleSheetID());
    expected.SetOutlineLevel(format.GetOutlineLevel());
    expected.SetCanHide(format.GetCanHide());
    return expected != static_cast<const PWParagraphSpec&>(format);
}

void PWXMLSPParagraphNodeWriter::WriteAttributes(const PWRange& paragraph, const PWElement& element,
                                                 const PWSPParagraphRun* run) {
    PWXML& xml = GetXML();
    const PWParagraphDesc format = GetFormatOnPage(paragraph);
    if (HasOwnFormat(format, element))
        WriteParagraphAttributes(format, element.GetName());
    else
        xml.SetAttribute("Type", element.GetName());

    if (paragraph.start > 0)
        WriteParagraphMarkChanges(GetRunFormat(paragraph.start - 1));
    if (run)
        WriteParagraphData(*run);
    xml.SetAttribute("id",
                     (format.GetIdentifier().IsNil() ? PWUUIDTools::CreateUUID() : format.GetIdentifier()).ToString());
}

// A text keeps a right indent as its distance from the right edge of the page that the text is laid out on, so the
// indent on another page is that distance from the other's edge.
PWParagraphDesc PWXMLSPParagraphNodeWriter::GetFormatOnPage(const PWRange& paragraph) const {
    PWParagraphDesc format = GetText().GetParagraphDesc(paragraph);
    if (const int widening = mPageWidth - GetText().GetPageAreaRect().width; widening != 0) {
        const bool valid = format.IsRightIndentValid();
        format.SetRightIndent(format.GetRightIndent() + widening);
        format.SetRightIndentValid(valid);
    }
    return format;
}

void PWXMLSPParagraphNodeWriter::WriteParagraphData(const PWSPParagraphRun& run) {
    for (const ParagraphDataAttribute& attribute : kParagraphDataAttributes) {
        if (const std::string& value = (run.*attribute.get)(); !value.empty())
            GetXML().SetAttribute(attribute.name, value);
    }
    if (IsChosenColor(run.GetColor()))
        GetXML().SetAttribute("Color", FormatColor(run.GetColor()));
}
