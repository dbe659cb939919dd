#pragma once

#include <string>
#include <string_view>

/// A text of the numbered string table. Those in use are named in tables/keys/NumberedStrings.h.
class PWStringResource {
public:
    [[nodiscard]] static constexpr PWStringResource Create(int number) { return PWStringResource(number); }

    /// Empty when the table does not hold the number.
    [[nodiscard]] std::string GetString() const;

    [[nodiscard]] bool operator==(std::string_view text) const { return GetString() == text; }

private:
    explicit constexpr PWStringResource(int number) : mNumber(number) {}

    int mNumber;
};
