#pragma once

#include "script/macros/PWMacroParser.h"

#include <string>

class PWKeyEvent;
class PWSPText;

/// Watches what is typed into one text, and has the text play its macros. It notices by itself when they change.
class PWMacroPlayer {
public:
    explicit PWMacroPlayer(PWSPText& text) : mText(text) {}

    /// Before the character is inserted. True when it ended an alias that was replaced, and is not to be inserted.
    bool HandleTypedCharacter(char16_t character);
    /// True when the key was a macro's shortcut.
    bool HandleShortcut(const PWKeyEvent& event);

private:
    [[nodiscard]] const PWMacroObject* FindAliasEndingAt(char16_t character, int caret) const;
    [[nodiscard]] bool CompletesWholeWord(const PWMacroObject& macro, char16_t character, int caret) const;
    void TryWordAlias(char16_t character, int caret);
    [[nodiscard]] std::u16string GetWordBefore(int caret) const;
    [[nodiscard]] bool CanActivateHere(const PWMacroObject& macro, int caret) const;
    /// `typed` is the character that is about to end the alias, if that is not all in the text yet.
    bool Apply(const PWMacroObject& macro, int caret, std::u16string_view typed);

    PWSPText& mText;
    PWMacroParser mParser;
};
