#include "script/macros/PWMacroObject.h"

#include "core/input/PWKey.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <tuple>

namespace {

/// The places of a shortcut's code.
enum CodePlace : std::size_t { kShiftPlace, kControlPlace, kAltPlace, kKeyPlace };

constexpr char kDown = '1';
constexpr char kUp = '0';

std::string EncodeModifiers(bool shift, bool control, bool alt) {
    return {shift ? kDown : kUp, control ? kDown : kUp, alt ? kDown : kUp};
}

bool IsKeyName(std::string_view name) {
    return PWStringUtils::IsSingleCharacter(name) || name.size() == 1 || PWKey(name).IsFunctionKey();
}

/// What follows the modifiers. It may itself be a plus sign.
std::string_view GetLastWord(std::string_view text) {
    const std::size_t separator = text.substr(0, text.size() - 1).find_last_of("+ ");
    return separator == std::string_view::npos ? text : text.substr(separator + 1);
}

} // namespace

bool PWMacroObject::AliasEquals(std::string_view text) const {
    return !mAlias.empty() && (HasFlag(PWMacroMatchCase) ? mAlias == text : PWStringUtils::EqualsNoCase(mAlias, text));
}

bool PWMacroObject::IsActiveIn(std::string_view elementName) const {
    const std::string entry = kActivateInSeparator + std::string(elementName) + kActivateInSeparator;
    return mActivateIn == kActivateInAll || (kActivateInSeparator + mActivateIn).find(entry) != std::string::npos;
}

std::string PWMacroObject::GetShortcutKey() const {
    std::string key = mShortcut.size() > kKeyPlace ? mShortcut.substr(kKeyPlace) : "";
    return !key.empty() && IsKeyName(key) ? key : "";
}

std::string PWMacroObject::GetShortcutText() const {
    std::string key = GetShortcutKey();
    if (key.empty())
        return key;
    key.front() = ascii::ToUpper(key.front());
    const auto modifier = [this](CodePlace place, std::string name) { return mShortcut[place] == kDown ? name : ""; };
    return modifier(kControlPlace, "Ctrl+") + modifier(kShiftPlace, "Shift+") + modifier(kAltPlace, "Alt+") + key;
}

void PWMacroObject::SetShortcut(std::string_view text) {
    if (text.empty())
        return;
    const auto names = [text](std::string_view modifier) { return text.find(modifier) != std::string_view::npos; };
    const std::string_view key = GetLastWord(text);
    mShortcut = IsKeyName(key) ? EncodeModifiers(names("Shift"), names("Ctrl"), names("Alt")).append(key) : "";
}

bool PWMacroObject::MatchesModifiers(bool shift, bool control, bool alt) const {
    const auto matches = [this](CodePlace place, bool down) { return (mShortcut[place] == kDown) == down; };
    return !GetShortcutKey().empty() && matches(kShiftPlace, shift) && matches(kControlPlace, control) &&
           matches(kAltPlace, alt);
}

bool PWMacroObject::MatchesShortcut(const PWKey& key, bool shift, bool control, bool alt) const {
    if (!MatchesModifiers(shift, control, alt))
        return false;
    // With Shift, a digit's key types a sign; its native code is still the digit.
    const int native = key.GetNativeCode();
    const std::string wanted = GetShortcutKey();
    return PWStringUtils::EqualsNoCase(key.GetName(), wanted) ||
           (ascii::IsDigit(native) && wanted == std::string(1, static_cast<char>(native)));
}

bool PWMacroObject::operator==(const PWMacroObject& other) const {
    const auto fields = [](const PWMacroObject& macro) {
        return std::tie(macro.mName, macro.mText, macro.mElement, macro.mTransition, macro.mShortcut, macro.mAlias,
                        macro.mActivateIn, macro.mFlags);
    };
    return fields(*this) == fields(other);
}

void PWMacroObject::Read(PWIStream& stream) {
    stream >> mName >> mText >> mElement >> mTransition >> mActivateIn >> mShortcut >> mAlias >> mFlags;
}

void PWMacroObject::Write(PWOStream& stream) const {
    stream << mName << mText << mElement << mTransition << mActivateIn << mShortcut << mAlias << mFlags;
}
