#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"
#include "core/messaging/PWObserver.h"
#include "script/notes/PWScriptNoteMgr.h"

#include <memory>
#include <string>

class PWDisplayPane;
class PWScriptNote;
class PWScriptNoteDialogsMgr;
class PWSPText;
class PWStyledText;
class PWUndoMgr;

/// Drives the card that shows one note: turns what is typed and chosen in it into undoable changes of the note,
/// follows the script as it scrolls and changes, and hands stepping and deleting to the dialogs manager. The card
/// itself is a subclass's. The note and its manager are held weakly: once either is gone, edits do nothing and
/// lookups answer empty.
class PWScriptNoteDialogController : public PWObserver {
public:
    /// The fields that `FocusField` knows.
    enum Field : int { Title = 0, Body = 1 };

    ~PWScriptNoteDialogController() override;

    /// Only while the card is shown: it follows the view, refreshes, and closes when asked to or when the
    /// program ends, saving unless its note has gone.
    void Notify(const PWNotification& notification) override;
    /// The card is anchored in the display manager's current view.
    virtual void Init(const std::shared_ptr<PWScriptNote>& note, const std::shared_ptr<PWScriptNoteMgr>& notes,
                      PWScriptNoteDialogsMgr& dialogs);
    virtual void StartObserving();

    // ---- What the card does; the first two arguments of `Show` are the dialogs manager's, for whoever wants them.

    virtual bool Show(bool moved, bool skipLockCheck, bool editable) = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
    virtual void Reposition() = 0;
    virtual void MakeEditable() = 0;
    /// With `save` the card's fields are written to the note first. The subclass ends by telling the dialogs manager.
    virtual void Close(bool save, bool animate) = 0;
    virtual void Refresh() = 0;
    virtual void RefreshTypes() = 0;
    /// Any other field does nothing.
    virtual void FocusField(int which) = 0;
    [[nodiscard]] virtual std::string GetTypeText() const = 0;
    virtual void SelectColorIndex(int index) = 0;

    // ---- Lookups

    [[nodiscard]] std::shared_ptr<PWScriptNote> GetNote() const { return mNote.lock(); }
    [[nodiscard]] std::shared_ptr<PWScriptNoteMgr> GetNoteMgr() const { return mNoteMgr.lock(); }
    /// Whether the manager still files the note: one whose words were deleted lives on only in undo.
    [[nodiscard]] bool NoteExists() const;
    [[nodiscard]] PWSPText* GetText() const;
    [[nodiscard]] PWUndoMgr* GetUndoMgr() const;
    [[nodiscard]] PWDisplayPane* GetView() const { return mView; }
    /// Trimmed of tabs, returns and spaces.
    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] PWColor GetNoteColor() const;
    /// The note's colour, or for none one that reads against the page.
    [[nodiscard]] PWColor GetNoteTextColor() const;
    [[nodiscard]] PWScriptNoteMgr::NoteTypes GetNoteTypes() const;
    [[nodiscard]] PWWriter GetWriter() const;
    /// Who else holds the note in a shared session; empty while nobody does.
    [[nodiscard]] std::string GetBeingEditedText() const;
    /// The note's marker in the window's coordinates, beside which the card stands; empty without a note.
    [[nodiscard]] PWRect GetAnchorRect() const;

    // ---- Edits, as the current writer, each an undo step of the script when something changed

    void SetBody(const PWStyledText& body);
    void SetColor(const PWColor& color);
    void SetTitle(const std::string& title);
    /// A refused type, "New Type..." cancelled among them, puts the list back as it was.
    void SetType(const std::string& type);
    void SelectColor(const PWColor& color);

    // ---- Commands

    void Delete();
    void RequestDelete(bool cancelled);
    void ShowNext();
    void ShowPrevious();
    /// After the undo of a change: its kind says which field the cursor goes back to.
    void FocusByCommand(int code);
    void PostDataUpdated() const;

protected:
    [[nodiscard]] PWScriptNoteDialogsMgr* GetDialogsMgr() const { return mDialogsMgr; }

private:
    /// Edits of a title or a body wait for a document to be open.
    [[nodiscard]] static bool HasCurrentDocument();

    std::weak_ptr<PWScriptNote> mNote;
    std::weak_ptr<PWScriptNoteMgr> mNoteMgr;
    PWScriptNoteDialogsMgr* mDialogsMgr = nullptr;
    PWDisplayPane* mView = nullptr;
};
