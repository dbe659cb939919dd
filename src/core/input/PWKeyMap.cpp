#include "core/input/PWKeyMap.h"

#include <algorithm>

namespace PWKeyMap {
namespace {

constexpr int kNoNativeKey = 0;

struct Row {
    KeyCode code;
    std::string_view name;
    int nativeKey = kNoNativeKey;
};

constexpr Row kCharacterKey{KeyCode::Character, ""};

constexpr Row kSpecialKeys[] = {
    {KeyCode::UpArrow, "UpArrow", 0x0026'001E},
    {KeyCode::DownArrow, "DownArrow", 0x0028'001F},
    {KeyCode::LeftArrow, "LeftArrow", 0x0025'001C},
    {KeyCode::RightArrow, "RightArrow", 0x0027'001D},
    {KeyCode::Enter, "Enter", 0x000D'000D},
    {KeyCode::Backspace, "Delete", 0x0008'0008},
    {KeyCode::ForwardDelete, "FwdDelete", 0x002E'007F},
    {KeyCode::Tab, "Tab", 0x0009'0009},
    {KeyCode::Escape, "Esc", 0x001B'0000},
    {KeyCode::Home, "Home", 0x0024'0000},
    {KeyCode::End, "End", 0x0023'0000},
    {KeyCode::PageUp, "PageUp", 0x0021'0000},
    {KeyCode::PageDown, "PageDown", 0x0022'0000},
    {KeyCode::F1, "F1", 0x0070'0000},
    {KeyCode::F2, "F2", 0x0071'0000},
    {KeyCode::F3, "F3", 0x0072'0000},
    {KeyCode::F4, "F4", 0x0073'0000},
    {KeyCode::F5, "F5", 0x0074'0000},
    {KeyCode::F6, "F6", 0x0075'0000},
    {KeyCode::F7, "F7", 0x0076'0000},
    {KeyCode::F8, "F8", 0x0077'0000},
    {KeyCode::F9, "F9", 0x0078'0000},
    {KeyCode::F10, "F10", 0x0079'0000},
    {KeyCode::F11, "F11", 0x007A'0000},
    {KeyCode::F12, "F12", 0x007B'0000},
    {KeyCode::F13, "F13", 0x007C'0000},
    {KeyCode::F14, "F14", 0x007D'0000},
    {KeyCode::F15, "F15", 0x007E'0000},
    {KeyCode::Num0, "Num0"},
    {KeyCode::Num1, "Num1"},
    {KeyCode::Num2, "Num2"},
    {KeyCode::Num3, "Num3"},
    {KeyCode::Num4, "Num4"},
    {KeyCode::Num5, "Num5"},
    {KeyCode::Num6, "Num6"},
    {KeyCode::Num7, "Num7"},
    {KeyCode::Num8, "Num8"},
    {KeyCode::Num9, "Num9"},
};

template <typename Value, typename Field>
const Row& FindRow(const Value& value, Field field) {
    const auto row = std::ranges::find(kSpecialKeys, value, field);
    return row == std::end(kSpecialKeys) ? kCharacterKey : *row;
}

} // namespace

KeyCode GetCodeForName(std::string_view name) {
    return FindRow(name, &Row::name).code;
}

std::string GetNameForCode(KeyCode code) {
    return std::string(FindRow(code, &Row::code).name);
}

KeyCode GetCodeForNativeKey(char32_t character, int virtualKey) {
    const std::int64_t nativeKey = (std::int64_t{virtualKey} << kCharacterBits) + character;
    if (nativeKey == kNoNativeKey || character >> kCharacterBits != 0)
        return KeyCode::Character;
    return FindRow(nativeKey, &Row::nativeKey).code;
}

int GetNativeKeyForCode(KeyCode code) {
    return FindRow(code, &Row::code).nativeKey;
}

} // namespace PWKeyMap
