#include "xml/document/PWSPXMLDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/content/PWXMLSPParagraphNodeReader.h"
#include "xml/content/PWXMLSPParagraphNodeWriter.h"
#include "xml/content/UserData.h"
#include "xml/document/StFoldDualDialogue.h"
#include "xml/nodes/DocumentRefNode.h"
#include "xml/nodes/PWXMLElementNodeReader.h"
#include "xml/nodes/PWXMLElementNodeWriter.h"
#include "xml/nodes/PWXMLMacrosNode.h"
#include "xml/nodes/PageFurnitureNodes.h"
#include "xml/nodes/PageLayoutNode.h"
#include "xml/nodes/PaginationNodes.h"
#include "xml/nodes/SplitStateNode.h"
#include "xml/nodes/cast/CastListNodes.h"
#include "xml/nodes/cast/VoiceNodes.h"
#include "xml/nodes/navigator/CharactersNode.h"
#include "xml/nodes/navigator/NavigatorNodes.h"
#include "xml/nodes/notes/LegacyNoteNodes.h"
#include "xml/nodes/notes/ScriptNotesNode.h"
#include "xml/nodes/planning/DisplayBoardsNode.h"
#include "xml/nodes/planning/ListItemNodes.h"
#include "xml/nodes/planning/OutlineNodes.h"
#include "xml/nodes/production/PWXMLSceneNumberOptionsNode.h"
#include "xml/nodes/production/PWXMLTagDataNode.h"
#include "xml/nodes/production/RevisionNodes.h"
#include "xml/nodes/production/WriterNodes.h"
#include "xml/nodes/text/AlternateNodes.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/nodes/text/WordListNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <fmt/format.h>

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

std::vector<std::string> PWSPXMLDocument::FindLeftOut() const {
    std::vector<std::string> leftOut = PWTextXMLDocument::FindLeftOut();
    if (const int notes = PWXMLUnanchoredScriptNotesNode::CountLeftOut(GetXML()); notes > 0)
        leftOut.push_back(fmt::format("{} script notes that belong to no place in the script were left out.", notes));
    return leftOut;
}

void PWSPXMLDocument::ReadContent() {
    PWScript& script = *GetScriptDocument().GetScript();
    // A text stored in two parts is read whole, the second after the first.
    GetXML().ForEachChild("Content", [&] { PWXMLSPParagraphNodeReader(GetXML(), script).ReadChildren(); });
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
    PWXMLSPPageLayoutNode(GetXML(), *GetScriptDocument().GetScriptText()).WritePageLayout();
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
    PWXMLScriptNoteDefinitionsNode::Read(xml, *text.GetScriptNoteMgr());
    PWXMLListItemsNode(xml, *document.GetScript()).ReadNode();
    {
        const PWNotificationCenter::ScopedIgnore silence;
        PWXMLDisplayBoardsNode(xml, *document.GetScript()).ReadNode();
    }
    PWXMLSPPageLayoutNode(xml, text).ReadPageLayout();
    document.GetTitlePage()->SetPageSize(text.GetPaperWidth(), text.GetPaperHeight());
    ReadHeaderAndFooter(xml, text);
    PWXMLWriterMarkupNode::Read(xml, document.GetScript()->GetWriterMarkup());
    PWXMLWritersNode::Read(xml, document.GetWriterManager());
    PWXMLRevisionsNode::Read(xml, text.GetRevisionMgr());
    PWXMLAltCollectionNode::Read(xml, text.GetAltManager(), text.GetChangeTracker());
}

void PWSPXMLDocument::ReadScriptData() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    if (const auto tagmark = OpenFirstUserDataItem(document.GetUserDataCollection()))
        script.AccessTagManager().ImportTagmarkDocumentData(*tagmark);
    PWXMLTitlePageNode::Read(xml, *document.GetTitlePage());
    PWXMLUnanchoredScriptNotesNode::Read(xml, *text.GetScriptNoteMgr());
    PWXMLTypewiseNode::Read(xml, text.GetData());
    ReadMoresAndContinueds(xml, text);
    ReadLockedPages(xml, text.GetLockedPageMgr(), text.GetLength());
    PWXMLDeletedTextNode::Read(xml, script.GetDeletionMgr(), text.GetLength());
    PWXMLMacrosNode::ReadMacros(xml, text.GetData().macros, script.GetElementList());
    PWXMLActorsNode::Read(xml, script.GetActorList());
    PWXMLCastNode::Read(xml, text);
    PWXMLSceneNumberOptionsNode::Read(xml, text.GetSceneNumberMgr());
    PWXMLCastListNode::Read(xml, script);
    PWXMLCharacterHighlightingNode::Read(xml, text.GetData().highlights);
    ReadNavigatorSettings();
    PWXMLTargetScriptLengthNode::Read(xml, script);
    PWXMLTagDataNode::Read(xml, script.AccessTagManager());
    ReadCharacters();
    pw::xml::v6::PWXMLScriptNoteNode::Read(xml, text);
    PWXMLNavigatorNode::Read(xml, script);
    PWXMLImagesNode(xml).ReadNode();
    PWXMLPictureReader::SizeFromImages(text);
    PWXMLPictureReader::SizeFromImages(*document.GetTitlePage());
}

void PWSPXMLDocument::ReadNavigatorSettings() {
    PWXML& xml = GetXML();
    PWScript& script = *GetScriptDocument().GetScript();
    const int version = GetFormatVersion(xml);
    if (!pw::xml::navigator::ScenesNode::Read(xml, script, version) && version < 6)
        pw::xml::navigator::ScenesNode::ReadDefaults(script);
    if (version < 6)
        PWXMLTagsNavigatorPreferencesNode::Read(xml, script);
}

void PWSPXMLDocument::ReadCharacters() {
    PWXML& xml = GetXML();
    PWScript& script = *GetScriptDocument().GetScript();
    std::unique_ptr<pw::xml::v5::PWXMLCharactersNode> node;
    if (GetFormatVersion(xml) >= 6)
        node = std::make_unique<pw::xml::v6::PWXMLCharactersNode>(xml, script);
    else
        node = std::make_unique<pw::xml::v5::PWXMLCharactersNode>(xml, script);
    if (!node->ReadNode())
        node->ApplyDefaults();
}

void PWSPXMLDocument::FinishReading() {
    PWScript& script = *GetScriptDocument().GetScript();
    script.GetText()->ConvertCastListElement();
    script.RunLoadCompletionHandlers();
    // Pictures always show in a script that has just been read.
    script.GetText()->SetShowImages(true);
    PWShowHideImagesCommand(script.GetText()).ReapplyImageVisibility(true);
    PWXMLOutlinesReader::Read(GetXML(), *script.GetText());
    script.InvalidateSceneList();
    PWXMLWriterMarkupNode::ReadState(GetXML(), GetDocument());
    PWXMLSplitStateReader::Read(GetXML(), GetScriptDocument());
}

void PWSPXMLDocument::WriteBody() {
    PWXML& xml = GetXML();
    PWSPDocument& document = GetScriptDocument();
    PWScript& script = *document.GetScript();
    PWSPText& text = *script.GetText();

    WriteCommonElements();
    PWXMLElementNodeWriter(script.GetElementList(), xml)
        .WriteElementSettings({text.GetTextColorValue(), text.GetPageColorValue()});
    PWXMLTitlePageNode::Write(xml, *document.GetTitlePage());
    PWXMLTypewiseNode::Write(xml, text.GetData());
    WriteMoresAndContinueds(xml, text);
    WriteLockedPages(xml, text.GetLockedPageMgr());
    PWXMLRevisionsNode::Write(xml, text.GetRevisionMgr());
    PWXMLDeletedTextNode::Write(xml, script.GetDeletionMgr());
    PWXMLSplitStateWriter::Write(xml, document);
    PWXMLMacrosNode::WriteMacros(xml, text.GetData().macros, script.GetElementList());
    PWXMLActorsNode::Write(xml, script.GetActorList());
    PWXMLCastNode::Write(xml, text);
    PWXMLSceneNumberOptionsNode::Write(xml, text.GetSceneNumberMgr());
    PWXMLCastListNode::Write(xml, script);
    PWXMLCharacterHighlightingNode::Write(xml, script);
    pw::xml::navigator::ScenesNode::Write(xml, script);
    PWXMLAltCollectionNode::Write(xml, text.GetAltManager());
    PWXMLTargetScriptLengthNode::Write(xml, script);
    PWXMLListItemsNode(xml, script).WriteNode();
    PWXMLDisplayBoardsNode(xml, script).WriteNode();
    PWXMLWritersNode::Write(xml, document.GetWriterManager(), script.GetWriterMarkup());
    PWXMLWriterMarkupNode::Write(xml, document, script.GetWriterMarkup());
    PWXMLTagDataNode::Write(xml, script.AccessTagManager());
    pw::xml::v6::PWXMLCharactersNode(xml, script).WriteNode();
    pw::xml::v6::PWXMLScriptNoteNode::Write(xml, text);
    PWXMLNavigatorNode::Write(xml, script);
    PWXMLImagesNode(xml).WriteNode();
    PWXMLOutlinesWriter::WriteNode(xml, text);
}
