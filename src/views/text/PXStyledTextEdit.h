#pragma once

#include "text/edit/PWStyledTextEdit.h"
#include "views/text/PXTextWindow.h"

class PXEngineCmdTarget;
class PXFieldKeyRepaint;

/// The small window of a styled text that is no page: a summary, a card's text, a note. It has no ruler and offers no
/// formatting, and Tab and Escape reach its owner as messages. It is hidden until `BeginEdit`.
class PXStyledTextEdit : public PXTextWindow, public PWStyledTextEdit {
public:
    explicit PXStyledTextEdit(bool hideWhenDone, QWidget* parent = nullptr);
    ~PXStyledTextEdit() override;

    void BeginEdit(const PWRect& rect, bool focus) override;
    void EndEdit() override;
    [[nodiscard]] bool IsEditing() const override { return mShown; }
    void Activate() override;
    void Deactivate() override;
    void Invalidate() override;
    void Notify(const PWNotification& notification) override;

    [[nodiscard]] PWStyledText* GetStyledText() const override { return &GetEngineText(); }
    [[nodiscard]] int GetContentHeight() const;
    /// Whether sentences get their capitals here as they do in a script. They do not unless this is set.
    void SetAllowsCapitalization(bool allows) { mAllowsCapitalization = allows; }

    /// Undo and Redo count as handled, and do nothing.
    bool DoCommand(CommandId id) override;
    bool UpdateCommandUI(PWCommandUIObject& ui) override;
    void Cut() override;
    void Paste() override;

protected:
    /// After a key or a command has changed the text.
    virtual void OnTextEdited() {}
    [[nodiscard]] virtual PWContextMenuItems GetContextMenuItems() { return MakeClipboardItems(); }
    [[nodiscard]] PXEngineCmdTarget& GetCommandTarget() const { return *mCommandTarget; }
    /// The target of the text's format commands, made again whenever the field takes another text.
    [[nodiscard]] virtual std::unique_ptr<PXEngineCmdTarget> CreateCommandTarget(PWStyledText& text);

    [[nodiscard]] PWCommand CreateCommand(CommandId id) override { return PWTextDisplay::CreateCommand(id); }
    void ResetCommandHandler() override;
    [[nodiscard]] PWDrawPrepMgr& GetDrawContext() override { return *this; }
    [[nodiscard]] PWRect GetFieldRect() const override { return GetViewBounds(); }
    void Move(const PWRect& rect) override;

    void TypeCharacter(const PWKeyEvent& event) override;
    void OnTextInvalidated(const PWRect& rect) override;
    void PaintText(PWGraphics& graphics, const QRegion& area) override;

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Edit(const PWKeyEvent& stroke);

    std::unique_ptr<PXEngineCmdTarget> mCommandTarget;
    /// Paints only the lines that a key changed.
    std::unique_ptr<PXFieldKeyRepaint> mKeyRepaint;
    /// Puts this field's commands first while it has the focus.
    PWScopedHandler mForwarding;
    bool mShown = false;
    bool mTracking = false;
    bool mAllowsCapitalization = false;
    /// What is typed next follows a line break made with Shift, and so begins no sentence.
    bool mAfterSoftReturn = false;
};
