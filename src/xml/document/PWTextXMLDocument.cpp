#include "xml/document/PWTextXMLDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWEngineDocument.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/pages/PWMultiPageText.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/content/PWXMLText.h"
#include "xml/content/UserData.h"
#include "xml/nodes/DocumentRefNode.h"
#include "xml/nodes/PageFurnitureNodes.h"
#include "xml/nodes/PageLayoutNode.h"
#include "xml/nodes/ViewStateNodes.h"
#include "xml/nodes/production/WriterNodes.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/nodes/text/WordListNodes.h"
#include "xml/tree/PWXML.h"

void PWTextXMLDocument::ReadBody() {
    PWXML& xml = GetXML();
    PWMultiPageText& text = *GetDocument().GetText();
    const PWTextUpdateBlocker blocker(text);

    ReadDocumentRef(xml, GetDocument().GetDocumentRefs());
    PWXMLTextPageLayoutNode(xml, text).ReadPageLayout();
    ReadHeaderAndFooter(xml, text);
    PWXMLWritersNode::Read(xml, GetDocument().GetWriterManager());
    ReadContent();
    ReadElementsAfterContent();
    PWXMLImagesNode(xml).ReadNode();
    PWXMLPictureReader::SizeFromImages(text);
    PWXMLWriterMarkupNode::ReadState(xml, GetDocument());
}

void PWTextXMLDocument::ReadContentOnly() {
    ReadContent();
    PWXMLImagesNode(GetXML()).ReadNode();
    PWXMLPictureReader::SizeFromImages(*GetDocument().GetText());
}

void PWTextXMLDocument::WriteDocument() {
    pw::Notifications().PostGenericNotification(notifications::kDocumentIsBeingSaved);
    pw::Notifications().PostGenericNotification(notifications::kDocumentWillSave);
    WriteCommonElements();
    // Only a script stores who made which change.
    const PWWriterMarkupTable noMarkup;
    PWXMLWritersNode::Write(GetXML(), GetDocument().GetWriterManager(), noMarkup);
    PWXMLWriterMarkupNode::Write(GetXML(), GetDocument(), noMarkup);
    PWXMLImagesNode images(GetXML());
    images.BeginAsyncWrite();
    images.EndAsyncWrite();
}

void PWTextXMLDocument::ReadContent() {
    PWXML& xml = GetXML();
    xml.ForEachChild("Content", [&] { PWXMLText(xml, *GetDocument().GetText()).ReadParagraphs(); });
}

void PWTextXMLDocument::WriteContent() {
    PWXMLText(GetXML(), *GetDocument().GetText()).WriteChildNamed("Content");
}

void PWTextXMLDocument::WriteLayout() {
    PWXMLTextPageLayoutNode(GetXML(), *GetDocument().GetText()).WritePageLayout();
}

void PWTextXMLDocument::WriteCommonElements() {
    PWXML& xml = GetXML();
    PWEngineDocument& document = GetDocument();
    PWMultiPageText& text = *document.GetText();

    WriteDocumentRef(xml, document.GetDocumentRefs());
    WriteContent();
    WriteWatermarking(xml, text.GetWatermarkSettings());
    WriteHeaderAndFooter(xml, text);
    PWXMLSpellCheckIgnoreListsNode::Write(xml, text.GetSpellCheckData());
    WriteLayout();
    PWXMLWindowStateNode::Write(xml, document);
    PWXMLTextStateNode::Write(xml, text);
    PWXMLUserDataNodeWriter::Write(xml, document.GetUserDataCollection());
}

void PWTextXMLDocument::ReadElementsAfterContent() {
    PWXML& xml = GetXML();
    PWEngineDocument& document = GetDocument();
    PWMultiPageText& text = *document.GetText();

    ReadWatermarking(xml, text.GetWatermarkSettings());
    PWXMLSpellCheckIgnoreListsNode::Read(xml, text.GetSpellCheckData(), text.GetLength());
    PWXMLWindowStateNode::Read(xml, document);
    PWXMLTextStateNode::Read(xml, text);
    PWXMLUserDataNodeReader::Read(xml, "UserDocumentData", document.GetUserDataCollection());
}
