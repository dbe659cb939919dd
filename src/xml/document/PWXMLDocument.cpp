#include "xml/document/PWXMLDocument.h"

#include "core/files/PWAtomicFile.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWFile.h"
#include "xml/document/PWXMLProgress.h"
#include "xml/tree/PWXML.h"
#include "xml/values/XMLValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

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
    mLeftOut = FindLeftOut();
    ReadBody();
}

std::vector<std::string> PWXMLDocument::FindLeftOut() const {
    // Each section of the root is read once, from its first element, but these, which are read whole.
    static constexpr std::array<std::string_view, 5> kReadWhole = {"Content", "ElementSettings", "ScriptNotes",
                                                                   "UnanchoredScriptNotes", "UserDocumentData"};
    std::map<std::string, int> counts;
    mTree->ForEachChild([&] { ++counts[mTree->GetNodeName()]; });
    std::vector<std::string> leftOut;
    for (const auto& [name, count] : counts) {
        if (count > 1 && std::ranges::find(kReadWhole, name) == kReadWhole.end())
            leftOut.push_back(fmt::format("The file has {} “{}” sections. Only the first was read.", count, name));
    }
    return leftOut;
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
