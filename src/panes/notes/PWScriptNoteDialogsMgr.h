#pragma once

#include "script/notes/PWScriptNoteDialogs.h"

#include <functional>
#include <memory>

class PWAutoSpellCheckerProvider;
class PWDisplayPane;
class PWScriptNote;
class PWScriptNoteDialogController;
class PWScriptNoteMgr;
class PWStyledText;

/// Decides which note's card is open, for one script's notes. One card is open in the whole program at a time:
/// opening one closes every other, saving it. It makes the card through the installed `PWScriptNoteDialogFactory`.
class PWScriptNoteDialogsMgr : public PWScriptNoteDialogs {
public:
    enum class Direction : int { Next = 0, Previous = 1 };
    /// Makes the spell-as-you-type provider of a card's body, readied for the script's text when there is one.
    /// Spelling stands beside the panes, so the program installs it; without one, bodies are not checked.
    using SpellCheckerMaker =
        std::function<std::shared_ptr<PWAutoSpellCheckerProvider>(const std::shared_ptr<PWStyledText>& script)>;

    explicit PWScriptNoteDialogsMgr(const std::shared_ptr<PWScriptNoteMgr>& notes) : mNoteMgr(notes) {}
    /// Leaves the card as it is.
    ~PWScriptNoteDialogsMgr() override;

    /// Installs this kind of manager for every note manager.
    static void Install();
    static void SetSpellCheckerMaker(SpellCheckerMaker maker);

    // ---- Opening

    /// `moved` fades the card that closes; without `skipLockCheck` a note that cannot be edited opens read-only.
    void ShowNoteDialog(const std::shared_ptr<PWScriptNote>& note, bool moved, bool skipLockCheck);
    /// From a click on the note's marker.
    void ShowNoteDialog(const std::shared_ptr<PWScriptNote>& note) override { ShowNoteDialog(note, true, false); }
    /// Only while the current view shows the script, or none is current.
    void ShowNoteDialogById(int noteId, UndoKind kind) override;
    /// Steps through the notes in the order of the text, round at the ends. A note at the same place as the one
    /// shown opens in place; any other is scrolled to, and its card opens beside it.
    void Navigate(const PWScriptNote& note, Direction direction, PWDisplayPane* view);
    void ShowById(int noteId, bool moved, PWDisplayPane* view);
    [[nodiscard]] std::shared_ptr<PWScriptNoteDialogController> CreateController(
        const std::shared_ptr<PWScriptNote>& note);

    // ---- Closing and deleting

    /// Every card tells its manager when it has closed.
    void OnControllerClosed(const PWScriptNoteDialogController& controller);
    /// Closes the card unsaved, and deletes its note as one undo step.
    void DeleteNoteOfDialog(const PWScriptNote& note);

    // ---- Sharing the script with other writers

    /// True unless another writer holds the note.
    [[nodiscard]] bool CanEdit(int noteId) const;
    /// The note's card, read-only until now, turns editable.
    void OnNoteLockGranted(int noteId);

    // ---- Queries

    [[nodiscard]] std::shared_ptr<PWScriptNoteDialogController> GetCurrentController() const { return mCurrent; }
    [[nodiscard]] int GetCurrentNoteId() const override;
    void FocusCurrentDialogField(int noteId, UndoKind kind) override;
    void ScrollToNote(int noteId);

    // ---- Spelling of the open card's body

    /// Makes the body's provider, unless there is one; it goes when the card closes.
    void EnsureSpellChecker();
    [[nodiscard]] std::shared_ptr<PWAutoSpellCheckerProvider> GetSpellChecker() const { return mSpellChecker; }
    /// Makes a view that shows the script current, when none is; answers the current view.
    [[nodiscard]] static PWDisplayPane* EnsureScriptView(PWDisplayPane* view);
    [[nodiscard]] static PWDisplayPane* FindAnchorView();

private:
    std::weak_ptr<PWScriptNoteMgr> mNoteMgr;
    std::shared_ptr<PWScriptNoteDialogController> mCurrent;
    std::shared_ptr<PWAutoSpellCheckerProvider> mSpellChecker;
};
