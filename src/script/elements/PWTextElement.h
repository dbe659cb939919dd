#pragma once

#include <string>
#include <string_view>

class PWSPText;

/// The parts of a paragraph that Typewise completes.
enum class TextPart {
    None = -1,
    Name = 0,
    Extension = 1,
    Intro = 2,
    Location = 3,
    TimeOfDay = 4,
    Transition = 5,
    Whole = 6
};

/// The text of one paragraph, divided into parts. Offsets count UTF-16 units from its start. The base has one part.
class PWTextElement {
public:
    /// The paragraph at the caret.
    explicit PWTextElement(const PWSPText& text);
    explicit PWTextElement(std::u16string text) : mText(std::move(text)) {}
    virtual ~PWTextElement() = default;

    /// Without leading blanks, and with `trimEnd` without trailing ones.
    [[nodiscard]] static std::string TrimBlanks(std::string_view text, bool trimEnd = true);

    [[nodiscard]] const std::u16string& GetText() const { return mText; }
    [[nodiscard]] int GetLength() const { return static_cast<int>(mText.size()); }

    [[nodiscard]] virtual TextPart PartAt(int /*offset*/) const { return TextPart::Whole; }
    /// The part that the writer is to fill in next.
    [[nodiscard]] virtual TextPart NextPart(int offset) const { return PartAt(offset); }
    /// Where the part at the offset ends.
    [[nodiscard]] virtual int PartEnd(int /*offset*/, bool /*keepBlanks*/) const { return GetLength(); }
    /// Whether the offset is where a further part would be typed.
    [[nodiscard]] virtual bool IsCaretAtOpenEnd(int /*offset*/) const { return false; }

protected:
    /// As UTF-8.
    [[nodiscard]] std::string Slice(int start, int end) const;
    [[nodiscard]] int BeforeSpaces(int start, int end) const;

private:
    std::u16string mText;
};
