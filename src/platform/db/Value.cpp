#include "platform/db/Value.h"

#include <array>
#include <fmt/format.h>

namespace pw::db {
namespace {

struct Describer {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(double number) const { return fmt::format("{:g}", number); }
    std::string operator()(const auto& value) const { return fmt::to_string(value); }
};

std::string Quote(std::string_view text) {
    constexpr char kQuote = '\'';
    std::string quoted(1, kQuote);
    for (const char c : text)
        quoted.append(c == kQuote ? 2 : 1, c);
    return quoted + kQuote;
}

} // namespace

std::string_view GetTypeName(Type type) {
    constexpr std::array<std::string_view, 3> kNames{"INTEGER", "TEXT", "REAL"};
    return kNames.at(static_cast<size_t>(type));
}

Type Value::GetType() const {
    constexpr std::array kTypeOfAlternative{Type::None, Type::Integer, Type::Real, Type::Text, Type::None};
    return kTypeOfAlternative[mValue.index()];
}

std::string Value::ToString() const {
    return std::visit(Describer(), mValue);
}

std::string Value::ToLiteral() const {
    switch (GetType()) {
    case Type::Text:
        return Quote(GetText());
    case Type::Real:
        return fmt::to_string(GetDouble());
    default:
        return HasValue() ? ToString() : "NULL";
    }
}

} // namespace pw::db
