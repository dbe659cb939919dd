#include "core/strings/PWString.h"

#include "core/strings/Ascii.h"
#include "tables/strings/PWStringID.h"

#include <algorithm>
#include <stdexcept>

PWString::PWString(const PWStringID& key) : mText(key.GetString()) {}

PWString PWString::FromInt(int value, bool hex) {
    return PWString(PWStringUtils::Format(hex ? "%X" : "%d", value));
}

PWString PWString::FromLengthPrefixed(std::string_view bytes) {
    return PWString(PWStringUtils::GetStdStringFromPascalString(bytes));
}

int PWString::Find(const PWString& other, int from) const {
    return static_cast<int>(mText.find(other.mText, from));
}

int PWString::ReverseFind(const PWString& other) const {
    return static_cast<int>(mText.rfind(other.mText));
}

PWGenericRange<int> PWString::GetWordRange(int offset, bool dotsInWords) const {
    if (offset > GetLength())
        throw std::out_of_range("Offset beyond the end of the string");
    const auto isWordDot = [&](int index) { return dotsInWords && mText[index] == '.'; };
    const auto endsWord = [&](int index) {
        return ascii::IsSpace(mText[index]) || (ascii::IsPunct(mText[index]) && !isWordDot(index));
    };
    int start = std::max(offset - 1, 0);
    while (start > 0 && !endsWord(start))
        --start;
    while (start < GetLength() && !ascii::IsAlnum(mText[start]) && !isWordDot(start))
        ++start;
    int end = start;
    while (end < GetLength() && !endsWord(end))
        ++end;
    return {start, end};
}

bool PWString::IsLowerCase(int start, int end) const {
    return std::ranges::all_of(View(start, end), ascii::IsLower);
}

bool PWString::IsUpperCase(int start, int end) const {
    return std::ranges::all_of(View(start, end), ascii::IsUpper);
}

bool PWString::IsCapitalized(int start, int end) const {
    return View(start, end).empty() || (IsUpperCase(start, start + 1) && IsLowerCase(start + 1, end));
}

PWString& PWString::operator+=(const PWString& other) {
    mText += other.mText;
    return *this;
}

void PWString::Replace(int start, int end, const PWString& other) {
    mText.replace(start, View(start, end).size(), other.mText);
}

std::string_view PWString::View(int start, int end) const {
    return std::string_view(mText).substr(start, end == kToEnd ? mText.size() : std::max(end - start, 0));
}

void PWString::ChangeCase(PWStringUtils::CaseChange mode, int start, int end) {
    const std::size_t length = View(start, end).size();
    PWStringUtils::ChangeCase(mode, std::span(mText).subspan(start, length));
}
