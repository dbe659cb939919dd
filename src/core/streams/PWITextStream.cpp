#include "core/streams/PWITextStream.h"

#include "core/strings/PWString.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::string PWITextStream::ReadWhile(bool (*accepts)(char)) {
    constexpr int kChunkSize = 100;
    const int start = GetPosition();
    std::string text;
    std::array<char, kChunkSize> chunk{};
    while (const int count = ReadUpTo(chunk.data(), kChunkSize)) {
        const auto stop = std::find_if_not(chunk.begin(), chunk.begin() + count, accepts);
        text.append(chunk.begin(), stop);
        if (stop != chunk.begin() + count)
            break;
    }
    SetPosition(start + static_cast<int>(text.size()));
    return text;
}

PWIStream& PWITextStream::operator>>(PWString& value) {
    ReadWhile(IsWhiteSpace);
    value += PWString(ReadWhile([](char c) { return !IsWhiteSpace(c); }));
    return *this;
}

PWIStream& PWITextStream::operator>>(std::int32_t& value) {
    ReadWhile(IsWhiteSpace);
    const int start = GetPosition();
    char sign = '\0';
    *this >> sign;
    if (sign != '+' && sign != '-')
        SetPosition(start);
    const std::string token = (sign == '-' ? "-" : "") + ReadWhile([](char c) { return c >= '0' && c <= '9'; });
    value = kNotANumber;
    std::from_chars(token.data(), token.data() + token.size(), value);
    return *this;
}

PWIStream& PWITextStream::operator>>(std::int16_t& value) {
    std::int32_t wide = 0;
    *this >> wide;
    value = static_cast<std::int16_t>(wide);
    return *this;
}

void PWITextStream::ReadLine(std::string& line) {
    line = ReadWhile([](char c) { return !IsLineEnd(c); });
    ReadWhile(IsLineEnd);
}
