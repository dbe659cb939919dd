#pragma once

#include "core/PWScopedHandler.h"
#include "core/commands/PWCommand.h"
#include "core/messaging/PWObserver.h"
#include "core/streams/PWStreamBase.h"
#include "core/styles/PWFontDesc.h"
#include "panes/PWDisplayPane.h"
#include "panes/text/PWTextPane.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/undo/PWUndoable.h"

#include <optional>
#include <string_view>
#include <utility>

class PWTextPaneCommandFactory;

/// All of a text's window that needs no toolkit. It takes the window's keys, clicks, commands and drops, and keeps
/// the selection that it shows, the typing format and the scroll position in step with the text.
///
/// A text has one selection however many displays show it. So a display whose text another has taken over keeps its
/// own, and gives that to the text when it is next activated.
///
/// A window supplies `GetStyledText`, `GetViewBounds`, `CreatePaintSurface`, `UpdateScrollBars`, `Invalidate` and
/// `IsFocused`, and calls `ObserveTextNotifications` whenever it has got a text.
class PWTextDisplay : public PWDrawPrepMgr,
                      public PWDisplayPane,
                      public PWObserver,
                      public PWUndoable,
                      public PWTextPane {
public:
    /// While one lives, the selection is the user's to change: drawing does not bring the display in line with it.
    class [[nodiscard]] UserActionScope : pw::noncopyable {
    public:
        explicit UserActionScope(PWTextDisplay& display)
            : mDisplay(display), mPrevious(std::exchange(display.mInUserAction, true)) {}
        ~UserActionScope() { mDisplay.mInUserAction = mPrevious; }

    private:
        PWTextDisplay& mDisplay;
        bool mPrevious;
    };

    PWTextDisplay();
    ~PWTextDisplay() override;

    // ---- The window

    virtual void UpdateScrollBars() = 0;
    /// Has all of the window painted again.
    virtual void Invalidate() = 0;
    [[nodiscard]] virtual bool IsFocused() const = 0;
    [[nodiscard]] bool HasFocus() const override { return IsFocused(); }

    /// Drops the registrations for a former text, and shows the present one's selection.
    void ObserveTextNotifications();
    void Notify(const PWNotification& notification) override;

    /// The text draws here from now on, and its caret blinks.
    void Activate() override;
    /// The caret goes, and the display does no more work in idle time.
    virtual void Deactivate();
    /// Takes the display's surface and draw context away from the text. A window does so before it goes.
    void DetachFromText();

    void PrepareToDraw() override;
    void FinishDrawing() override;
    /// Gives the text a new surface of this window.
    virtual void ResetTextSurface();
    /// The selection, the scroll position and the picture.
    void RefreshAll();

    // ---- Input

    /// True when the key was used.
    bool HandleKeyEvent(const PWKeyEvent& event);
    void OnMouseDown(PWMouseEvent& event);
    void OnMouseMove(PWMouseEvent& event);
    /// A move while no button is held.
    void OnMouseHover(PWMouseEvent& event);
    void OnMouseUp(PWMouseEvent& event);
    /// Within one text, and unless `copy`, the selection moves to the offset. The caller opens the undo step.
    void InsertDroppedData(const PWMemObjectMap& items, int offset, bool sameText, bool copy);

    // ---- Commands

    void SetCommandFactory(std::unique_ptr<PWTextPaneCommandFactory> factory);
    /// Empty, and the two others false, for an id that the factory does not know.
    [[nodiscard]] PWCommand CreateCommand(CommandId id);
    bool ExecuteCommand(CommandId id);
    bool UpdateCommandUI(PWCommandUIObject& ui);

    /// The text's.
    [[nodiscard]] PWUndoMgr* GetUndoMgr() override;
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override;

    // ---- The selection

    [[nodiscard]] PWRange GetSelection() const { return mSelection; }
    void SelectRange(const PWRangeSpec& range, bool redraw) override;
    /// Shows the text's selection, and tells everyone if that is news.
    void UpdateSelectionDisplay();
    /// Scrolls the range into view. Selecting it is the caller's business.
    void SetSelectionAndReveal(RevealMode mode, const PWRangeSpec& range);
    /// Brings the selection into view by as little as will do.
    virtual void UpdateScrolling();
    [[nodiscard]] std::vector<PWRange> GetSelectedRanges() const override { return {mSelection}; }
    /// While held, the window follows the text's selection in silence: what another writer does moves no caret that
    /// anyone, a screen reader least of all, hears of here. At its end the window's listeners hear of the selection
    /// once, if it has moved.
    [[nodiscard]] PWScopedHandler HoldSelectionQuiet();
    [[nodiscard]] bool IsSelectionQuiet() const { return mQuietSelection > 0; }
    void SetSelectedRanges(const std::vector<PWRange>& ranges) override;
    /// One undo step. A selection that holds an embedded object stays.
    void ReplaceSelectionText(std::string_view text, bool keepFormat = true);

    [[nodiscard]] bool IsCaretVisible() const;
    /// How far below the top of the view the selection starts.
    [[nodiscard]] int GetCaretTop() const;

    /// The format of the selection, or of what is typed next.
    [[nodiscard]] const PWFontDesc& GetTypingFormat() const { return mTypingFormat; }
    void SetTypingFormat(const PWFontDesc& format) { mTypingFormat = format; }
    void RefreshTypingFormat();

protected:
    /// These two are called while the window has the focus.
    virtual void OnScrollNotification() {}
    virtual void OnTextChanged() {}
    /// The displayed selection has changed.
    virtual void NotifyAutomation(const PWRange& /*previous*/) {}

private:
    bool DispatchKeyToHandler(const PWKeyEvent& event);
    void AttachToText(PWStyledText& text);
    void SetDisplayedSelection(const PWRange& range);
    [[nodiscard]] bool HoldsSurfaceOf(const PWStyledText& text) const;
    void TakeSurfaceOf(const PWStyledText& text);
    void SyncSelectionFromText();
    void FollowOtherPane();
    void NotifyFocused(const PWNotification& notification);
    void OnPaneActivated(const PWSubject* sender);
    void OnSceneDoubleClick(const PWNotification& notification);
    int DeleteSelectionForMove(PWStyledText& text, int dropOffset);
    void Post(std::string_view name) const;

    PWRange mSelection{0, 0};
    PWFontDesc mTypingFormat;
    std::unique_ptr<PWTextPaneCommandFactory> mCommands;
    /// That of the display from which `PrepareToDraw` has borrowed the text.
    std::optional<PWPaintSurface> mFormerSurface;
    /// The window of the surfaces that this display makes.
    PWWindowHandle mWindow = nullptr;
    /// The text's length as last seen, while another display has taken the text over.
    std::optional<int> mYieldedAtLength;
    bool mInUserAction = false;
    bool mOpening = false;
    int mQuietSelection = 0;
};
