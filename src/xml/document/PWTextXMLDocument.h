#pragma once

#include "xml/document/PWXMLDocument.h"

/// The stored form of a document that is one styled text, and the part of a script's that is the same.
class PWTextXMLDocument : public PWXMLDocument {
public:
    static constexpr std::string_view kDocumentType = "Text";

    using PWXMLDocument::PWXMLDocument;

    [[nodiscard]] std::string_view GetDocumentType() const override { return kDocumentType; }
    [[nodiscard]] bool IsScript() const override { return false; }
    void ReadBody() override;
    void ReadContentOnly() override;

protected:
    void WriteDocument() override;

    virtual void ReadContent();
    virtual void WriteContent();
    virtual void WriteLayout();
    /// What every document has: from its references, through its content, to its user data.
    void WriteCommonElements();
    /// Those of them that need the content in place.
    void ReadElementsAfterContent();
};
