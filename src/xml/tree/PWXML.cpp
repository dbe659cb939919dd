#include "xml/tree/PWXML.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/Windows1252.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/tree/PWXercesXML.h"
#include "xml/tree/PlainAscii.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

/// The first node of the name from `node` on, along one of the two chains of siblings.
PWXMLNode* FindNamed(PWXMLNode* node, std::string_view name, PWXMLNode* PWXMLNode::*step = &PWXMLNode::next) {
    while (node && (node->type != PWXMLNodeType::Element || node->name != name))
        node = node->*step;
    return node;
}

PWXMLNode* FindFollowing(const PWXMLNode* node) {
    if (node->firstChild)
        return node->firstChild;
    while (node && !node->next)
        node = node->parent;
    return node ? node->next : nullptr;
}

auto FindAttribute(PWXMLNode& node, std::string_view name) {
    return std::ranges::find(node.attributes, name, &PWXMLNode::Attribute::first);
}

bool IsNamespaceDeclaration(std::string_view attribute) {
    return attribute == "xmlns" || attribute.starts_with("xmlns:");
}

constexpr std::size_t kUsualAttributeCount = 4;
constexpr std::size_t kFirstNodeBlock = 8;
constexpr std::size_t kLargestNodeBlock = 1024;

bool IsForbiddenControl(char byte) {
    return static_cast<unsigned char>(byte) < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
}

std::string FromWindows1252(std::string_view text) {
    std::string converted;
    for (const unsigned char byte : text)
        converted += byte <= pw::xml::kLastAscii ? std::string(1, static_cast<char>(byte)) : Windows1252ToUtf8(byte);
    return converted;
}

} // namespace

void PWXML::CreateDocument(std::string_view rootName) {
    mNodes.clear();
    mRoot = mCurrent = &Append(nullptr, PWXMLNodeType::Element);
    mRoot->name = rootName;
}

bool PWXML::ParseBuffer(std::string_view bytes) {
    PWXML parsed;
    if (!PWXercesXML::Parse(bytes, parsed))
        return false;
    mNodes.swap(parsed.mNodes);
    mRoot = mCurrent = parsed.mRoot;
    return true;
}

std::string PWXML::ToString() const {
    return mRoot ? PWXercesXML::Serialize(*mRoot) : std::string();
}

void PWXML::WriteToStream(PWOStream& stream) const {
    stream.SetPosition(0);
    AppendToStream(stream);
}

void PWXML::AppendToStream(PWOStream& stream) const {
    stream.WriteBytes(ToString());
}

int PWXML::CountElements() const {
    int count = 0;
    for (const PWXMLNode* node = mRoot; node; node = FindFollowing(node))
        count += node->type == PWXMLNodeType::Element ? 1 : 0;
    return count;
}

bool PWXML::GoToChild(std::string_view name) {
    return MoveTo(FindNamed(Current().firstChild, name));
}

bool PWXML::GoToNextSibling(std::string_view name) {
    return MoveTo(FindNamed(Current().next, name));
}

bool PWXML::GoToSibling(std::string_view name) {
    return MoveTo(FindNamed(&Current(), name)) || MoveTo(FindNamed(mCurrent, name, &PWXMLNode::previous));
}

bool PWXML::GoToNextNode() {
    return MoveTo(FindFollowing(&Current()));
}

bool PWXML::HasChild(std::string_view name) const {
    return FindNamed(Current().firstChild, name) != nullptr;
}

bool PWXML::HasPreviousSibling(std::string_view name) const {
    return FindNamed(Current().previous, name, &PWXMLNode::previous) != nullptr;
}

void PWXML::ForEachChild(const std::function<void()>& read) {
    const PWXMLNodeAccess comeBack(*this);
    for (PWXMLNode* child = Current().firstChild; child; child = child->next) {
        if (child->type == PWXMLNodeType::Element) {
            mCurrent = child;
            read();
        }
    }
}

void PWXML::ForEachChild(std::string_view name, const std::function<void()>& read) {
    ForEachChild([&] {
        if (GetNodeName() == name)
            read();
    });
}

std::string PWXML::GetText() const {
    std::string text;
    for (const PWXMLNode* child = Current().firstChild; child; child = child->next) {
        if (child->type == PWXMLNodeType::Text)
            text += child->value;
    }
    return text;
}

bool PWXML::HasAttribute(std::string_view name) const {
    return FindAttribute(Current(), name) != Current().attributes.end();
}

const std::string& PWXML::GetAttribute(std::string_view name) const {
    const auto found = FindAttribute(Current(), name);
    // An element's own value is always empty.
    return found != mCurrent->attributes.end() ? found->second : mRoot->value;
}

int PWXML::GetAttributeInt(std::string_view name) const {
    return PWStringUtils::GetIntFromString(GetAttribute(name));
}

int PWXMLNodeAccess::GetTextInt() const {
    return PWStringUtils::GetIntFromString(mXML.GetText());
}

std::int64_t PWXML::GetAttributeLong(std::string_view name) const {
    std::string_view text = GetAttribute(name);
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void PWXML::AddChild(std::string_view name) {
    mCurrent = &Append(&Current(), PWXMLNodeType::Element);
    mCurrent->name = name;
}

void PWXML::AddText(std::string_view text) {
    if (std::string value = StripInvalidXMLCharacters(text); !value.empty())
        Append(&Current(), PWXMLNodeType::Text).value = std::move(value);
}

void PWXML::SetAttribute(std::string_view name, std::string_view value) {
    if (GetNodeType() != PWXMLNodeType::Element)
        return;
    std::vector<PWXMLNode::Attribute>& attributes = mCurrent->attributes;
    if (const auto found = FindAttribute(*mCurrent, name); found != attributes.end()) {
        found->second = StripInvalidXMLCharacters(value);
        return;
    }
    // Most elements that have attributes have a few: room for them at once spares growing one at a time.
    if (attributes.empty())
        attributes.reserve(kUsualAttributeCount);
    attributes.emplace_back(name, StripInvalidXMLCharacters(value));
}

void PWXML::SetAttribute(std::string_view name, std::int64_t value) {
    SetAttribute(name, PWStringUtils::GetStringFromInt64(value));
}

void PWXML::RemoveAttribute(std::string_view name) {
    std::erase_if(Current().attributes, [name](const PWXMLNode::Attribute& each) { return each.first == name; });
}

bool PWXML::RemoveChild(std::string_view name) {
    PWXMLNode* child = FindNamed(Current().firstChild, name);
    if (child)
        Unlink(*child);
    return child != nullptr;
}

void PWXML::ImportNode(const PWXML& other) {
    AppendCopy(Current(), other.Current());
}

std::unique_ptr<PWXML> PWXML::CloneCurrent() const {
    auto clone = std::make_unique<PWXML>();
    clone->CreateDocument("root");
    clone->ImportNode(*this);
    // Another program may declare its prefixes once, around everything: the copy declares for itself those that are
    // in force here, the nearest of each, so that wherever it is written its names keep their meaning.
    PWXMLNode& copy = *clone->Current().lastChild;
    for (PWXMLNode* outer = Current().parent; outer; outer = outer->parent) {
        for (const auto& [name, value] : outer->attributes) {
            if (IsNamespaceDeclaration(name) && FindAttribute(copy, name) == copy.attributes.end())
                copy.attributes.emplace_back(name, value);
        }
    }
    return clone;
}

std::string PWXML::StripInvalidXMLCharacters(std::string_view text) {
    // Most values are short and plain: such ASCII has nothing to convert or strip.
    if (pw::xml::IsAllIn(text, pw::xml::kKeptAscii))
        return std::string(text);
    std::string kept = PWStringUtils::IsValidUTF8(text) ? std::string(text) : FromWindows1252(text);
    std::erase_if(kept, IsForbiddenControl);
    for (const std::string_view nonCharacter : {"\xEF\xBF\xBE", "\xEF\xBF\xBF"}) {
        for (auto found = kept.find(nonCharacter); found != std::string::npos; found = kept.find(nonCharacter, found))
            kept.erase(found, nonCharacter.size());
    }
    return kept;
}

PWXMLNode& PWXML::Current() const {
    if (!mCurrent)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    return *mCurrent;
}

bool PWXML::MoveTo(PWXMLNode* node) {
    if (node)
        mCurrent = node;
    return node != nullptr;
}

PWXMLNode& PWXML::Append(PWXMLNode* parent, PWXMLNodeType type) {
    if (mNodes.empty() || mNodes.back().size() == mNodes.back().capacity()) {
        const std::size_t room =
            mNodes.empty() ? kFirstNodeBlock : std::min(2 * mNodes.back().capacity(), kLargestNodeBlock);
        mNodes.emplace_back().reserve(room);
    }
    PWXMLNode& node = mNodes.back().emplace_back();
    node.type = type;
    node.parent = parent;
    if (parent) {
        node.previous = parent->lastChild;
        (node.previous ? node.previous->next : parent->firstChild) = &node;
        parent->lastChild = &node;
    }
    return node;
}

void PWXML::AppendCopy(PWXMLNode& parent, const PWXMLNode& source) {
    PWXMLNode& copy = Append(&parent, source.type);
    copy.name = source.name;
    copy.value = source.value;
    copy.attributes = source.attributes;
    for (const PWXMLNode* child = source.firstChild; child; child = child->next)
        AppendCopy(copy, *child);
}

void PWXML::Unlink(PWXMLNode& node) {
    (node.previous ? node.previous->next : node.parent->firstChild) = node.next;
    (node.next ? node.next->previous : node.parent->lastChild) = node.previous;
}
