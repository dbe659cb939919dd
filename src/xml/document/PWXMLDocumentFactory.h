#pragma once

#include "core/PWAbstractSingleton.h"
#include "xml/document/PWXMLDocument.h"

/// Parses and accepts files, and makes the reader or the writer for a kind of document. Nothing here tells the user.
class PWXMLDocumentFactory : public PWAbstractSingleton<PWXMLDocumentFactory> {
public:
    /// Null for what is not well-formed XML with our root, a known type and a version.
    [[nodiscard]] std::unique_ptr<PWXMLDocument> ParseFromString(std::string_view text) const;
    /// Null too for a file that cannot be read.
    [[nodiscard]] std::unique_ptr<PWXMLDocument> ParseFromFile(const PWFile& file) const;
    [[nodiscard]] std::unique_ptr<PWXMLDocument> CreateForDocumentType(std::shared_ptr<PWXML> tree) const;
    /// Null for a document that has no text.
    [[nodiscard]] std::unique_ptr<PWXMLDocument> CreateWriterFor(PWDocument& document) const;

    // Each of these parses the whole: whoever goes on to read should ask the reader instead.
    [[nodiscard]] static bool IsXMLDocumentFile(const PWFile& file);
    [[nodiscard]] static bool IsScriptFile(const PWFile& file);
    [[nodiscard]] static bool IsTextFile(const PWFile& file);
    [[nodiscard]] static bool IsTemplateFile(const PWFile& file);
    [[nodiscard]] static bool IsScriptText(std::string_view text);
    [[nodiscard]] static bool IsTextText(std::string_view text);
};
