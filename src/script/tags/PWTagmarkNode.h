#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An element of a document's foreign XML, as much of it as the import of Tagmark's tags needs.
/// A node keeps its tree alive: the import holds some until the whole document has been read.
class PWTagmarkNode {
public:
    using Nodes = std::vector<std::shared_ptr<PWTagmarkNode>>;

    virtual ~PWTagmarkNode() = default;

    [[nodiscard]] virtual Nodes GetChildren(std::string_view name) const = 0;
    /// Empty when there is none.
    [[nodiscard]] virtual std::string GetAttribute(std::string_view name) const = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
    /// The first of that name.
    virtual void RemoveChild(std::string_view name) = 0;
};
