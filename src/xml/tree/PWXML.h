#pragma once

#include "core/PWNoncopyable.h"
#include "xml/tree/PWXMLNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWOStream;

/// An XML document with one current node, on which every operation acts. A move that finds nothing answers false and
/// stays. All texts are UTF-8, and what XML cannot hold is taken out of them on the way in.
///
/// A tree is used by one thread at a time. Nodes keep their addresses until the document is replaced.
class PWXML : pw::noncopyable {
public:
    /// What an integer reads as when it is missing or no number.
    static constexpr int kNoNumber = -1;

    // ---- The document

    /// Replaces the document with an empty root element, which becomes current.
    void CreateDocument(std::string_view rootName);
    /// The root becomes current. False, with the tree as it was, for bytes that `PWXercesXML` refuses.
    bool ParseBuffer(std::string_view bytes);
    /// Indented wherever that changes no text. Empty without a document.
    [[nodiscard]] std::string ToString() const;
    void WriteToStream(PWOStream& stream) const;
    void AppendToStream(PWOStream& stream) const;
    [[nodiscard]] int CountElements() const;

    // ---- Moving

    /// Both are null without a document.
    [[nodiscard]] PWXMLNode* GetDocumentElement() const { return mRoot; }
    [[nodiscard]] PWXMLNode* GetCurrentNode() const { return mCurrent; }
    void SetCurrentNode(PWXMLNode* node) { mCurrent = node; }

    [[nodiscard]] bool HasParent() const { return Current().parent != nullptr; }
    bool GoToParent() { return MoveTo(Current().parent); }
    /// These two stop at nodes of any kind.
    bool GoToFirstChild() { return MoveTo(Current().firstChild); }
    bool GoToNextSibling() { return MoveTo(Current().next); }
    bool GoToChild(std::string_view name);
    bool GoToNextSibling(std::string_view name);
    /// The current node itself, else the nearest following one of the name, else the nearest before.
    bool GoToSibling(std::string_view name);
    /// In the order of the document, however far up that leads.
    bool GoToNextNode();
    [[nodiscard]] bool HasChild(std::string_view name) const;
    [[nodiscard]] bool HasPreviousSibling(std::string_view name) const;

    /// Calls `read` with each child element current, or each of the name, and then comes back.
    void ForEachChild(const std::function<void()>& read);
    void ForEachChild(std::string_view name, const std::function<void()>& read);

    // ---- Reading

    [[nodiscard]] PWXMLNodeType GetNodeType() const { return Current().type; }
    [[nodiscard]] const std::string& GetNodeName() const { return Current().name; }
    [[nodiscard]] const std::string& GetNodeValue() const { return Current().value; }
    /// The element's own text, without that of its child elements.
    [[nodiscard]] std::string GetText() const;
    [[nodiscard]] bool HasAttribute(std::string_view name) const;
    /// Empty when there is none.
    [[nodiscard]] const std::string& GetAttribute(std::string_view name) const;
    /// The number that the value starts with; else `kNoNumber`, and for the long one 0.
    [[nodiscard]] int GetAttributeInt(std::string_view name) const;
    [[nodiscard]] std::int64_t GetAttributeLong(std::string_view name) const;

    // ---- Changing

    /// The new element becomes current.
    void AddChild(std::string_view name);
    /// An empty text adds nothing.
    void AddText(std::string_view text);
    void SetAttribute(std::string_view name, std::string_view value);
    void SetAttribute(std::string_view name, std::int64_t value);
    void RemoveAttribute(std::string_view name);
    /// The first of the name.
    bool RemoveChild(std::string_view name);
    /// Appends a deep copy of the other tree's current node.
    void ImportNode(const PWXML& other);
    /// A new tree whose root, named "root", holds a deep copy of the current node, which declares the namespace
    /// prefixes that are declared around it here.
    [[nodiscard]] std::unique_ptr<PWXML> CloneCurrent() const;

    /// Without the characters that XML 1.0 forbids. A text that is not UTF-8 is taken as Windows-1252.
    [[nodiscard]] static std::string StripInvalidXMLCharacters(std::string_view text);

private:
    friend class PWXMLTreeBuilder;

    /// Throws `std::runtime_error` without a document.
    [[nodiscard]] PWXMLNode& Current() const;
    bool MoveTo(PWXMLNode* node);
    PWXMLNode& Append(PWXMLNode* parent, PWXMLNodeType type);
    void AppendCopy(PWXMLNode& parent, const PWXMLNode& source);
    static void Unlink(PWXMLNode& node);

    /// The nodes, in blocks that each grow only within the room reserved for them, so that no node ever moves; a
    /// block has twice the room of the one before, up to a bound, so a small tree takes little and a large one few
    /// allocations.
    std::vector<std::vector<PWXMLNode>> mNodes;
    PWXMLNode* mRoot = nullptr;
    PWXMLNode* mCurrent = nullptr;
};
