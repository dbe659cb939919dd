#include "xml/document/PWXMLDocument.h"

#include "core/files/PWAtomicFile.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWFile.h"
#include "xml/document/PWXMLProgress.h"
#include "xml/tree/PWXML.h"
#include "xml/values/XMLValues.h"

PWXMLDocument::PWXMLDocument(std::shared_ptr<PWXML> tree) : mTree(std::move(tree)) {}

PWXMLDocument::PWXMLDocument(PWEngineDocument& document) : mTree(std::make_shared<PWXML>()), mDocument(&document) {}

int PWXMLDocument::GetVersion() const {
    return GetFormatVersion(*mTree);
}

bool PWXMLDocument::IsTemplate() const {
    return ParseYesNo(mTree->GetAttribute("Template"));
}

void PWXMLDocument::SetDocument(PWDocument& document) {
    mDocument = &dynamic_cast<PWEngineDocument&>(document);
}

void PWXMLDocument::Read(PWDocument& document, const std::string& name) {
    const PWXMLProgress progress(name, mTree->CountElements());
    SetDocument(document);
    document.SetOpenedAsTemplate(IsTemplate());
    ReadBody();
}

std::string PWXMLDocument::Serialize() {
    WriteRootElement();
    WriteDocument();
    return mTree->ToString();
}

void PWXMLDocument::SaveToFile(const PWFile& file) {
    PWAtomicFile::Replace(file.GetFullPath(), Serialize());
}

void PWXMLDocument::WriteRootElement() {
    mTree->CreateDocument(kRootName);
    mTree->SetAttribute("Version", kCurrentVersion);
    mTree->SetAttribute("DocumentType", GetDocumentType());
    mTree->SetAttribute("Template", FormatYesNo(mDocument->IsTemplate()));
}
