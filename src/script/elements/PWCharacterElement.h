#pragma once

#include "script/elements/PWTextElement.h"

/// A character cue, "JOHN (V.O.)": a name and, from the first parenthesis on, its extensions.
class PWCharacterElement : public PWTextElement {
public:
    using PWTextElement::PWTextElement;

    /// What precedes the first "(", without trailing blanks.
    [[nodiscard]] static std::string StripExtension(std::string_view cue, bool trimStart = true);
    /// From the last "(" on; empty when there is none.
    [[nodiscard]] static std::string GetExtension(std::string_view cue, bool trimEnd = true);

    /// Both are trimmed. Of several extensions, the last is the part.
    [[nodiscard]] std::string GetNamePart() const;
    [[nodiscard]] std::string GetExtensionPart() const;

    [[nodiscard]] TextPart PartAt(int offset) const override;
    [[nodiscard]] TextPart NextPart(int /*offset*/) const override { return TextPart::Extension; }
    [[nodiscard]] int PartEnd(int offset, bool keepBlanks) const override;
    /// At the end of a cue whose extension, if it has one, is still open.
    [[nodiscard]] bool IsCaretAtOpenEnd(int offset) const override;

private:
    [[nodiscard]] int GetNameEnd() const;
};
