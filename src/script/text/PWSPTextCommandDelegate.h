#pragma once

#include "core/geometry/PWGenericRect.h"
#include "core/scheduling/PWTimeHandler.h"
#include "text/TextTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class PWGraphics;
class PWKey;
class PWSPText;
template <typename Target>
class PWObjectTokenBase;

/// Which caret at an edge of the open block of dual dialogue counts as outside it.
enum class DualDialogueEdge : std::uint8_t { None = 0, Start = 1, End = 2 };

/// Is asked before a script's text does anything, and told afterwards; a collaboration session takes a text over by
/// putting its own in place. The base allows everything, and provides typewriter mode.
class PWSPTextCommandDelegate : private PWTimeHandler {
public:
    using Token = PWObjectTokenBase<PWSPText>;

    PWSPTextCommandDelegate() = default;
    PWSPTextCommandDelegate(const PWSPTextCommandDelegate&) = delete;
    PWSPTextCommandDelegate& operator=(const PWSPTextCommandDelegate&) = delete;

    // ---- Consent

    /// Whether the operation may go ahead.
    bool RegisterToken(PWSPText& text, Token& token);
    virtual void UnregisterToken(PWSPText& text, Token& token);
    virtual bool ShouldPerform(PWSPText& /*text*/) { return true; }
    /// The outermost operation that is running, or null.
    [[nodiscard]] Token* GetCurrentToken() const { return mCurrentToken; }
    /// While ShouldPerform() is asked: the operation that asks, which differs from the current one when it runs
    /// inside it.
    [[nodiscard]] Token* GetRegisteringToken() const { return mRegisteringToken; }
    /// Whether collaborators are to hear of operations of that name.
    [[nodiscard]] static bool IsSharedOperation(std::string_view name);

    /// The writer with that id asks to edit the note: true when the writer may edit it now. In a shared script
    /// one writer at a time holds a note.
    virtual bool LockScriptNote(PWSPText&, int /*noteId*/, const std::string& /*writerId*/) { return true; }
    /// The writer is done with the note.
    virtual void UnlockScriptNote(PWSPText&, int /*noteId*/, const std::string& /*writerId*/) {}
    /// The id of the writer who holds the note; empty while nobody does.
    [[nodiscard]] virtual std::string GetScriptNoteLockOwner(int /*noteId*/) const { return {}; }
    /// The name under which the writer who holds the note takes part; empty when it is not known.
    [[nodiscard]] virtual std::string GetScriptNoteLockOwnerName(int /*noteId*/) const { return {}; }
    /// Whether misspellings are marked in the background. The answer holds for as long as the delegate is the
    /// text's: the text only tells its checker when another delegate takes over.
    [[nodiscard]] virtual bool AllowsSpellCheckAsYouType() const { return true; }
    /// Not in dual dialogue that is struck out.
    [[nodiscard]] virtual bool AllowsReplaceAt(PWSPText& text, int offset);
    /// Whether a search or the spelling check may open the block of dual dialogue at the offset to reach what it
    /// finds inside; where it may not, it passes the block by.
    [[nodiscard]] virtual bool MayExpandDualDialogueAt(PWSPText& text, int offset) {
        return AllowsReplaceAt(text, offset);
    }
    /// Whether the text is the script shared in a collaboration session.
    [[nodiscard]] virtual bool IsInSession() const { return false; }
    /// Whether the block of dual dialogue that the text has open is this writer's to leave for another: this writer
    /// opened it and no other writer has it open. Outside a session nobody else can have it.
    [[nodiscard]] virtual bool IsOwnDualDialogueEdit(const PWSPText& /*text*/) const { return true; }
    /// Whether this writer may edit the script, which in a session only the writer who holds control of it does.
    [[nodiscard]] virtual bool MayEditInSession() const { return true; }
    /// Whether this writer hosts the session that shares the text; true outside a session.
    [[nodiscard]] virtual bool HostsSession() const { return true; }
    /// While this is false the outline stays shown or hidden. The setter returns the former value.
    [[nodiscard]] bool AllowsViewChanges() const { return mAllowsViewChanges; }
    bool SetAllowsViewChanges(bool allows) { return std::exchange(mAllowsViewChanges, allows); }

    // ---- News

    virtual void WillMouseDown() {}
    /// While suspended, no other writer's edit reaches the text; each suspension is resumed once.
    virtual void SuspendIncomingEdits() {}
    virtual void ResumeIncomingEdits() {}
    /// Completion took the key that was typed, so the key itself does not reach the text.
    virtual void KeyTakenByTypingAid(PWSPText& /*text*/) {}
    /// An aid made the key that is being typed another one.
    virtual void TypingAidChangedKey(PWSPText& /*text*/, const PWKey& /*key*/) {}
    virtual void DidMouseUp() {}
    virtual void TextDidActivate(PWSPText& /*text*/) {}
    virtual void TextWillBeDestroyed(PWSPText& /*text*/) {}
    virtual void TrackedChangeRecorded(PWSPText&, const PWRange&, int /*anchor*/, const std::string& /*writer*/) {}
    virtual void TextChanged(PWSPText& text, int offset, int delta);
    virtual void SelectionChanged(PWSPText& text);
    virtual void DidPaint(PWSPText& /*text*/) {}

    // ---- Selections. The tracked ones follow the edits.

    [[nodiscard]] const PWRange& GetTrackedSelection1() const { return mTrackedSelection1; }
    void SetTrackedSelection1(const PWRange& range) { mTrackedSelection1 = range; }
    [[nodiscard]] const PWRange& GetTrackedSelection2() const { return mTrackedSelection2; }
    void SetTrackedSelection2(const PWRange& range) { mTrackedSelection2 = range; }
    [[nodiscard]] const PWRange& GetStoredSelection() const { return mStoredSelection; }
    void SetStoredSelection(const PWRange& range) { mStoredSelection = range; }
    [[nodiscard]] static PWRange AdjustSelectionForEdit(PWRange selection, int offset, int delta);

    /// Returns the former mode.
    virtual DualDialogueEdge SetDualDialogueEdgeMode(DualDialogueEdge edge) { return std::exchange(mEdge, edge); }
    /// Of the given selection, or else the text's. The paragraph mark after the range counts as part of it.
    [[nodiscard]] virtual bool IsSelectionInRange(const PWSPText& text, const PWRange& range,
                                                  const std::optional<PWRange>& selection = {}) const;

    // ---- Typewriter mode

    /// Notes the box of the line that holds the selection.
    virtual void LineDrawn(PWSPText& text, const PWRange& line, const PWRect& box);
    /// Marks that line across the page.
    virtual void DrawOverlay(PWSPText& text, PWGraphics& graphics, const PWRect& page);
    /// Whether anything that it draws over the pages may lie across lines other than the caret's.
    [[nodiscard]] virtual bool DrawsAcrossLines() const { return false; }
    [[nodiscard]] const PWRect& GetCurrentLineBox() const { return mCurrentLineBox; }
    void SetCurrentLineBox(const PWRect& box) { mCurrentLineBox = box; }
    /// Whether the view follows the selection, once that has come to rest.
    [[nodiscard]] static bool IsSelectionScrollOn();

private:
    void HandleTime() override;

    Token* mCurrentToken = nullptr;
    Token* mRegisteringToken = nullptr;
    PWRange mTrackedSelection1;
    PWRange mStoredSelection;
    PWRange mTrackedSelection2;
    PWRect mCurrentLineBox;
    bool mAllowsViewChanges = true;
    DualDialogueEdge mEdge = DualDialogueEdge::None;
    std::weak_ptr<PWSPText> mTextToScroll;
    /// Lets the mouse's handler outlive the delegate.
    std::shared_ptr<PWSPTextCommandDelegate*> mAlive = std::make_shared<PWSPTextCommandDelegate*>(this);
};
