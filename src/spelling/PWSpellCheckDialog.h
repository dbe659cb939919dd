#pragma once

#include "core/PWScopedHandler.h"
#include "core/messaging/PWObserver.h"
#include "panes/find/PWDocFindReplace.h"
#include "platform/spelling/PWSpellResult.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>

class PWSPTextSpellMgr;

/// The spelling window without its controls: it walks the active text from the caret, or over the selection,
/// paragraph by paragraph, to the next fault, and carries out the writer's answer to it. Dual dialogue is checked
/// inside its blocks, which open as the walk reaches a fault in them.
///
/// The window implements what it shows; the panes' marks follow through their checkers.
class PWSpellCheckDialog : public PWSpellCheckFindReplace, public PWObserver {
public:
    PWSpellCheckDialog();
    ~PWSpellCheckDialog() override;

    void Notify(const PWNotification& notification) override;

    // What the window does.

    virtual void FindNextAndShow() = 0;
    virtual void ChangeWord(const std::string& replacement);
    virtual void ChangeAll(const std::string& replacement);
    virtual void LearnWord();
    virtual void IgnoreAllWords();
    virtual void IgnoreWord();
    /// The text of the selection; the window gives the word on show.
    [[nodiscard]] virtual std::string GetCurrentWord() const;
    /// Deletes the selection, with the character before it if asked.
    virtual void DeleteWord(bool withSpaceBefore);
    virtual void EnableAllButtons(bool enable) = 0;
    virtual void SkipWord();
    /// Prepares again when shown.
    virtual void Refresh() {}
    virtual void ShowProblem(SpellFinding kind, const std::string& word) = 0;
    virtual void EnableStart(bool enable) = 0;
    virtual void EnableLearn(bool enable) = 0;
    /// Ignore, Ignore All, Replace and Replace All.
    virtual void EnableChangeButtons(bool enable) = 0;
    virtual void EnableChangeTo(bool enable) = 0;
    virtual void EnableSuggestions(bool enable) = 0;
    /// Empties the change-to field too.
    virtual void ClearSuggestions() = 0;
    virtual void SetWordText(const std::string& word) = 0;
    virtual void SetChangeToText(const std::string& text) = 0;
    [[nodiscard]] virtual bool IsShown() const { return true; }
    /// At the end of the part checked: whether to go on from the top, or from the selection's end.
    virtual bool AskToContinue();

    /// A new manager for the active text, and the range from the selection.
    void PrepareCheck();
    /// The next fault, where the next search then starts; kind None at the end.
    [[nodiscard]] PWSpellResult FindNextProblem();
    void SelectProblem(const PWRange& range);
    /// False only while the text and its selection are as the check left them.
    [[nodiscard]] bool TextChangedSinceCheck(const PWStyledText* text) const;
    void DisableAll();
    void EnableForText();
    void ExtendCheckToTextEnd();
    /// Whether the check may go on to the next word after a replacement: in a collaboration session only when this
    /// writer may edit the shared script; a replacement that waits for the host would be found again.
    [[nodiscard]] bool CanContinueAfterReplace() const;
    /// The collaboration layer applies a replacement of the shared script: when it is the one that the dialog made
    /// last, the writer's selection stays where the replacement leaves it, so that the check goes on from there.
    static void OnCollaborativeReplace(const std::string& inserted);

    [[nodiscard]] bool IsFinished() const { return mFinished; }
    void SetLearnEnabled(bool enabled) { mLearnEnabled = enabled; }
    [[nodiscard]] const std::shared_ptr<PWSPTextSpellMgr>& GetSpellManager() const { return mSpellMgr; }
    [[nodiscard]] const PWRange& GetCheckRange() const { return mCheckRange; }
    /// While it lives, the selections that the dialog makes are not taken for the writer's.
    [[nodiscard]] PWScopedHandler KeepWalking();

private:
    void Beep() const;
    /// Ignores the word one way or the other, then goes on past it.
    void Ignore(const std::function<void(PWSPTextSpellMgr&)>& ignore);
    /// Re-checks the visible part of the text in every window.
    void InvalidateVisible();
    [[nodiscard]] PWRange GetCurrentSelection() const;
    void PlaceCaret(int offset);

    std::shared_ptr<PWSPTextSpellMgr> mSpellMgr;
    bool mSelectionOnly = false;
    bool mLearnEnabled = true;
    PWRange mCheckRange{INT_MAX, 0};
    PWRange mCheckedSelection{INT_MAX, 0};
    int mWrapStart = -1;
    bool mContinueFromTop = false;
    bool mWrapped = false;
    bool mFinished = false;
    int mWalking = 0;
};
