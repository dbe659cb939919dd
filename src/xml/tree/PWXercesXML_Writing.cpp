#include "xml/tree/PWXercesXML.h"

#include "core/errors/PWException.h"
#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PlainAscii.h"
#include "xml/tree/XercesLibrary.h"

#include <string_view>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

using xercesc::XMLFormatter;

namespace {

constexpr std::size_t kIndentWidth = 2;
constexpr char kWriteFailure[] = "Error saving file";
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";

class Serializer : private xercesc::XMLFormatTarget {
public:
    std::string Run(const PWXMLNode& root) {
        // Grown a doubling at a time, a large document's text was copied a dozen times into memory the system had
        // just handed over, which cost more than writing it.
        mOutput.reserve(kDeclaration.size() + EstimateSize(root) + 1);
        mOutput = kDeclaration;
        WriteNode(root, 0, true);
        mOutput += '\n';
        return std::move(mOutput);
    }

private:
    void writeChars(const XMLByte* bytes, XMLSize_t count, XMLFormatter*) override {
        mOutput.append(reinterpret_cast<const char*>(bytes), count);
    }

    void WriteEscaped(const std::string& text, XMLFormatter::EscapeFlags escapes) {
        // Most values are plain ASCII that no kind of escaping changes, and go straight to the output.
        if (pw::xml::IsAllIn(std::string_view(text), pw::xml::kUnescapedAscii)) {
            mOutput += text;
            return;
        }
        const std::u16string wide = PWStringUtils::GetWStringFromUTF8(text);
        mFormatter.formatBuf(wide.c_str(), wide.size(), escapes);
    }

    void StartLine(std::size_t depth) {
        mOutput += '\n';
        mOutput.append(depth * kIndentWidth, ' ');
    }

    /// About the length of the text, without escapes: the tree is walked in document order, parent to parent.
    static std::size_t EstimateSize(const PWXMLNode& root) {
        std::size_t size = 0;
        std::size_t depth = 0;
        for (const PWXMLNode* node = &root; node;) {
            size += 1 + depth * kIndentWidth + node->value.size();
            if (node->type == PWXMLNodeType::Element) {
                size += 2 * node->name.size() + 5 + depth * kIndentWidth;
                for (const auto& [name, value] : node->attributes)
                    size += name.size() + value.size() + 4;
            }
            if (node->firstChild && depth + 1 < PWXercesXML::kMaxDepth) {
                node = node->firstChild;
                ++depth;
                continue;
            }
            while (node != &root && !node->next) {
                node = node->parent;
                --depth;
            }
            node = node == &root ? nullptr : node->next;
        }
        return size;
    }

    static bool HoldsText(const PWXMLNode& element) {
        const PWXMLNode* child = element.firstChild;
        while (child && child->type != PWXMLNodeType::Text)
            child = child->next;
        return child != nullptr;
    }

    void WriteNode(const PWXMLNode& node, std::size_t depth, bool indents) {
        if (indents)
            StartLine(depth);
        if (node.type == PWXMLNodeType::Text)
            WriteEscaped(node.value, XMLFormatter::CharEscapes);
        else if (node.type == PWXMLNodeType::Comment)
            mOutput += "<!--" + node.value + "-->";
        else if (node.type == PWXMLNodeType::ProcessingInstruction)
            mOutput += "<?" + node.value + "?>";
        else
            WriteElement(node, depth, indents && !HoldsText(node));
    }

    void WriteElement(const PWXMLNode& element, std::size_t depth, bool indentsChildren) {
        // A file that could not be opened again must never be written.
        if (depth >= PWXercesXML::kMaxDepth)
            throw PWFileException(kWriteFailure);
        mOutput.append("<").append(element.name);
        for (const auto& [name, value] : element.attributes) {
            mOutput.append(" ").append(name).append("=\"");
            WriteEscaped(value, XMLFormatter::AttrEscapes);
            mOutput += '"';
        }
        if (!element.firstChild) {
            mOutput += "/>";
            return;
        }
        mOutput += '>';
        for (const PWXMLNode* child = element.firstChild; child; child = child->next)
            WriteNode(*child, depth + 1, indentsChildren);
        if (indentsChildren)
            StartLine(depth);
        mOutput.append("</").append(element.name).append(">");
    }

    std::string mOutput;
    XMLFormatter mFormatter{"UTF-8", "1.0", this};
};

} // namespace

std::string PWXercesXML::Serialize(const PWXMLNode& root) {
    pw::xml::StartXerces();
    try {
        return Serializer().Run(root);
    } catch (const xercesc::XMLException& failure) {
        throw PWFileException(std::string(kWriteFailure) + " " +
                              PWStringUtils::GetUTF8FromWideChars(failure.getMessage()));
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}
