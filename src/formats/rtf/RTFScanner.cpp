#include "formats/rtf/RTFScanner.h"

#include "core/strings/Ascii.h"

#include <algorithm>

namespace pw::rtf {
namespace {

constexpr int kLargestNumber = 100'000'000;

Token ByteToken(int byte) {
    return {.kind = Token::Kind::Byte, .byte = static_cast<char>(byte)};
}

} // namespace

std::string_view Scanner::Take(std::size_t count) {
    const std::string_view taken = mRest.substr(0, count);
    mRest.remove_prefix(taken.size());
    return taken;
}

std::optional<Token> Scanner::Next() {
    while (!mRest.empty()) {
        const char byte = Take(1).front();
        if (byte == '{' || byte == '}')
            return Token{byte == '{' ? Token::Kind::Open : Token::Kind::Close};
        if (byte == '\\') {
            if (const std::optional<Token> token = ScanEscape())
                return token;
        } else if (byte == '\t' || static_cast<unsigned char>(byte) >= ' ') {
            return ByteToken(byte);
        }
    }
    return std::nullopt;
}

std::optional<Token> Scanner::ScanEscape() {
    if (!mRest.empty() && ascii::IsAlpha(mRest.front()))
        return ScanWord();
    const std::string_view symbol = Take(1);
    if (symbol == "\\" || symbol == "{" || symbol == "}")
        return ByteToken(symbol.front());
    if (symbol != "'")
        return Token{Token::Kind::Control, symbol == "\r" || symbol == "\n" ? "par" : symbol};

    const auto high = mRest.size() < 2 ? std::nullopt : ascii::HexValue(mRest[0]);
    const auto low = high ? ascii::HexValue(mRest[1]) : std::nullopt;
    if (!low)
        return std::nullopt;
    Take(2);
    return ByteToken(*high << 4 | *low);
}

Token Scanner::ScanWord() {
    const std::string_view name = Take(std::ranges::find_if_not(mRest, ascii::IsAlpha) - mRest.begin());
    const std::optional<int> number = ScanNumber();
    if (mRest.starts_with(' '))
        Take(1);
    if (name == "bin")
        Take(std::max(number.value_or(0), 0));
    return {Token::Kind::Control, name, number};
}

std::optional<int> Scanner::ScanNumber() {
    const bool isNegative = mRest.size() > 1 && mRest[0] == '-' && ascii::IsDigit(mRest[1]);
    Take(isNegative);
    const std::string_view digits = Take(std::ranges::find_if_not(mRest, ascii::IsDigit) - mRest.begin());
    if (digits.empty())
        return std::nullopt;
    int number = 0;
    for (const char digit : digits)
        number = std::min(number * 10 + (digit - '0'), kLargestNumber);
    return isNegative ? -number : number;
}

} // namespace pw::rtf
