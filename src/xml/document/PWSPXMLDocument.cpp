#include "xml/document/PWSPXMLDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/content/PWXMLSPParagraphNodeReader.h"
#include "xml/content/PWXMLSPParagraphNodeWriter.h"
#include "xml/content/UserData.h"
#include "xml/document/StFoldDualDialogue.h"
#include "xml/nodes/MacrosNode.h"
#include "xml/nodes/PWXMLElementNodeReader.h"
#include "xml/nodes/PWXMLElementNodeWriter.h"
#include "xml/nodes/PageFurnitureNodes.h"
#include "xml/nodes/PageLayoutNode.h"
#include "xml/nodes/PaginationNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"

void PWSPXMLDocument::ReadBody() {
    const PWTextUpdateBlocker blocker(*GetScriptDocument().GetScriptText());
    ReadDefinitions();
    ReadContent();
    ReadElementsAfterContent();
    ReadScriptData();
    FinishReading();
}

void PWSPXMLDocument::WriteDocument() {
    PWScript& script = *GetScriptDocument().GetScript();
    const StFoldDualDialogue folded(*script.GetText());
    script.Post(notifications::kDocumentIsBeingSaved);
    pw::Notifications().PostGenericNotification(notifications::kDocumentWillSave);
    WriteBody();
}

void PWSPXMLDocument::ReadContent() {
    PWScript& script = *GetScriptDocument().GetScript();
    if (const PWXMLReadNode node{GetXML(), "Content"})
        PWXMLSPParagraphNodeReader(GetXML(), script).ReadChildren();
    script.InvalidateSceneList();
    if (!script.FindElementAt(0))
        script.ApplyElementTypeToRange(ElementType::Action, PWRangeSpec(0), {.noSideEffects = true});
}

void PWSPXMLDocument::WriteContent() {
    PWScript& script = *GetScriptDocument().GetScript();
    script.GetWriterMarkup().Clear();
    const PWXMLNewNode node(GetXML(), "Content");
    PWXMLSPParagraphNodeWriter(GetXML(), script).WriteParagraphs();
}

void PWSPXMLDocument::WriteLayout() {
    WriteScriptPageLayout(GetXML(), *GetScriptDocument().GetScriptText());
}

PWSPDocument& PWSPXMLDocument::GetScriptDocument() const {
    return dynamic_cast<PWSPDocument&>(GetDocument());
}

void PWSPXMLDocument::ReadDefinitions() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWSPText& text = *document.GetScriptText();

    PWElementList elements = *text.GetElementList();
    PWXMLElementNodeReader(elements, xml).ReadElementSettings();
    document.ReplaceElementDefinitions(elements);
    ReadScriptPageLayout(xml, text);
    document.GetTitlePage()->SetPageSize(text.GetPaperWidth(), text.GetPaperHeight());
    ReadHeaderAndFooter(xml, text);
}

void PWSPXMLDocument::ReadScriptData() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    if (const auto tagmark = OpenFirstUserDataItem(document.GetUserDataCollection()))
        script.AccessTagManager().ImportTagmarkDocumentData(*tagmark);
    ReadTitlePage(xml, *document.GetTitlePage());
    ReadMoresAndContinueds(xml, text);
    ReadLockedPages(xml, text.GetLockedPageMgr(), text.GetLength());
    ReadMacros(xml, text.GetData().macros, script.GetElementList());
}

void PWSPXMLDocument::FinishReading() {
    PWScript& script = *GetScriptDocument().GetScript();
    script.GetText()->ConvertCastListElement();
    script.RunLoadCompletionHandlers();
    script.InvalidateSceneList();
}

void PWSPXMLDocument::WriteBody() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    WriteCommonElements();
    PWXMLElementNodeWriter(script.GetElementList(), xml).WriteElementSettings({text.GetTextColorValue(), text.GetPageColorValue()});
    WriteTitlePage(xml, *document.GetTitlePage());
    WriteMoresAndContinueds(xml, text);
    WriteLockedPages(xml, text.GetLockedPageMgr());
    WriteMacros(xml, text.GetData().macros, script.GetElementList());
}
