#include "xml/tree/PWXMLTreeBuilder.h"

#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXercesXML.h"
#include "xml/tree/PlainAscii.h"

#include <xercesc/sax2/Attributes.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <unicode/ustring.h>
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

/// How many units the ASCII test takes at a time: a fixed count that the compiler turns into a few vector steps.
constexpr std::size_t kAsciiBlock = 16;

/// Whether a block of units is all printable ASCII, writing each as a byte to `out` as it goes (of no use when it
/// answers false). Tabs and line breaks are left to the test of single units.
bool NarrowPrintableBlock(const char16_t* units, char* out) {
    // Narrowed into a block of its own, which cannot overlap the units, so that no check of the two is needed.
    std::array<char, kAsciiBlock> narrowed;
    // A count of the units outside, not a flag, so that the compiler can add them up a vector at a time.
    unsigned outside = 0;
    for (std::size_t index = 0; index < kAsciiBlock; ++index) {
        const char16_t unit = units[index];
        narrowed[index] = static_cast<char>(unit);
        outside += static_cast<char16_t>(unit - u' ') > pw::xml::kLastAscii - u' ' ? 1 : 0;
    }
    std::memcpy(out, narrowed.data(), kAsciiBlock);
    return outside == 0;
}

/// Whether the units that remain after the whole blocks, fewer than a block, are all printable ASCII, narrowing them
/// to `out` if they are. They are tested as a block padded with spaces, as cheap as a block however few they are.
bool NarrowPrintableTail(std::u16string_view tail, char* out) {
    std::array<char16_t, kAsciiBlock> padded;
    padded.fill(u' ');
    std::ranges::copy(tail, padded.begin());
    std::array<char, kAsciiBlock> narrowed;
    if (!NarrowPrintableBlock(padded.data(), narrowed.data()))
        return false;
    std::memcpy(out, narrowed.data(), tail.size());
    return true;
}

/// Writes the UTF-8 of a text whose units are all plain directly into `bytes`, as most of a document is: it needs
/// neither a converter's copy nor a search for what to strip. False, with `bytes` of no use, for any other text.
bool ToPlainUTF8(std::u16string_view text, std::string& bytes) {
    // Nearly every name, value and text of a file is printable ASCII, which is narrowed in the pass that checks it, a
    // block at a time. A text that is not goes on from the first block that is not, a unit at a time.
    bytes.assign(text.size(), '\0');
    std::size_t done = 0;
    while (text.size() - done >= kAsciiBlock && NarrowPrintableBlock(text.data() + done, bytes.data() + done))
        done += kAsciiBlock;
    if (text.size() - done < kAsciiBlock && NarrowPrintableTail(text.substr(done), bytes.data() + done))
        return true;
    for (; done < text.size() && text[done] <= pw::xml::kLastAscii && IsPlainUnit(text[done]); ++done)
        bytes[done] = static_cast<char>(text[done]);
    // The rest is measured first, so that its units are written into place rather than appended one by one.
    const std::u16string_view rest = text.substr(done);
    std::size_t length = done;
    for (const char16_t unit : rest) {
        if (!IsPlainUnit(unit))
            return false;
        length += U8_LENGTH(unit);
    }
    bytes.resize(length);
    for (const char16_t unit : rest)
        U8_APPEND_UNSAFE(bytes.data(), done, unit);
    return true;
}

/// The parser's names and values end at a null. ICU counts their units, rather than a walk of our own that the fuzzers'
/// build would trace unit by unit.
std::u16string_view ToView(const XMLCh* text) {
    return {text, static_cast<std::size_t>(u_strlen(text))};
}

/// Line breaks and the spaces and tabs around them, and nothing else.
bool IsIndentation(std::u16string_view text) {
    return text.find(u'\n') != std::u16string_view::npos &&
           text.find_first_not_of(u" \t\n") == std::u16string_view::npos;
}

/// Moves a node that has just been appended to its parent so that it follows `after`, or leads where that is none.
void MoveAfter(PWXMLNode& node, PWXMLNode* after) {
    if (node.previous == after)
        return;
    PWXMLNode& parent = *node.parent;
    (node.previous ? node.previous->next : parent.firstChild) = node.next;
    (node.next ? node.next->previous : parent.lastChild) = node.previous;
    node.previous = after;
    node.next = after ? after->next : parent.firstChild;
    (after ? after->next : parent.firstChild) = &node;
    (node.next ? node.next->previous : parent.lastChild) = &node;
}

} // namespace

PWXMLTreeBuilder::PWXMLTreeBuilder(PWXML& tree, std::size_t inputSize)
    : mTree(tree), mAllowance(inputSize + kMaxGrowth) {}

void PWXMLTreeBuilder::startElement(const XMLCh*, const XMLCh*, const XMLCh* name,
                                    const xercesc::Attributes& attributes) {
    if (++mDepth > PWXercesXML::kMaxDepth)
        throw Refusal();
    FlushText();
    std::string converted = Take(ToView(name));
    if (mDepth == 1)
        mTree.CreateDocument({});
    else
        mTree.SetCurrentNode(&mTree.Append(&mTree.Current(), PWXMLNodeType::Element));
    mTree.Current().name = std::move(converted);
    mOpen.emplace_back();

    auto& stored = mTree.Current().attributes;
    stored.reserve(attributes.getLength());
    for (XMLSize_t index = 0; index < attributes.getLength(); ++index)
        stored.emplace_back(Take(ToView(attributes.getQName(index))), Take(ToView(attributes.getValue(index))));
}

void PWXMLTreeBuilder::endElement(const XMLCh*, const XMLCh*, const XMLCh*) {
    FlushText();
    if (!mOpen.empty()) {
        SettleIndentation(mOpen.back());
        mOpen.pop_back();
    }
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

// Like comments, instructions within the elements are kept: they may be another program's, in data that is written
// back as it came.
void PWXMLTreeBuilder::processingInstruction(const XMLCh* target, const XMLCh* data) {
    if (mDepth == 0)
        return;
    FlushText();
    std::u16string instruction(ToView(target));
    if (const std::u16string_view rest = ToView(data); !rest.empty())
        instruction.append(u" ").append(rest);
    mTree.Append(&mTree.Current(), PWXMLNodeType::ProcessingInstruction).value = Take(instruction);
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
    if (std::string plain; ToPlainUTF8(text, plain))
        return plain;
    // XML 1.1 lets in control characters that could not be written back.
    return PWXML::StripInvalidXMLCharacters(PWStringUtils::GetUTF8FromWideChars(text));
}

void PWXMLTreeBuilder::FlushText() {
    if (mText.empty())
        return;
    if (!mOpen.empty() && !mOpen.back().hasOtherText && IsIndentation(mText)) {
        // Counted as though it were taken, so that what the tree may hold does not depend on where it goes.
        if (mText.size() > mAllowance)
            throw Refusal();
        mAllowance -= mText.size();
        mOpen.back().held.push_back({mTree.Current().lastChild, std::string(mText.begin(), mText.end())});
        mText.clear();
        return;
    }
    if (!mOpen.empty()) {
        PlaceHeldIndentation(mOpen.back());
        mOpen.back().hasOtherText = true;
    }
    mTree.Append(&mTree.Current(), PWXMLNodeType::Text).value = Take(mText);
    mText.clear();
}

void PWXMLTreeBuilder::PlaceHeldIndentation(OpenElement& element) {
    for (Indentation& indentation : element.held) {
        PWXMLNode& node = mTree.Append(&mTree.Current(), PWXMLNodeType::Text);
        node.value = std::move(indentation.text);
        MoveAfter(node, indentation.after);
    }
    element.held.clear();
}

void PWXMLTreeBuilder::SettleIndentation(OpenElement& element) {
    // An element's indentation is dropped where it has at least two children, counting the indentation, and its only
    // text is indentation; held, it has no text of another kind.
    std::size_t children = element.held.size();
    for (const PWXMLNode* child = mTree.Current().firstChild; child && children < 2; child = child->next)
        ++children;
    if (children < 2)
        PlaceHeldIndentation(element);
    element.held.clear();
}
