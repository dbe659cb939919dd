#pragma once

#include <string>
#include <utility>
#include <vector>

/// The values are those of the DOM.
enum class PWXMLNodeType { Element = 1, Text = 3, ProcessingInstruction = 7, Comment = 8 };

/// A node of a `PWXML` tree, which owns it. All texts are UTF-8.
struct PWXMLNode {
    using Attribute = std::pair<std::string, std::string>;

    PWXMLNodeType type = PWXMLNodeType::Element;
    /// Only an element has a name and attributes, and only the others have a value: an instruction's is its target,
    /// then its data after a space where it has any.
    std::string name;
    std::string value;
    /// In the order in which they were first set.
    std::vector<Attribute> attributes;

    PWXMLNode* parent = nullptr;
    PWXMLNode* firstChild = nullptr;
    PWXMLNode* lastChild = nullptr;
    PWXMLNode* previous = nullptr;
    PWXMLNode* next = nullptr;
};
