#pragma once

#include "core/input/KeyCode.h"

#include <functional>
#include <string>
#include <string_view>

/// The keys whose state can be asked for at any moment.
enum class HeldKey { Alt, Control, Escape, Shift };

/// One key: a character with its text, or a special key.
class PWKey {
public:
    PWKey(KeyCode code);
    /// The special key of that name ("Enter"), or else a key that types the text.
    explicit PWKey(std::string_view nameOrText);
    /// The key that produced a character, given its virtual-key code.
    PWKey(char32_t character, int nativeCode);

    [[nodiscard]] KeyCode GetCode() const { return mCode; }
    /// For a special key, its one control character or a NUL.
    [[nodiscard]] const std::string& GetText() const { return mText; }
    /// The first UTF-16 unit of the text; 0xFFFF when there is none.
    [[nodiscard]] char16_t GetCharacter() const;
    /// The text of a character key, the name of any other.
    [[nodiscard]] std::string GetName() const;
    [[nodiscard]] int GetNativeCode() const { return mNativeCode; }
    void SetNativeCode(int nativeCode) { mNativeCode = nativeCode; }

    [[nodiscard]] bool IsCharacterKey() const { return mCode == KeyCode::Character; }
    [[nodiscard]] bool IsArrowKey() const { return mCode >= KeyCode::UpArrow && mCode <= KeyCode::RightArrow; }
    /// Home, End, Page Up or Page Down.
    [[nodiscard]] bool IsPageKey() const { return mCode >= KeyCode::Home && mCode <= KeyCode::PageDown; }
    [[nodiscard]] bool IsFunctionKey() const { return mCode >= KeyCode::F1 && mCode <= KeyCode::F15; }
    /// Backspace or forward Delete.
    [[nodiscard]] bool IsDeletingKey() const { return mCode == KeyCode::Backspace || mCode == KeyCode::ForwardDelete; }

    /// A typed carriage return equals Enter, but only in that order: put the key that was pressed on the left.
    bool operator==(const PWKey& other) const;

    /// Whether the key is held at this moment. False until a source is set.
    [[nodiscard]] static bool IsKeyDown(HeldKey key);
    static void SetKeyStateSource(std::function<bool(HeldKey)> source);

private:
    KeyCode mCode;
    std::string mText;
    int mNativeCode = 0;
};
