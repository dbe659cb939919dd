#pragma once

#include "core/commands/CommandId.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphDesc.h"
#include "text/TextTypes.h"
#include "text/undo/UndoKind.h"

#include <cstdint>
#include <string>
#include <vector>

class PWCommandUIObject;
class PWStyledText;

/// The Format menu of one text, which outlives it. Every change is to the selection, and is one undo step.
class PWEngineCmdHandler {
public:
    static constexpr int kMaxSpaceBefore = 30;
    static constexpr int kMaxFontSize = 200;

    explicit PWEngineCmdHandler(PWStyledText& text) : mText(text) {}
    virtual ~PWEngineCmdHandler() = default;

    [[nodiscard]] PWStyledText& GetText() const { return mText; }

    // ---- By command id

    /// Styles, case, font, alignment, spacing, leading, space before, page break, invisibles, outline and Insert Image.
    [[nodiscard]] static std::vector<CommandId> GetCommandIds();
    /// Both are false for any other id, but that the second also knows when Find Selection applies.
    virtual bool HandleCommand(CommandId id);
    bool UpdateCommand(PWCommandUIObject& ui);

    // ---- Characters

    /// Of a long selection, only the beginning counts.
    [[nodiscard]] PWFontDesc GetSelectionFormat() const;
    /// Sets one of `PWStyleBits` or, if all of the selection has it, clears it. `Plain` clears them all.
    void ToggleStyle(std::int64_t bit);
    void UpdateStyle(PWCommandUIObject& ui, std::int64_t bit) const;
    /// Of ASCII letters.
    void ToggleCase();
    void ChooseFont();
    void UpdateFont(PWCommandUIObject& ui) const;
    void SetFontSize(const std::string& size);
    /// Asks for a size.
    void FontSizeOther();

    // ---- Paragraphs

    [[nodiscard]] PWParagraphDesc GetSelectionParagraphFormat() const;
    void SetAlignment(PWAlignment alignment);
    /// One of `PWLeading`, and one of `PWSpacing`.
    void SetLeading(int leading);
    void SetLineSpacing(int spacing);
    void SetSpaceBefore(int lines);
    /// Asks for the number of lines.
    void SpaceBeforeOther();
    /// Before the paragraph in which the selection starts.
    void TogglePageBreak();

    // ---- What shows

    void ToggleInvisibles();
    void ToggleOutline();

    // ---- Content

    void InsertImage();
    virtual void UpdateImageCommand(PWCommandUIObject& ui) const;
    /// With the blank that would be left over.
    void DeleteRange(const PWRange& range);
    /// Both are false, and change nothing, when the clipboard did not take the selection.
    bool CopySelection() const;
    bool CutSelection();
    /// Both return what was pasted, or no range.
    virtual PWRange Paste();
    PWRange PasteNativeScrap();

private:
    void SetParagraphFormat(UndoKind kind, const PWParagraphDesc& format);

    PWStyledText& mText;
};

/// The handler of a text that takes pictures and other programs' formatted text.
class PWEngineCmdHandlerWithImages : public PWEngineCmdHandler {
public:
    using PWEngineCmdHandler::PWEngineCmdHandler;

    void UpdateImageCommand(PWCommandUIObject& ui) const override;
    PWRange Paste() override;
};
