#pragma once

#include "core/commands/PWCommand.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/GraphicsTypes.h"
#include "text/TextTypes.h"
#include "text/edit/PWEdit.h"

#include <memory>

class PWAttributedString;
class PWDrawPrepMgr;
class PWEngineMouseListener;
class PWGraphics;
class PWKey;
class PWKeyEvent;
class PWRangeSpec;
class PWStyledText;

/// A small rich-text field: a summary, a note, a card's text. It has no undo of its own, and makes links of the
/// addresses in whatever replaces its content. A subclass supplies the window, the text pane and its commands.
///
/// It dispatches "Edit Modified" after every key, "Edit Escape Key Pressed", "Edit Lose Focus" and `PWTabKeyMessage`.
class PWStyledTextEdit : public PWEdit {
public:
    explicit PWStyledTextEdit(bool hideWhenDone);
    ~PWStyledTextEdit() override;

    // ---- Opening the field

    void Setup(const PWRect& rect, const std::string& text, bool multiLine, bool focus);
    void Setup(const PWRect& rect, const PWAttributedString& text, bool multiLine, bool focus);
    /// Edits somebody else's text in place of the field's own; null stands for a new, empty one.
    void SetSharedText(const PWRect& rect, std::shared_ptr<PWStyledText> text, bool multiLine, bool focus);
    /// Moves and shows the field, and calls `UpdateLayout`.
    virtual void BeginEdit(const PWRect& rect, bool focus) = 0;
    /// Gives the text the caret, or takes it away and goes back to the start.
    virtual void Activate();
    virtual void Deactivate();
    void Resize(const PWRect& rect);
    virtual void UpdateLayout(const PWRect& rect);
    virtual void Invalidate() = 0;

    // ---- The content

    [[nodiscard]] std::string GetText() const override;
    void SetText(const std::string& text) override;
    [[nodiscard]] std::u16string GetWideText(const PWTextOptions& options = {}) const;
    [[nodiscard]] virtual PWAttributedString GetAttributedText() const;
    virtual void SetAttributedText(const PWAttributedString& text);
    /// Null empties the field.
    virtual void CopyTextFrom(PWStyledText* source);
    [[nodiscard]] PWStyledText& GetEngineText() const { return *mText; }
    [[nodiscard]] const std::shared_ptr<PWStyledText>& GetSharedText() const { return mText; }

    void SetSelection(const PWRangeSpec& range, bool redraw = true);
    [[nodiscard]] PWRange GetSelectionOffsets() const;
    void ClickAt(const PWPoint& point);

    // ---- The look

    [[nodiscard]] bool IsMultiLine() const { return mMultiLine; }
    [[nodiscard]] bool GetHideWhenDone() const { return mHideWhenDone; }
    /// The size is taken in points and applied in the screen's units.
    void SetFontSpec(const PWFontSpec& font, const PWRangeSpec& range);
    [[nodiscard]] PWColor GetBackgroundColor() const;
    virtual void SetBackgroundColor(const PWColor& color);
    [[nodiscard]] const std::string& GetPlaceholder() const { return mPlaceholder; }
    void SetPlaceholder(std::string text) { mPlaceholder = std::move(text); }
    /// Unset, it is the desktop's grey.
    void SetPlaceholderColor(const PWColor& color) { mPlaceholderColor = color; }
    void SetDrawsBorder(bool draws) { mDrawsBorder = draws; }
    /// Until the field is next deactivated, it draws its selection while inactive too, as a match that find and
    /// replace shows while the keys are in its own window.
    void SetShowsInactiveSelection(bool shows) { mShowsInactiveSelection = shows; }
    /// Its origin is the margin between the frame and the text.
    [[nodiscard]] const PWRect& GetTextInset() const { return mTextInset; }
    void SetTextInset(int margin) { mTextInset = PWRect::FromSize(margin, margin, 0, 0); }
    void SetTextInsetRect(const PWRect& inset) { mTextInset = inset; }

    // ---- Commands

    /// Both are false for a command that the field does not know. Undo and Redo are always disabled.
    virtual bool DoCommand(CommandId id);
    virtual bool UpdateCommandUI(PWCommandUIObject& ui);
    virtual void Copy();
    virtual void Cut();
    virtual void Paste();
    /// Handed to every command that the field runs.
    [[nodiscard]] int GetCommandContext() const { return mCommandContext; }
    void SetCommandContext(int context) { mCommandContext = context; }

    // ---- What the window reports

    /// The modifiers come with the key: Control with Backspace or Delete takes a word.
    virtual void HandleKey(const PWKeyEvent& stroke);
    /// A key pressed alone.
    void HandleKey(const PWKey& key);
    /// Takes the presses, drags and releases of the mouse.
    [[nodiscard]] PWEngineMouseListener& GetMouseListener() const { return *mMouseListener; }
    void OnDoubleClick(const PWPoint& point);
    void OnEscapeKey();
    void OnTabKey(bool shift);
    void OnLoseFocus();
    /// Without `paintContent` only the border is drawn, and darker.
    void OnPaint(PWGraphics& graphics, bool paintContent);

protected:
    /// The text pane's command for the identifier, on the field's text; empty when there is none.
    [[nodiscard]] virtual PWCommand CreateCommand(CommandId id) = 0;
    /// The field has another text, to which the commands have to be bound.
    virtual void ResetCommandHandler() {}
    /// The pane that shows the text.
    [[nodiscard]] virtual PWDrawPrepMgr& GetDrawContext() = 0;
    /// The whole field, in its window's coordinates.
    [[nodiscard]] virtual PWRect GetFieldRect() const = 0;
    virtual void Move(const PWRect& rect) = 0;
    /// Takes off what a scroll bar needs.
    virtual void AdjustViewRect(PWRect& /*rect*/) {}

private:
    static constexpr int kDefaultInset = 3;
    static constexpr int kDefaultCommandContext = 2;

    bool RunCommand(CommandId id);
    void DidReplaceContent();
    void JoinPastedLines(int from);
    void KeepLineUnwrapped();
    [[nodiscard]] int GetLineWidth() const;
    void DrawPlaceholder(PWGraphics& graphics) const;

    std::shared_ptr<PWStyledText> mText;
    std::unique_ptr<PWEngineMouseListener> mMouseListener;
    PWRect mTextInset = PWRect::FromSize(kDefaultInset, kDefaultInset, 0, 0);
    bool mDrawsBorder = true;
    bool mShowsInactiveSelection = false;
    bool mMultiLine = true;
    bool mHideWhenDone;
    std::string mPlaceholder;
    PWFontSpec mFont;
    PWColor mPlaceholderColor = PWColor::kUnset;
    int mCommandContext = kDefaultCommandContext;
};
