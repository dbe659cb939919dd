#include "xml/document/PWTextXMLDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "document/PWEngineDocument.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/pages/PWMultiPageText.h"
#include "xml/content/PWXMLText.h"
#include "xml/content/UserData.h"
#include "xml/nodes/PageFurnitureNodes.h"
#include "xml/nodes/PageLayoutNode.h"
#include "xml/nodes/ViewStateNodes.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "xml/nodes/DocumentRefNode.h"
#include "xml/nodes/production/WriterNodes.h"
#include "xml/nodes/text/ImageNodes.h"
#include "xml/nodes/text/WordListNodes.h"

void PWTextXMLDocument::ReadBody() {
    PWXML& xml = GetXML();
    PWMultiPageText& text = *GetDocument().GetText();
    const PWTextUpdateBlocker blocker(text);

    ReadDocumentRef(xml, GetDocument().GetDocumentRefs());
    ReadPageLayout(xml, text);
    ReadHeaderAndFooter(xml, text);
    ReadWriters(xml, GetDocument().GetWriterManager());
    ReadContent();
    ReadElementsAfterContent();
    ReadImages(xml);
    ReadWriterMarkupState(xml, GetDocument());
}

void PWTextXMLDocument::ReadContentOnly() {
    ReadContent();
    ReadImages(GetXML());
}

void PWTextXMLDocument::WriteDocument() {
    pw::Notifications().PostGenericNotification(notifications::kDocumentIsBeingSaved);
    pw::Notifications().PostGenericNotification(notifications::kDocumentWillSave);
    WriteCommonElements();
    // Only a script stores who made which change.
    const PWWriterMarkupTable noMarkup;
    WriteWriters(GetXML(), GetDocument().GetWriterManager(), noMarkup);
    WriteWriterMarkup(GetXML(), GetDocument(), noMarkup);
    WriteImages(GetXML());
}

void PWTextXMLDocument::ReadContent() {
    PWXMLText(GetXML(), *GetDocument().GetText()).ReadChildNamed("Content");
}

void PWTextXMLDocument::WriteContent() {
    PWXMLText(GetXML(), *GetDocument().GetText()).WriteChildNamed("Content");
}

void PWTextXMLDocument::WriteLayout() {
    WritePageLayout(GetXML(), *GetDocument().GetText());
}

void PWTextXMLDocument::WriteCommonElements() {
    PWXML& xml = GetXML();
    PWEngineDocument& document = GetDocument();
    PWMultiPageText& text = *document.GetText();

    WriteDocumentRef(xml, document.GetDocumentRefs());
    WriteContent();
    WriteWatermarking(xml, text.GetWatermarkSettings());
    WriteHeaderAndFooter(xml, text);
    WriteSpellCheckIgnoreLists(xml, text.GetSpellCheckData());
    WriteLayout();
    WriteWindowState(xml, document);
    WriteTextState(xml, text);
    WriteUserData(xml, document.GetUserDataCollection());
}

void PWTextXMLDocument::ReadElementsAfterContent() {
    PWXML& xml = GetXML();
    PWEngineDocument& document = GetDocument();
    PWMultiPageText& text = *document.GetText();

    ReadWatermarking(xml, text.GetWatermarkSettings());
    ReadSpellCheckIgnoreLists(xml, text.GetSpellCheckData(), text.GetLength());
    ReadWindowState(xml, document);
    ReadTextState(xml, text);
    ReadUserData(xml, "UserDocumentData", document.GetUserDataCollection());
}
