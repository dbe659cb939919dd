#include "xml/content/PWXMLText.h"

#include "xml/content/PWXMLParagraphNodeReader.h"
#include "xml/content/PWXMLParagraphNodeWriter.h"
#include "xml/tree/PWXMLNodeAccess.h"

void PWXMLText::ReadParagraphs() {
    PWXMLParagraphNodeReader(mXML, mText).ReadChildren();
}

void PWXMLText::ReadChildNamed(std::string_view name) {
    if (const PWXMLReadNode node{mXML, name})
        ReadParagraphs();
}

void PWXMLText::WriteParagraphs() {
    PWXMLParagraphNodeWriter(mXML, mText).WriteParagraphs();
}

void PWXMLText::WriteChildNamed(std::string_view name) {
    const PWXMLNewNode node(mXML, name);
    WriteParagraphs();
}
