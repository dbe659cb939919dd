#pragma once

#include "xml/tree/PWXML.h"

/// Puts a tree's cursor back where it was when the scope ends, however it ends.
class [[nodiscard]] PWXMLNodeAccess : pw::noncopyable {
public:
    explicit PWXMLNodeAccess(PWXML& xml) : mXML(xml), mStart(xml.GetCurrentNode()) {}
    ~PWXMLNodeAccess() { mXML.SetCurrentNode(mStart); }

    /// The number that the current element's own text starts with, else `PWXML::kNoNumber`.
    [[nodiscard]] int GetTextInt() const;

private:
    PWXML& mXML;
    PWXMLNode* mStart;
};

/// Adds a child element, which is current for the length of the scope.
class [[nodiscard]] PWXMLNewNode : public PWXMLNodeAccess {
public:
    PWXMLNewNode(PWXML& xml, std::string_view name) : PWXMLNodeAccess(xml) { xml.AddChild(name); }
};

/// Enters the first child of a name for the length of the scope. Without one the parent stays current.
///
///     if (const PWXMLReadNode node{xml, "Macros"})
class [[nodiscard]] PWXMLReadNode : public PWXMLNodeAccess {
public:
    PWXMLReadNode(PWXML& xml, std::string_view name) : PWXMLNodeAccess(xml), mExists(xml.GoToChild(name)) {}

    [[nodiscard]] bool Exists() const { return mExists; }
    explicit operator bool() const { return mExists; }

private:
    bool mExists;
};
