#include "xml/document/PWXMLDocumentFactory.h"

#include "core/errors/PWException.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFileStream.h"
#include "xml/document/PWSPXMLDocument.h"
#include "xml/tree/PWXML.h"
#include "xml/values/XMLValues.h"

namespace {

bool HasType(const std::unique_ptr<PWXMLDocument>& reader, std::string_view type) {
    return reader && reader->GetDocumentType() == type;
}

} // namespace

std::unique_ptr<PWXMLDocument> PWXMLDocumentFactory::ParseFromString(std::string_view text) const {
    auto tree = std::make_shared<PWXML>();
    if (text.empty() || !tree->ParseBuffer(text) || tree->GetNodeName() != PWXMLDocument::kRootName ||
        GetFormatVersion(*tree) <= 0)
        return nullptr;
    return CreateForDocumentType(std::move(tree));
}

std::unique_ptr<PWXMLDocument> PWXMLDocumentFactory::ParseFromFile(const PWFile& file) const {
    try {
        return ParseFromString(PWFileStream::ReadAll(file.GetFileSpec()));
    } catch (const PWFileException&) {
        return nullptr;
    }
}

std::unique_ptr<PWXMLDocument> PWXMLDocumentFactory::CreateForDocumentType(std::shared_ptr<PWXML> tree) const {
    if (!tree || !tree->GetCurrentNode())
        return nullptr;
    const std::string& type = tree->GetAttribute("DocumentType");
    if (type == PWSPXMLDocument::kDocumentType)
        return std::make_unique<PWSPXMLDocument>(std::move(tree));
    if (type == PWTextXMLDocument::kDocumentType)
        return std::make_unique<PWTextXMLDocument>(std::move(tree));
    return nullptr;
}

std::unique_ptr<PWXMLDocument> PWXMLDocumentFactory::CreateWriterFor(PWDocument& document) const {
    if (auto* script = dynamic_cast<PWSPDocument*>(&document))
        return std::make_unique<PWSPXMLDocument>(*script);
    if (auto* text = dynamic_cast<PWEngineDocument*>(&document))
        return std::make_unique<PWTextXMLDocument>(*text);
    return nullptr;
}

bool PWXMLDocumentFactory::IsXMLDocumentFile(const PWFile& file) {
    return GetInstance()->ParseFromFile(file) != nullptr;
}

bool PWXMLDocumentFactory::IsScriptFile(const PWFile& file) {
    return HasType(GetInstance()->ParseFromFile(file), PWSPXMLDocument::kDocumentType);
}

bool PWXMLDocumentFactory::IsTextFile(const PWFile& file) {
    return HasType(GetInstance()->ParseFromFile(file), PWTextXMLDocument::kDocumentType);
}

bool PWXMLDocumentFactory::IsTemplateFile(const PWFile& file) {
    const auto reader = GetInstance()->ParseFromFile(file);
    return reader && reader->IsTemplate();
}

bool PWXMLDocumentFactory::IsScriptText(std::string_view text) {
    return HasType(GetInstance()->ParseFromString(text), PWSPXMLDocument::kDocumentType);
}

bool PWXMLDocumentFactory::IsTextText(std::string_view text) {
    return HasType(GetInstance()->ParseFromString(text), PWTextXMLDocument::kDocumentType);
}
