#include "xml/tree/PWXMLTreeBuilder.h"

#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXercesXML.h"
#include "xml/tree/PlainAscii.h"

#include <xercesc/sax2/Attributes.hpp>

#include <algorithm>
#include <optional>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace {

constexpr std::size_t kMaxEntityLength = 256;
/// What entities and default attributes may add to a document's own size.
constexpr std::size_t kMaxGrowth = 1 << 20;

/// Whether a unit stands for itself in a tree: no control character that XML 1.0 leaves out, no half of a surrogate
/// pair and neither of the two noncharacters that are stripped.
bool IsPlainUnit(char16_t unit) {
    constexpr char16_t kFirstNonCharacter = 0xFFFE;
    if (unit < u' ')
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return !U16_IS_SURROGATE(unit) && unit < kFirstNonCharacter;
}

/// The UTF-8 of a text whose units are all plain, written directly, as most of a document is: it needs neither a
/// converter's copy nor a search for what to strip. Nothing for any other text.
std::optional<std::string> ToPlainUTF8(std::u16string_view text) {
    // Plain ASCII is narrowed in the same pass that checks it: nearly every name, value and text of a file is.
    std::string bytes(text.size(), '\0');
    if (pw::xml::NarrowIfAllIn(text, pw::xml::kKeptAscii, bytes.data()))
        return bytes;
    // Measured first, so that the units are written into place rather than appended one by one.
    std::size_t length = 0;
    for (const char16_t unit : text) {
        if (!IsPlainUnit(unit))
            return std::nullopt;
        length += U8_LENGTH(unit);
    }
    bytes.assign(length, '\0');
    std::size_t written = 0;
    for (const char16_t unit : text)
        U8_APPEND_UNSAFE(bytes.data(), written, unit);
    return bytes;
}

bool IsIndentation(const PWXMLNode& node) {
    return node.value.find('\n') != std::string::npos && node.value.find_first_not_of(" \t\n") == std::string::npos;
}

} // namespace

PWXMLTreeBuilder::PWXMLTreeBuilder(PWXML& tree, std::size_t inputSize)
    : mTree(tree), mAllowance(inputSize + kMaxGrowth) {}

void PWXMLTreeBuilder::startElement(const XMLCh*, const XMLCh*, const XMLCh* name,
                                    const xercesc::Attributes& attributes) {
    if (++mDepth > PWXercesXML::kMaxDepth)
        throw Refusal();
    FlushText();
    if (mDepth == 1)
        mTree.CreateDocument(Take(name));
    else
        mTree.AddChild(Take(name));

    auto& stored = mTree.Current().attributes;
    stored.reserve(attributes.getLength());
    for (XMLSize_t index = 0; index < attributes.getLength(); ++index)
        stored.emplace_back(Take(attributes.getQName(index)), Take(attributes.getValue(index)));
}

void PWXMLTreeBuilder::endElement(const XMLCh*, const XMLCh*, const XMLCh*) {
    FlushText();
    DropIndentation();
    mTree.GoToParent();
    --mDepth;
}

void PWXMLTreeBuilder::characters(const XMLCh* characters, XMLSize_t length) {
    mText.append(characters, length);
}

void PWXMLTreeBuilder::comment(const XMLCh* characters, XMLSize_t length) {
    if (mDepth == 0)
        return;
    FlushText();
    mTree.Append(&mTree.Current(), PWXMLNodeType::Comment).value = Take({characters, length});
}

void PWXMLTreeBuilder::internalEntityDecl(const XMLCh* name, const XMLCh* value) {
    // The parser's own limit counts expansions, not their size, and none of those inside the document type.
    const std::u16string_view text(value);
    const bool isParameter = name[0] == u'%';
    if (isParameter || text.size() > kMaxEntityLength || text.find(u'&') != std::u16string_view::npos)
        throw Refusal();
}

std::string PWXMLTreeBuilder::Take(std::u16string_view text) {
    if (text.size() > mAllowance)
        throw Refusal();
    mAllowance -= text.size();
    if (std::optional<std::string> plain = ToPlainUTF8(text))
        return std::move(*plain);
    // XML 1.1 lets in control characters that could not be written back.
    return PWXML::StripInvalidXMLCharacters(PWStringUtils::GetUTF8FromWideChars(text));
}

void PWXMLTreeBuilder::FlushText() {
    if (!mText.empty())
        mTree.Append(&mTree.Current(), PWXMLNodeType::Text).value = Take(mText);
    mText.clear();
}

void PWXMLTreeBuilder::DropIndentation() {
    PWXMLNode* const first = mTree.Current().firstChild;
    if (!first || !first->next)
        return;
    for (const PWXMLNode* child = first; child; child = child->next) {
        if (child->type == PWXMLNodeType::Text && !IsIndentation(*child))
            return;
    }
    for (PWXMLNode* child = first; child; child = child->next) {
        if (child->type == PWXMLNodeType::Text)
            PWXML::Unlink(*child);
    }
}
