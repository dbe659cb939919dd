#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

/// Reading the gateway's answers, in which any member may be missing or of the wrong type.
namespace pw::speech::json {

using Document = rapidjson::Document;
using Value = rapidjson::Value;

/// Parsed without recursion, so that no depth of nesting exhausts the stack. An answer that does not parse is
/// an object with no members.
[[nodiscard]] Document Parse(std::string_view text);

/// The member of an object, or null: for no object, no member, or one of another type.
[[nodiscard]] const Value* FindMember(const Value* object, std::string_view name);
[[nodiscard]] const Value* FindObject(const Value* object, std::string_view name);
[[nodiscard]] const Value* FindArray(const Value* object, std::string_view name);
[[nodiscard]] std::optional<std::string> FindString(const Value* object, std::string_view name);

[[nodiscard]] inline std::string Text(const Value& string) {
    return {string.GetString(), string.GetStringLength()};
}
/// Compact JSON text.
[[nodiscard]] std::string Write(const Value& value);

} // namespace pw::speech::json
