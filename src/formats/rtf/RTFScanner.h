#pragma once

#include <optional>
#include <string_view>

namespace pw::rtf {

struct Token {
    enum class Kind { Open, Close, Control, Byte };

    Kind kind;
    /// Of a control word, or the one character of a control symbol.
    std::string_view name{};
    std::optional<int> number{};
    /// A byte of text, in the code page that holds where it stands.
    char byte = 0;
};

/// Cuts RTF into tokens. Binary data is passed over, and numbers are kept within what arithmetic can bear.
class Scanner {
public:
    explicit Scanner(std::string_view bytes) : mRest(bytes) {}

    /// Nothing at the end of the input.
    [[nodiscard]] std::optional<Token> Next();

private:
    std::string_view Take(std::size_t count);
    std::optional<Token> ScanEscape();
    Token ScanWord();
    std::optional<int> ScanNumber();

    std::string_view mRest;
};

} // namespace pw::rtf
