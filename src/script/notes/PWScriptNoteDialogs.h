#pragma once

#include "text/undo/UndoKind.h"

#include <functional>
#include <memory>

class PWScriptNote;
class PWScriptNoteMgr;

/// How a script's notes reach the card that shows and edits one of them. Each note manager has one, made on first
/// use by the maker that the window layer installs at start-up; without a maker notes are kept and undone, but no
/// card opens.
class PWScriptNoteDialogs {
public:
    using Maker = std::function<std::shared_ptr<PWScriptNoteDialogs>(const std::shared_ptr<PWScriptNoteMgr>&)>;

    virtual ~PWScriptNoteDialogs() = default;

    /// Opens the note's card, closing any other that is open. The card of a note that is open already stays.
    virtual void ShowNoteDialog(const std::shared_ptr<PWScriptNote>& note) = 0;
    /// For undo: opens the card of the note, if it is still there, in a view that shows the script.
    virtual void ShowNoteDialogById(int noteId, UndoKind kind) = 0;
    /// Puts the cursor back in the field whose change the undo kind names: the body, or the title.
    virtual void FocusCurrentDialogField(int noteId, UndoKind kind) = 0;
    /// `kNoNoteId` while no card is open.
    [[nodiscard]] virtual int GetCurrentNoteId() const = 0;

    /// An empty maker takes the one installed away.
    static void InstallMaker(Maker maker);
    /// Null without a maker.
    [[nodiscard]] static std::shared_ptr<PWScriptNoteDialogs> Make(const std::shared_ptr<PWScriptNoteMgr>& notes);
};
