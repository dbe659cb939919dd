#pragma once

#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <string>
#include <string_view>

class PWKey;

/// The options of a macro's alias. The values are stored.
enum PWMacroFlag : std::uint32_t {
    PWMacroWordOnly = 1,
    /// The macro is offered as a tip, and played by Enter.
    PWMacroConfirm = 2,
    PWMacroMatchCase = 4,
    /// The text's spacing and capitals are adapted to what was typed.
    PWMacroSmartReplace = 8,
};

/// A stored text that is typed into the script by a keyboard shortcut, or in place of a short alias.
class PWMacroObject : public PWStreamObject {
public:
    /// Follows each name in an activate-in list.
    static constexpr char kActivateInSeparator = '\xFF';
    static constexpr std::string_view kActivateInAll = "All\xFF";

    [[nodiscard]] const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    [[nodiscard]] const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    /// The names of the element that the text gets, and of that of a new paragraph after it; empty for none.
    [[nodiscard]] const std::string& GetElement() const { return mElement; }
    void SetElement(std::string element) { mElement = std::move(element); }
    [[nodiscard]] const std::string& GetTransition() const { return mTransition; }
    void SetTransition(std::string element) { mTransition = std::move(element); }

    // ---- The alias

    [[nodiscard]] const std::string& GetAlias() const { return mAlias; }
    void SetAlias(std::string alias) { mAlias = std::move(alias); }
    /// Never for a macro without an alias.
    [[nodiscard]] bool AliasEquals(std::string_view text) const;
    [[nodiscard]] std::uint32_t GetFlags() const { return mFlags; }
    void SetFlags(std::uint32_t flags) { mFlags = flags; }
    [[nodiscard]] bool HasFlag(PWMacroFlag flag) const { return (mFlags & flag) != 0; }
    /// The elements in which the alias works.
    [[nodiscard]] const std::string& GetActivateIn() const { return mActivateIn; }
    void SetActivateIn(std::string list) { mActivateIn = std::move(list); }
    [[nodiscard]] bool IsActiveIn(std::string_view elementName) const;

    // ---- The shortcut

    /// "1" or "0" for each of Shift, Ctrl and Alt, then one character or the name of a function key: "011F5".
    /// Any other code is no shortcut.
    [[nodiscard]] const std::string& GetShortcut() const { return mShortcut; }
    void SetShortcutCode(std::string code) { mShortcut = std::move(code); }
    /// As "Ctrl+Shift+Alt+A"; empty for none.
    [[nodiscard]] std::string GetShortcutText() const;
    /// An empty text changes nothing; one that names no key, such as "None", takes the shortcut away.
    void SetShortcut(std::string_view text);
    [[nodiscard]] std::string GetShortcutKey() const;
    [[nodiscard]] bool MatchesModifiers(bool shift, bool control, bool alt) const;
    [[nodiscard]] bool MatchesShortcut(const PWKey& key, bool shift, bool control, bool alt) const;

    bool operator==(const PWMacroObject& other) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mName;
    std::string mText;
    std::string mElement;
    std::string mTransition;
    std::string mShortcut;
    std::string mAlias;
    std::string mActivateIn;
    std::uint32_t mFlags = PWMacroSmartReplace;
};
