#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kAdditionalStringsListName = "Additional Strings";
inline constexpr std::string_view kPenwickListName = "Penwick";
inline constexpr std::string_view kCoreListName = "Core";

/// The key of an interface text: a list in data/Resources, and a position in it counted from 0.
/// The keys in use are named in tables/keys.
struct PWStringID {
    std::string_view listName;
    int index = 0;

    /// The key's text; empty when no list holds it.
    [[nodiscard]] std::string GetString() const;
};
