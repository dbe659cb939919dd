#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/strings/PWStringUtils.h"

#include <string>
#include <string_view>

struct PWStringID;

/// A UTF-8 string with the byte-wise operations that dialogs and the legacy reader use.
/// Offsets and lengths count bytes; case is that of ASCII letters. A start beyond the length throws std::out_of_range.
class PWString {
public:
    /// As an end offset: the end of the text.
    static constexpr int kToEnd = -1;

    PWString() = default;
    PWString(const char* text) : mText(text) {}
    PWString(const char* text, int length) : mText(text, length) {}
    PWString(char character, int count) : mText(count, character) {}
    explicit PWString(std::string text) : mText(std::move(text)) {}
    /// An interface text.
    explicit PWString(const PWStringID& key);
    [[nodiscard]] static PWString FromInt(int value, bool hex = false);
    /// The plain text of a length byte and the bytes that follow it.
    [[nodiscard]] static PWString FromLengthPrefixed(std::string_view bytes);

    operator const char*() const { return mText.c_str(); }
    [[nodiscard]] const char* GetPointerAt(int offset) const { return mText.c_str() + offset; }
    [[nodiscard]] int GetLength() const { return static_cast<int>(mText.size()); }
    [[nodiscard]] bool IsEmpty() const { return mText.empty(); }
    [[nodiscard]] const std::string& GetAsStdString() const { return mText; }
    [[nodiscard]] std::u16string GetAsNativeString() const { return PWStringUtils::GetWStringFromStdString(mText); }
    /// -1 when the text does not start with a number.
    [[nodiscard]] int GetAsInt() const { return PWStringUtils::GetIntFromString(mText); }
    [[nodiscard]] PWString GetLengthPrefixedString() const { return PWString(PWStringUtils::ToPascalString(mText)); }
    [[nodiscard]] PWString Mid(int start, int end = kToEnd) const { return PWString(std::string(View(start, end))); }

    bool operator==(const PWString& other) const = default;
    bool operator==(const char* text) const { return mText == text; }
    [[nodiscard]] int CompareNoCase(const PWString& other) const {
        return PWStringUtils::CompareNoCase(mText, other.mText);
    }
    /// -1 when absent.
    [[nodiscard]] int Find(const PWString& other, int from = 0) const;
    [[nodiscard]] int ReverseFind(const PWString& other) const;
    [[nodiscard]] PWGenericRange<int> GetWordRange(int offset, bool dotsInWords) const;

    /// Whether the range holds only letters, in that case.
    [[nodiscard]] bool IsLowerCase(int start = 0, int end = kToEnd) const;
    [[nodiscard]] bool IsUpperCase(int start = 0, int end = kToEnd) const;
    [[nodiscard]] bool IsCapitalized(int start = 0, int end = kToEnd) const;

    PWString& operator+=(const PWString& other);
    void Erase(int start, int end = kToEnd) { Replace(start, end, {}); }
    void Replace(int start, int end, const PWString& other);
    void TrimLeft() { PWStringUtils::TrimLeft(mText); }
    void TrimRight() { PWStringUtils::TrimRight(mText); }
    void MakeLower(int start = 0, int end = kToEnd) { ChangeCase(PWStringUtils::CaseChange::Lower, start, end); }
    void MakeUpper(int start = 0, int end = kToEnd) { ChangeCase(PWStringUtils::CaseChange::Upper, start, end); }
    void MakeTitleCase(int start = 0, int end = kToEnd) { ChangeCase(PWStringUtils::CaseChange::Title, start, end); }
    void MakeStraightQuotes() { PWStringUtils::MakeStraightQuotes(mText); }
    /// An empty result leaves the text as it was.
    template <typename... Arguments>
    void Format(std::string_view format, const Arguments&... arguments) {
        if (std::string text = PWStringUtils::Format(format, arguments...); !text.empty())
            mText = std::move(text);
    }

private:
    [[nodiscard]] std::string_view View(int start, int end) const;
    void ChangeCase(PWStringUtils::CaseChange mode, int start, int end);

    std::string mText;
};
