#pragma once

#include "script/pagination/PWLockedPageMgr.h"

#include <string>

class PWCommandUIObject;
class PWElement;
class PWScript;
class PWSPDocument;
class PWSPText;
struct PWStringID;

/// The commands of a script document that work on its pages, numbers, revisions and alternates. Each does its own
/// asking, undo and announcing, and works at the selection.
class PWSPCommandHndlr {
public:
    virtual ~PWSPCommandHndlr() = default;

    [[nodiscard]] virtual PWSPDocument* GetSPDocument() = 0;

    /// Enables, checks or renames the item; false for one that is none of this handler's.
    bool UpdateCommand(PWCommandUIObject& ui);
    void UpdateLockNewPage(PWCommandUIObject& ui);
    void UpdateUnlockPage(PWCommandUIObject& ui) { UpdateLockNewPage(ui); }
    // Enabled when the script has the element, and checked when the caret is in it.
    void UpdateSceneHeadingCommand(PWCommandUIObject& ui);
    void UpdateActionCommand(PWCommandUIObject& ui);
    void UpdateCharacterCommand(PWCommandUIObject& ui);
    void UpdateParentheticalCommand(PWCommandUIObject& ui);
    void UpdateDialogueCommand(PWCommandUIObject& ui);
    void UpdateTransitionCommand(PWCommandUIObject& ui);

    // ---- Paragraphs
    void AddAlt();
    void RemoveAlt();
    /// Gives the cue the extension, in parentheses, in place of any that it has.
    void SetCharacterExtension(const std::string& extension);
    void AddExtensionOS() { SetCharacterExtension("O.S."); }
    void AddExtensionLowerOS() { SetCharacterExtension("o.s."); }
    void AddExtensionVO() { SetCharacterExtension("V.O."); }
    void AddExtensionLowerVO() { SetCharacterExtension("v.o."); }
    void AddExtensionContd();
    /// Gives the selected paragraphs, or with `wholeScript` all of them, their elements' formats again.
    void RevertParagraph(bool wholeScript);

    // ---- Scenes
    /// Asks before it replaces numbers. The restart element may be null.
    void NumberScenes(const PWElement& element, bool keepExisting, const std::string& start, bool fromCurrentScene,
                      const PWElement* restartElement = nullptr);
    /// Asks first.
    void RemoveSceneNumbers(const PWElement& element);
    void EditSceneNumber();
    void ToggleOmitScene();
    void AttachHeaderLabel();
    void GoToNextHeaderLabel();

    // ---- Locked pages. Undo steps hold the locks of their time, so changing the locks clears the history.
    void LockPages();
    void UnlockAPages();
    void UnlockAllPages();
    void RelockPages();
    /// The chooser is the window's dialog.
    void AdjustLockedPage(const PWLockedPageMgr::PageChooser& choose);
    void EditLockedPageNumber();
    void LockNewPage();
    void UnlockPage();

    // ---- Revisions
    void ToggleRevisionMode();
    void MarkRevised();
    void ClearRevised();

    // ---- Notes and tags
    void NewScriptNote(bool anchored = true);
    void ToggleScriptNotes();
    void ToggleTagMode();

private:
    [[nodiscard]] PWScript& GetHandledScript();
    [[nodiscard]] PWSPText& GetHandledText();
    void UpdateElementCommand(PWCommandUIObject& ui, const std::string& elementName);
    [[nodiscard]] bool CanEditScript();
    [[nodiscard]] bool ConfirmLockChange(const PWStringID& question);
    void DidChangeScript();
    void DidChangeLocks();
};
