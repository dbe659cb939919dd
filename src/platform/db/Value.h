#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pw::db {

enum class Type { None = -1, Integer = 0, Text = 1, Real = 2 };

/// The type's name in SQL. Throws std::out_of_range for Type::None.
[[nodiscard]] std::string_view GetTypeName(Type type);

/// A value of a column: null, an integer, a real number or UTF-8 text.
class Value {
public:
    Value() = default;
    Value(std::int32_t number) : mValue(number) {}
    Value(std::uint64_t number) : mValue(number) {}
    Value(double number) : mValue(number) {}
    Value(std::string text) : mValue(std::move(text)) {}
    Value(const char* text) : mValue(std::string(text)) {}

    [[nodiscard]] bool HasValue() const { return !std::holds_alternative<std::monostate>(mValue); }
    /// Type::None for null, and for a 64-bit integer, which cannot be bound.
    [[nodiscard]] Type GetType() const;

    /// These throw std::bad_variant_access when the value is of another kind.
    [[nodiscard]] std::int32_t GetInt() const { return std::get<std::int32_t>(mValue); }
    [[nodiscard]] double GetDouble() const { return std::get<double>(mValue); }
    [[nodiscard]] const std::string& GetText() const { return std::get<std::string>(mValue); }

    /// For display: empty for null, six digits of a real number, a text as it is.
    [[nodiscard]] std::string ToString() const;
    /// For the places in SQL where nothing can be bound: exact, and quoted.
    [[nodiscard]] std::string ToLiteral() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int32_t, double, std::string, std::uint64_t> mValue;
};

} // namespace pw::db
