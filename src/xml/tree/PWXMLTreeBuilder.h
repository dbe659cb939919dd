#pragma once

#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstddef>
#include <string>

class PWXML;

/// Builds a tree from the parser's events, and ends the parse with an exception at the first excess.
/// The line breaks and indentation between elements are left out.
class PWXMLTreeBuilder : public xercesc::DefaultHandler {
public:
    struct Refusal {};

    PWXMLTreeBuilder(PWXML& tree, std::size_t inputSize);

    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* name,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* name) override;
    void characters(const XMLCh* characters, XMLSize_t length) override;
    void comment(const XMLCh* characters, XMLSize_t length) override;
    void internalEntityDecl(const XMLCh* name, const XMLCh* value) override;

private:
    [[nodiscard]] std::string Take(std::u16string_view text);
    void FlushText();
    void DropIndentation();

    PWXML& mTree;
    /// How many more characters the tree may take.
    std::size_t mAllowance;
    int mDepth = 0;
    std::u16string mText;
};
