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
#include "xml/nodes/DocumentRefNode.h"
#include "xml/nodes/SplitStateNode.h"
#include "xml/nodes/cast/CastListNodes.h"
#include "xml/nodes/cast/VoiceNodes.h"
#include "xml/nodes/notes/LegacyNoteNodes.h"
#include "xml/nodes/notes/ScriptNotesNode.h"
#include "xml/nodes/planning/ListItemNodes.h"
#include "xml/nodes/planning/OutlineNodes.h"
#include "xml/nodes/production/RevisionNodes.h"
#include "xml/nodes/production/SceneNumberOptionsNode.h"
#include "xml/nodes/production/TagDataNode.h"
#include "xml/nodes/production/WriterNodes.h"
#include "xml/nodes/text/AlternateNodes.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/nodes/text/WordListNodes.h"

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
    ReadDocumentRef(xml, document.GetDocumentRefs());
    ReadScriptNoteDefinitions(xml, *text.GetScriptNoteMgr());
    ReadListItems(xml, *document.GetScript());
    ReadScriptPageLayout(xml, text);
    document.GetTitlePage()->SetPageSize(text.GetPaperWidth(), text.GetPaperHeight());
    ReadHeaderAndFooter(xml, text);
    ReadWriterMarkup(xml, document.GetScript()->GetWriterMarkup());
    ReadWriters(xml, document.GetWriterManager());
    ReadRevisions(xml, text.GetRevisionMgr());
    ReadAltCollection(xml, text.GetAltManager(), text.GetChangeTracker());
}

void PWSPXMLDocument::ReadScriptData() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    if (const auto tagmark = OpenFirstUserDataItem(document.GetUserDataCollection()))
        script.AccessTagManager().ImportTagmarkDocumentData(*tagmark);
    ReadTitlePage(xml, *document.GetTitlePage());
    ReadUnanchoredScriptNotes(xml, *text.GetScriptNoteMgr());
    ReadTypewise(xml, text.GetData());
    ReadMoresAndContinueds(xml, text);
    ReadLockedPages(xml, text.GetLockedPageMgr(), text.GetLength());
    ReadDeletedText(xml, script.GetDeletionMgr(), text.GetLength());
    ReadMacros(xml, text.GetData().macros, script.GetElementList());
    ReadActors(xml, script.GetActorList());
    ReadCast(xml, text);
    ReadSceneNumberOptions(xml, text.GetSceneNumberMgr());
    ReadCastList(xml, script);
    ReadCharacterHighlighting(xml, text.GetData().highlights);
    ReadTargetScriptLength(xml, script);
    ReadTagData(xml, script.AccessTagManager());
    ReadScriptNotes(xml, text);
    ReadImages(xml);
}

void PWSPXMLDocument::FinishReading() {
    PWScript& script = *GetScriptDocument().GetScript();
    script.GetText()->ConvertCastListElement();
    script.RunLoadCompletionHandlers();
    ReadOutlines(GetXML(), *script.GetText());
    script.InvalidateSceneList();
    ReadWriterMarkupState(GetXML(), GetDocument());
    ReadSplitState(GetXML(), GetScriptDocument());
}

void PWSPXMLDocument::WriteBody() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    WriteCommonElements();
    PWXMLElementNodeWriter(script.GetElementList(), xml).WriteElementSettings({text.GetTextColorValue(), text.GetPageColorValue()});
    WriteTitlePage(xml, *document.GetTitlePage());
    WriteTypewise(xml, text.GetData());
    WriteMoresAndContinueds(xml, text);
    WriteLockedPages(xml, text.GetLockedPageMgr());
    WriteRevisions(xml, text.GetRevisionMgr());
    WriteDeletedText(xml, script.GetDeletionMgr());
    WriteSplitState(xml, document);
    WriteMacros(xml, text.GetData().macros, script.GetElementList());
    WriteActors(xml, script.GetActorList());
    WriteCast(xml, text);
    WriteSceneNumberOptions(xml, text.GetSceneNumberMgr());
    WriteCastList(xml, script);
    WriteCharacterHighlighting(xml, script);
    WriteAltCollection(xml, text.GetAltManager());
    WriteTargetScriptLength(xml, script);
    WriteListItems(xml, script);
    WriteWriters(xml, document.GetWriterManager(), script.GetWriterMarkup());
    WriteWriterMarkup(xml, document, script.GetWriterMarkup());
    WriteTagData(xml, script.AccessTagManager());
    WriteScriptNotes(xml, text);
    WriteImages(xml);
    WriteOutlines(xml, text);
}
