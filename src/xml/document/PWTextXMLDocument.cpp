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

void PWTextXMLDocument::ReadBody() {
    PWXML& xml = GetXML();
    PWMultiPageText& text = *GetDocument().GetText();
    const PWTextUpdateBlocker blocker(text);

    ReadPageLayout(xml, text);
    ReadHeaderAndFooter(xml, text);
    ReadContent();
    ReadElementsAfterContent();
}

void PWTextXMLDocument::ReadContentOnly() {
    ReadContent();
}

void PWTextXMLDocument::WriteDocument() {
    pw::Notifications().PostGenericNotification(notifications::kDocumentIsBeingSaved);
    pw::Notifications().PostGenericNotification(notifications::kDocumentWillSave);
    WriteCommonElements();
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

    WriteContent();
    WriteWatermarking(xml, text.GetWatermarkSettings());
    WriteHeaderAndFooter(xml, text);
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
    ReadWindowState(xml, document);
    ReadTextState(xml, text);
    ReadUserData(xml, "UserDocumentData", document.GetUserDataCollection());
}
