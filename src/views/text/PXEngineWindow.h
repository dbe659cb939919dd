#pragma once

#include "core/PWPlug.h"
#include "core/commands/CommandId.h"
#include "core/input/PWClickCounter.h"
#include "panes/ruler/PWRulerClient.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "spelling/PWThesaurusTextPane.h"
#include "views/text/PXTextWindow.h"

#include <QKeySequence>

#include <memory>
#include <optional>

class PWEngineDocument;
class PWTextPaneCommandHandler;
class PXKeystrokeRepaint;
class PXRulerView;
class PXTextPaneDragAndDrop;
class PXTextPaneDragSelectAutoscroller;

/// The window in which a text is read and edited with the keyboard and the mouse, under its ruler.
/// It does not own the text, and does nothing once that has gone.
class PXEngineWindow : public PXTextWindow,
                       public PWRulerClient,
                       public PWSocket<PWStyledText>,
                       public PWSpellCheckedTextPane,
                       public PWThesaurusTextPane {
public:
    explicit PXEngineWindow(PWEngineDocument& document, QWidget* parent = nullptr);
    /// For a text outside any document's frame, such as a header. It may be null.
    explicit PXEngineWindow(const std::shared_ptr<PWStyledText>& text, QWidget* parent = nullptr);
    ~PXEngineWindow() override;

    void SetText(const std::shared_ptr<PWStyledText>& text);
    [[nodiscard]] PWStyledText* GetStyledText() const override;
    /// Acts on flags of `TextUpdate`.
    void Refresh(int flags);
    void Notify(const PWNotification& notification) override;

    [[nodiscard]] int GetZoomPercent() const override;
    [[nodiscard]] int GetScale() const override;
    /// 0 fits the page to the window's width.
    void SetZoomPercent(int percent) override;

    // ---- The ruler

    [[nodiscard]] bool IsRulerVisible() const;
    void ShowRulerWindow(bool show);
    /// From now on this window shows its ruler as the preference says, as a document's does from the start.
    void ApplyRulerPreference();
    /// Changes the preference, for every window that follows it.
    void ToggleRuler();

    [[nodiscard]] const PWSubject& GetRulerSubject() const override { return *this; }
    [[nodiscard]] PWUndoable& GetRulerUndoable() override { return *this; }
    [[nodiscard]] PWRect GetPageRect() const override;
    [[nodiscard]] PWPoint GetScrollOffset() const override { return GetScrollPosition(); }
    [[nodiscard]] PWParagraphDesc GetParagraphDesc(const PWRangeSpec& range) const override;
    void SetParagraphDesc(const PWParagraphDesc& format, const PWRangeSpec& range) override;
    [[nodiscard]] std::vector<PWTabStop> GetTabStops(const PWRangeSpec& range) const override;
    void SetTabStop(const PWTabStop& stop, const PWRangeSpec& range) override;
    [[nodiscard]] double GetDefaultTabInterval(const PWRangeSpec& range) const override;
    void ShowGuideLine(int x) override;
    void HideGuideLine() override;
    [[nodiscard]] bool HasFocus() const override { return IsFocused(); }
    [[nodiscard]] bool IsSuspended() const override;
    [[nodiscard]] bool ShowsOnlyTheText() const override;

    /// Cut, Copy and Paste, the paragraph's own entries, the insertions, the Style menu, the element entries, and the
    /// word's spelling entries and synonyms.
    [[nodiscard]] virtual PWContextMenuItems GetContextMenuItems();
    /// "&1 word", so that the digits choose the suggestions from the keyboard.
    [[nodiscard]] std::string GetSuggestionTitle(const std::string& suggestion, int index) const override;

protected:
    /// Makes the helpers that are bound to the text. Each class's constructor calls its own.
    virtual void Initialize();
    /// Entries of the paragraph at the caret, which follow the clipboard's.
    virtual void AddParagraphItems(PWContextMenuItems& /*items*/) {}
    /// Entries of the caret's element, which follow the Style menu.
    virtual void AddElementItems(PWContextMenuItems& /*items*/) {}
    /// The font of the element that is being typed in, if there is one.
    [[nodiscard]] virtual const PWFontSpec* GetElementFont() const { return nullptr; }
    /// Before a click, a context menu or the wheel.
    virtual void EndTransientEditing() {}
    /// The pointer is at the point, or without one has left. True when it lies on something to click.
    virtual bool HoverAt(const std::optional<PWPoint>& /*point*/) { return false; }
    virtual void RefreshAfterKey() {}
    /// Offered every key that goes down and is not typed text, once the text has had it. True when it was used.
    virtual bool AfterKeyDown(const PWKeyEvent& /*event*/) { return false; }
    /// Answers the commands with those that the display's command factory makes.
    void BindPaneCommands(PXCommandMap::Ids ids);

    void TypeCharacter(const PWKeyEvent& event) override;
    void PaintText(PWGraphics& graphics, const QRegion& area) override;
    void OnTextInvalidated(const PWRect& rect) override;

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// What the left button is doing. A press inside the selection waits to see whether a drag follows.
    enum class Tracking { None, Selecting, PendingDrag };

    void AddEditCommands();
    void AddFormatCommands();
    void AddFontCommands();
    void AddViewCommands();
    /// The commands of a word's spelling entries and synonyms.
    void AddSpellingCommands();
    void ReleaseText();
    /// Cards of a board let go over this window go into its text there.
    void TakeDraggedItems(const PWNotification& notification);
    void LayoutRulerAndText();
    [[nodiscard]] int ComputeFitWidthZoom() const;
    void DispatchKeyEvent(const PWKeyEvent& event);
    /// Undo or Redo, when the key runs it and the step that it takes back or does again is one of keys.
    [[nodiscard]] std::optional<CommandId> FindKeyStepCommand(const QKeyEvent& event) const;
    void ExtendSelectionTo(const QMouseEvent& event);
    void EndSelecting(PWMouseEvent event);
    [[nodiscard]] bool IsOverEditableText(const PWPoint& point) const;
    void MoveCaretForContextMenu(const PWPoint& point);

    std::unique_ptr<PXRulerView> mRuler;
    std::unique_ptr<PWTextPaneCommandHandler> mCommandHandler;
    std::unique_ptr<PXTextPaneDragAndDrop> mDragAndDrop;
    std::unique_ptr<PXTextPaneDragSelectAutoscroller> mAutoscroller;
    std::unique_ptr<PXKeystrokeRepaint> mRepaint;
    PWClickCounter mClicks;
    Tracking mTracking = Tracking::None;
    QPoint mPressPoint;
    std::optional<int> mGuideLine;
    /// The keys of Undo and of Redo, read from the command table once: parsing them at every key ran a good deal of
    /// Qt's code that a key after a pause no longer finds in the caches.
    QList<QKeySequence> mUndoKeys;
    QList<QKeySequence> mRedoKeys;
    /// The part of a wheel's notch that has not yet changed the zoom.
    int mZoomAngle = 0;
    bool mFollowsRulerPreference = false;
    bool mFitsWidth = false;
    bool mWasShown = false;
};
