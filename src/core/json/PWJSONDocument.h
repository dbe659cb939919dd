#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class PWJSONDocument;

enum class PWJSONValueType : std::int16_t {
    Int = 0,
    /// These two are only ever written: a number that does not fit an int reads as None.
    Int64 = 1,
    UInt64 = 2,
    String = 3,
    /// Objects and arrays travel as their JSON text. Either is added as Object.
    Object = 4,
    Bool = 5,
    Array = 6,
    /// Another document, added as a string that holds its JSON text.
    Document = 7,
    None = 8,
};

using PWJSONValue = std::variant<std::string, int, std::int64_t, std::uint64_t, bool, const PWJSONDocument*>;

/// What a lookup found.
struct PWJSONField {
    PWJSONValueType type = PWJSONValueType::None;
    PWJSONValue value;
    std::string name;
};

/// A small JSON document, as exchanged with online services.
/// No content makes it throw: lookups find nothing, and a root that is no object takes no members.
class PWJSONDocument {
public:
    /// Deeper texts are refused, so that walking a document cannot exhaust the stack.
    static constexpr int kMaxDepth = 128;

    /// An empty object.
    PWJSONDocument();
    /// Not valid unless the text parses.
    explicit PWJSONDocument(std::string_view json);
    PWJSONDocument(PWJSONDocument&&) noexcept;
    PWJSONDocument& operator=(PWJSONDocument&&) noexcept;
    ~PWJSONDocument();

    [[nodiscard]] bool IsValid() const;
    /// Looks at the root only.
    [[nodiscard]] bool HasMember(const std::string& name) const;
    /// Without white space; empty for a document that is not valid.
    [[nodiscard]] std::string ToString() const;

    /// The first member of that name, at any depth.
    [[nodiscard]] PWJSONField GetValue(const std::string& name) const;
    /// The text of a string, an object or an array; empty for anything else.
    [[nodiscard]] std::string GetString(const std::string& name) const;
    /// Visits what a path such as "voices.*.name" reaches, until the visitor answers false.
    /// A step is a member's name, an index, or "*" for all. False for a document that is not valid.
    bool ForEachAtPath(const std::string& path, const std::function<bool(const PWJSONField&)>& visit) const;

    /// Adds a member, even beside one of the same name. The value must be of the type that is named.
    void SetMember(const std::string& name, PWJSONValueType type, const PWJSONValue& value);
    /// Gives a member of the root a new number, string or bool.
    void SetExistingMember(const std::string& name, PWJSONValueType type, const PWJSONValue& value);
    /// These add to an array member, which they make if there is no member of that name.
    void AppendJSONText(const std::string& name, std::string_view json);
    void AppendString(const std::string& name, const std::string& text);
    void AppendValue(const std::string& name, const PWJSONDocument& value);

    /// To the standard output, between marker lines.
    void DebugPrint() const;

private:
    struct Tree;
    std::unique_ptr<Tree> mTree;
};

void DebugPrintText(std::string_view json);
