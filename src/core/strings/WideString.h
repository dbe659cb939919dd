#pragma once

#include <string>

namespace pw {

/// UTF-16 text for controls that take a pointer to a zero-terminated one.
class string : public std::u16string {
public:
    string() = default;
    string(const char16_t* text) : std::u16string(text) {}
    /// Up to the first zero unit.
    explicit string(const std::u16string& text) : string(text.c_str()) {}

    operator const char16_t*() const { return c_str(); }
};

} // namespace pw
