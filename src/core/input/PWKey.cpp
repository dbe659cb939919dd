#include "core/input/PWKey.h"

#include "core/PWImmortal.h"
#include "core/input/PWKeyMap.h"
#include "core/strings/PWStringUtils.h"

namespace {

struct KeyStateSource {
    std::function<bool(HeldKey)> isDown;
};

} // namespace

PWKey::PWKey(KeyCode code) : mCode(code) {
    const int nativeKey = PWKeyMap::GetNativeKeyForCode(code);
    mText.assign(1, static_cast<char>(nativeKey));
    mNativeCode = nativeKey >> PWKeyMap::kCharacterBits;
}

PWKey::PWKey(std::string_view nameOrText) : PWKey(PWKeyMap::GetCodeForName(nameOrText)) {
    if (IsCharacterKey())
        mText = nameOrText;
}

// No special key produces a printable character, so the key map alone tells the two kinds apart.
PWKey::PWKey(char32_t character, int nativeCode)
    : mCode(PWKeyMap::GetCodeForNativeKey(character, nativeCode)),
      mText(PWStringUtils::GetUTF8FromCodePoint(character)), mNativeCode(nativeCode) {}

char16_t PWKey::GetCharacter() const {
    return PWStringUtils::GetCharAt(mText, 0);
}

std::string PWKey::GetName() const {
    return IsCharacterKey() ? mText : PWKeyMap::GetNameForCode(mCode);
}

bool PWKey::operator==(const PWKey& other) const {
    if (mCode == other.mCode)
        return !IsCharacterKey() || mText == other.mText;
    return IsCharacterKey() && mText == "\r" && other.mCode == KeyCode::Enter;
}

bool PWKey::IsKeyDown(HeldKey key) {
    const auto& source = pw::Immortal<KeyStateSource>();
    return source.isDown && source.isDown(key);
}

void PWKey::SetKeyStateSource(std::function<bool(HeldKey)> source) {
    pw::Immortal<KeyStateSource>().isDown = std::move(source);
}
