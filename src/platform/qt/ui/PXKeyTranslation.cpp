#include "platform/qt/ui/PXKeyTranslation.h"

#include "core/scheduling/PWClock.h"

#include <QKeyEvent>
#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr std::pair<Qt::Key, KeyCode> kSpecialKeys[] = {{Qt::Key_Backspace, KeyCode::Backspace},
                                                        {Qt::Key_Tab, KeyCode::Tab},
                                                        {Qt::Key_Backtab, KeyCode::Tab},
                                                        {Qt::Key_Return, KeyCode::Enter},
                                                        {Qt::Key_Enter, KeyCode::Enter},
                                                        {Qt::Key_Escape, KeyCode::Escape},
                                                        {Qt::Key_PageUp, KeyCode::PageUp},
                                                        {Qt::Key_PageDown, KeyCode::PageDown},
                                                        {Qt::Key_End, KeyCode::End},
                                                        {Qt::Key_Home, KeyCode::Home},
                                                        {Qt::Key_Left, KeyCode::LeftArrow},
                                                        {Qt::Key_Up, KeyCode::UpArrow},
                                                        {Qt::Key_Right, KeyCode::RightArrow},
                                                        {Qt::Key_Down, KeyCode::DownArrow},
                                                        {Qt::Key_Delete, KeyCode::ForwardDelete}};

/// A shortcut names the key and not its symbol, so Shift must not change it. These are the keys of the US layout.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
constexpr std::pair<std::string_view, unsigned char> kPunctuationKeys[] = {
    {";:", 0xBA}, {"=+", 0xBB}, {",<", 0xBC},  {"-_", 0xBD}, {".>", 0xBE}, {"/?", 0xBF},
    {"`~", 0xC0}, {"[{", 0xDB}, {"\\|", 0xDC}, {"]}", 0xDD}, {"'\"", 0xDE}};

KeyCode FindSpecialKey(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - Qt::Key_F1);
    const auto* found = std::ranges::find(kSpecialKeys, key, &std::pair<Qt::Key, KeyCode>::first);
    return found != std::end(kSpecialKeys) ? found->second : KeyCode::None;
}

/// Qt's code for the key of a character is that character, as a capital.
PWKey MakeShortcutKey(char32_t key, Qt::KeyboardModifiers modifiers) {
    if (key <= Qt::Key_AsciiTilde) {
        const auto symbol = static_cast<char>(key);
        if (const char digit = GetShiftedDigitKey(key); modifiers.testFlag(Qt::ShiftModifier) && digit != 0)
            return PWKey(std::string(1, digit));
        for (const auto& [symbols, nativeCode] : kPunctuationKeys) {
            if (modifiers.testFlag(Qt::ControlModifier) && symbols.find(symbol) != std::string_view::npos)
                return PWKey(std::string(1, static_cast<char>(nativeCode)));
        }
    }
    return PWKey(QString::fromUcs4(&key, 1).toStdString());
}

PWKey MakeKey(const QKeyEvent& event) {
    if (const KeyCode special = FindSpecialKey(event.key()); special != KeyCode::None)
        return special;
    if (event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        const bool isCharacter = event.key() >= Qt::Key_Space && event.key() <= QChar::LastValidCodePoint;
        return isCharacter ? MakeShortcutKey(static_cast<char32_t>(event.key()), event.modifiers()) : KeyCode::None;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control ||
        event.modifiers().testFlag(Qt::MetaModifier))
        return KeyCode::None;
    return PWKey(text.toStdString());
}

} // namespace

char GetShiftedDigitKey(char32_t symbol) {
    const std::size_t digit =
        symbol <= Qt::Key_AsciiTilde ? kShiftedDigits.find(static_cast<char>(symbol)) : std::string_view::npos;
    return digit == std::string_view::npos ? '\0' : static_cast<char>('0' + digit);
}

PWKeyEvent MakeKeyEvent(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return {held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier),
            held.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab, PWClock::Now(), MakeKey(event)};
}
