#pragma once

#include "xml/document/PWTextXMLDocument.h"

class PWSPDocument;

/// The stored form of a screenplay. Elements are written in a fixed order, and found by name when read.
class PWSPXMLDocument : public PWTextXMLDocument {
public:
    static constexpr std::string_view kDocumentType = "Script";

    using PWTextXMLDocument::PWTextXMLDocument;

    [[nodiscard]] std::string_view GetDocumentType() const override { return kDocumentType; }
    [[nodiscard]] bool IsScript() const override { return true; }
    void ReadBody() override;

protected:
    [[nodiscard]] std::vector<std::string> FindLeftOut() const override;
    void WriteDocument() override;
    void ReadContent() override;
    void WriteContent() override;
    void WriteLayout() override;

private:
    [[nodiscard]] PWSPDocument& GetScriptDocument() const;
    /// What the paragraphs rely on.
    void ReadDefinitions();
    /// What relies on the paragraphs.
    void ReadScriptData();
    /// The scenes and tags tables' settings, in the form of the file's version.
    void ReadNavigatorSettings();
    void ReadCharacters();
    void FinishReading();
    void WriteBody();
};
