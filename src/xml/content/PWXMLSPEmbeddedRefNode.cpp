#include "xml/content/PWXMLSPEmbeddedRefNode.h"

#include "text/PWStyledText.h"
#include "xml/content/PWXMLSPParagraphNodeReader.h"
#include "xml/content/PWXMLSPParagraphNodeWriter.h"

void PWXMLSPEmbeddedRefNodeReader::Read() {
    if (!mHost.GetXML().HasChild("Paragraph"))
        return;
    const std::shared_ptr<PWStyledText> text = mHost.CreateEmbeddedText();
    {
        // The text is only fit for use once its reader is gone.
        PWXMLSPParagraphNodeReader reader(mHost, *text);
        ReadParagraphs(reader);
    }
    FinishText(*text);
    ReadExtras(*text);
    BuildEmbeddedObject(*text);
}

void PWXMLSPEmbeddedRefNodeReader::ReadParagraphs(PWXMLSPParagraphNodeReader& reader) {
    reader.ReadChildren();
}

PWXMLSPEmbeddedRefNodeWriter::PWXMLSPEmbeddedRefNodeWriter(const PWXMLSPParagraphNodeWriter& host,
                                                           std::string_view name)
    : mHost(host), mNode(host.GetXML(), name) {}

void PWXMLSPEmbeddedRefNodeWriter::WriteEmbeddedText(const PWStyledText& text, const PWSPParagraphDataMgr& runs,
                                                     bool emptyLast) const {
    PWXMLSPParagraphNodeWriter(mHost, text, runs).WriteParagraphs(emptyLast);
}
