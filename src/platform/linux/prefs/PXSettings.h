#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

/// Typed values in named groups, and their form as text. A group's name is a path with backslashes between its
/// parts. Names of groups and values are compared without regard to ASCII letter case.
struct PXSettings {
    static constexpr std::string_view kApplicationKey = R"(SOFTWARE\Penwick\Penwick\13.0)";

    struct Binary {
        std::string bytes;
        bool operator==(const Binary&) const = default;
    };
    struct NameOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Value = std::variant<std::string, std::int32_t, std::int64_t, Binary>;
    using Group = std::map<std::string, Value, NameOrder>;

    /// Lines that cannot be understood are skipped, so that damage costs only the settings that it touches.
    [[nodiscard]] static PXSettings Parse(std::string_view text);
    /// A "[group]" line, then a "name=type:value" line for each of its values, with percent escapes.
    [[nodiscard]] std::string ToText() const;

    [[nodiscard]] const Group* FindGroup(std::string_view path) const;
    [[nodiscard]] const Value* Find(std::string_view path, std::string_view name) const;
    /// The group, which is made, with its parents, if it is missing.
    Group& CreateGroup(std::string_view path);
    /// A group that has groups inside it stays.
    void RemoveGroup(std::string_view path);

    bool operator==(const PXSettings&) const = default;

    std::map<std::string, Group, NameOrder> groups;
};
