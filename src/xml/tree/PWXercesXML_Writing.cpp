#include "xml/tree/PWXercesXML.h"

#include "core/errors/PWException.h"
#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PlainAscii.h"
#include "xml/tree/XercesLibrary.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

using xercesc::XMLFormatter;

namespace {

constexpr std::size_t kIndentWidth = 2;
constexpr char kWriteFailure[] = "Error saving file";

class Serializer : private xercesc::XMLFormatTarget {
public:
    std::string Run(const PWXMLNode& root) {
        mOutput = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";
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
