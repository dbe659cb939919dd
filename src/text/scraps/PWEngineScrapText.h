#pragma once

#include "core/geometry/PWGenericRange.h"
#include "text/scraps/PWEngineScrapBase.h"
#include "text/scraps/PWSmartCopyPasteState.h"

#include <cstdint>
#include <memory>

class PWStyledText;

/// What made a scrap. The values travel on the clipboard.
enum class ScrapOrigin : std::int32_t {
    Copy = 0,
    Cut = 1,
    Conversion = 3, ///< From list items, or from a text of another kind.
    DualDialogueColumn = 4,
    ScriptOperation = 5,
    TextField = 6,
};

/// Styled text on its way between texts, with what a paste needs to know about where it came from.
class PWEngineScrapText : public PWEngineScrapBase {
public:
    /// Null until the scrap is filled.
    [[nodiscard]] const std::shared_ptr<PWStyledText>& GetText() const { return mText; }
    void SetText(std::shared_ptr<PWStyledText> text) { mText = std::move(text); }

    [[nodiscard]] ScrapOrigin GetOrigin() const { return mOrigin; }
    void SetOrigin(ScrapOrigin origin) { mOrigin = origin; }
    /// Tells texts apart on the clipboard, also across two running programs.
    [[nodiscard]] static std::uint32_t IdentityOf(const PWStyledText& text);
    void SetSource(const PWStyledText& text, const PWGenericRange<int>& range);
    [[nodiscard]] bool IsFromText(const PWStyledText& text) const;

    [[nodiscard]] const PWSmartCopyPasteState& GetSmartCopyPasteState() const { return mState; }
    void SetSmartCopyPasteState(const PWSmartCopyPasteState& state) { mState = state; }
    /// Whether a paste has put a space in front of the copied text.
    [[nodiscard]] bool WasSpaceAdded() const { return mSpaceAdded; }
    void SetSpaceAdded(bool added) { mSpaceAdded = added; }

    /// Whether the copy is a mere piece of a sentence or paragraph.
    [[nodiscard]] bool IsPartialCopy() const;
    void TrimTrailingWhiteSpace();
    /// Makes room for the scrap's paragraphs at an offset of the target, and returns where they are to go.
    virtual int PrepareInsertionPoint(PWStyledText& target, int offset);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    PWSmartCopyPasteState mState;
    std::shared_ptr<PWStyledText> mText;
    ScrapOrigin mOrigin = ScrapOrigin::Cut;
    bool mSpaceAdded = false;
    std::uint32_t mSourceIdentity = 0;
    PWGenericRange<int> mSourceRange;
};
