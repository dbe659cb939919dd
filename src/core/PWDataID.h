#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

/// The first four characters of a text, padded with spaces, as a big-endian number.
[[nodiscard]] constexpr std::int32_t FourCharCode(std::string_view text) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < sizeof code; ++i)
        code = code << 8 | static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
    return static_cast<std::int32_t>(code);
}

} // namespace pw

/// Names a kind of data (a clipboard format, a file type, a record type) by a text or by a number.
class PWDataID {
public:
    PWDataID() = default;
    explicit PWDataID(std::string_view text) : mText(text) {}
    explicit PWDataID(std::int32_t number) : mNumber(number) {}

    /// Empty for an id made from a number.
    [[nodiscard]] const std::string& GetText() const { return mText; }
    /// The number, or the text's four-character code.
    [[nodiscard]] std::int32_t GetValue() const { return mText.empty() ? mNumber : pw::FourCharCode(mText); }
    /// The text, or the number in decimal.
    [[nodiscard]] std::string GetValueString() const { return mText.empty() ? std::to_string(mNumber) : mText; }

    friend auto operator<=>(const PWDataID&, const PWDataID&) = default;

private:
    std::string mText;
    std::int32_t mNumber = 0;
};
