#pragma once

#include "script/elements/PWElement.h"
#include "text/TextTypes.h"

#include <memory>
#include <string>

class PWSPParagraphRun;
class PWSPText;
class PWStyledText;

/// Names a paragraph of a script by the offset of its start, and asks the text whenever it is asked.
class PWSPParagraph {
public:
    enum class Kind { Plain = 1, DualDialogue = 2 };

    /// The handle past the last paragraph.
    PWSPParagraph() = default;
    PWSPParagraph(int offset, PWSPText* text) : mOffset(offset), mText(text) {}
    virtual ~PWSPParagraph() = default;

    [[nodiscard]] bool IsEnd() const { return mText == nullptr; }
    [[nodiscard]] virtual Kind GetKind() const { return Kind::Plain; }
    /// In the script's text: inside dual dialogue, that of the block.
    [[nodiscard]] int GetOffset() const { return mOffset; }
    /// The text that holds the paragraph: the script's, or a column of dual dialogue.
    [[nodiscard]] virtual PWStyledText* GetScriptText() const;
    /// In that text, with the mark.
    [[nodiscard]] PWRange GetRange() const;
    /// Without the mark or any objects.
    [[nodiscard]] std::string GetText() const;
    /// The default element when it has none.
    [[nodiscard]] const PWElement& GetElement() const;
    [[nodiscard]] ElementType GetElementType() const { return GetElement().GetElementType(); }
    /// Null when the script's paragraph has none.
    [[nodiscard]] PWSPParagraphRun* GetParagraphData() const;
    [[nodiscard]] virtual bool ContainsSelectionStart() const;

    /// The end handle after the last paragraph of the scene.
    [[nodiscard]] virtual std::unique_ptr<PWSPParagraph> CreateNext() const;

    bool operator==(const PWSPParagraph& other) const { return mText == other.mText && mOffset == other.mOffset; }

protected:
    [[nodiscard]] virtual int GetOffsetInText() const { return mOffset; }

private:
    int mOffset = 0;
    PWSPText* mText = nullptr;
};
