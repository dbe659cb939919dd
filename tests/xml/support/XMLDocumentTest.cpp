#include "tests/xml/support/XMLDocumentTest.h"

#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <fmt/format.h>

#include <stdexcept>

std::string MakeScriptXML(std::string_view body, int version) {
    return fmt::format(R"(<Penwick Version="{}" DocumentType="Script">{}</Penwick>)", version, body);
}

std::string SaveToString(PWDocument& document) {
    return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(document)->Serialize();
}

std::shared_ptr<PWSPDocument> OpenScript(std::string_view xml) {
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(xml);
    if (!reader)
        throw std::invalid_argument("The document was refused");
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(*reader, "Test");
    return document;
}

XMLDocumentTest::XMLDocumentTest() {
    InstallXMLFormat();
    document->InitializeNew();
}

void XMLDocumentTest::Load(const Paragraphs& paragraphs) {
    document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    FillScript(Script(), paragraphs);
}

void XMLDocumentTest::Reopen() {
    document = OpenScript(Saved());
    const std::string first = Saved();
    EXPECT_EQ(SaveToString(*OpenScript(first)), first);
}
