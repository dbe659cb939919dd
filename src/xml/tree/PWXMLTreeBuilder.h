#pragma once

#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstddef>
#include <string>
#include <vector>

class PWXML;
struct PWXMLNode;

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
    void processingInstruction(const XMLCh* target, const XMLCh* data) override;
    void internalEntityDecl(const XMLCh* name, const XMLCh* value) override;

private:
    /// Indentation that waits for its element's end to tell whether it stays: it stays only where the element holds
    /// text of another kind as well, or nothing else at all. Most of a saved document's text is indentation, and
    /// nodes made for it only to be dropped again were a good part of reading it.
    struct Indentation {
        /// The child that it follows; none at the front.
        PWXMLNode* after = nullptr;
        std::string text;
    };
    /// What is known of an element that has begun and not yet ended.
    struct OpenElement {
        std::vector<Indentation> held;
        bool hasOtherText = false;
    };

    [[nodiscard]] std::string Take(std::u16string_view text);
    void FlushText();
    /// Puts the held indentation into the current element, each piece where it came.
    void PlaceHeldIndentation(OpenElement& element);
    /// At an element's end: keeps its held indentation only where that is all that it holds.
    void SettleIndentation(OpenElement& element);

    PWXML& mTree;
    /// How many more characters the tree may take.
    std::size_t mAllowance;
    int mDepth = 0;
    std::u16string mText;
    std::vector<OpenElement> mOpen;
};
