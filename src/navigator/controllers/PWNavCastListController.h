#pragma once

#include "core/PWNoncopyable.h"
#include "core/styles/PWAttributedString.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"

#include <memory>
#include <string>

class PWCastList;
class PWScene;
class PWSceneCharacterUtils;

/// Drives the cast pane under the scenes table: the characters of the current scene, those who speak and those whom
/// the writer added, one to add or remove a character who does not speak, and the selected character's arc beat in
/// the scene. The scene and the row are remembered in the script pane, so that coming back to it restores them.
class PWNavCastListController : pw::noncopyable, public PWNavBottomPaneController, public PWNavBottomPaneObserver {
public:
    /// Takes the scene of the active pane's selection, and observes.
    PWNavCastListController();
    ~PWNavCastListController() override;

    void Refresh() override;
    void SaveChanges() override;
    void EditLostFocus() override { SaveChanges(); }
    /// Writes the arc beat that the editor holds into the scene, when it changed, as one undo step.
    void SaveChangesToScript(PWScriptPaneInterface* pane) override;
    void SelectionChanged() override;
    void StartObserving() override;
    void StopObserving() override;
    [[nodiscard]] int GetCurrentItem(PWScriptPaneInterface* pane) override;
    void SetScriptPane(PWScriptPaneInterface* pane) override;
    [[nodiscard]] PWStyledTextEdit* GetTextEdit() const override { return GetArcEditor(); }
    /// Removes the selected character, who must not speak.
    void DeleteSelectedItem(bool backwards) override;
    void Notify(const PWNotification& notification) override;

    // ---- The controls, which the platform half supplies
    virtual void PrepareList() {}
    virtual void ClearList() {}
    virtual void ShowAddedCharacter(const std::string& /*name*/) {}
    /// -1 for none.
    [[nodiscard]] virtual int GetSelectedRow() const = 0;
    [[nodiscard]] virtual std::string GetNameAtRow(int row) const = 0;
    virtual void SelectRow(int row) = 0;
    virtual void SetListEnabled(bool enabled) = 0;
    virtual void SetAddEnabled(bool enabled) = 0;
    virtual void SetRemoveEnabled(bool enabled) = 0;
    virtual void EnableArcEditor() {}
    virtual void DisableArcEditor() {}
    virtual void ArcEditorCleared() {}
    /// Null when the half has none.
    [[nodiscard]] virtual PWStyledTextEdit* GetArcEditor() const = 0;
    virtual void SetEditingEnabled(bool enabled) = 0;
    virtual void SetSceneTitle(const std::string& title) = 0;

    /// The cast of the current scene, with the list's controls set to suit it.
    [[nodiscard]] PWCastList GetCurrentCastList();
    [[nodiscard]] std::string GetCurrentlySelectedCharacter() const;
    /// "NEW CHARACTER", numbered to be new in the scene, which the writer then renames.
    void AddNewNonSpeakingCharacterName();
    void RemoveNonSpeakingCharacter(const std::string& name);
    void ReplaceCharacter(const std::string& from, const std::string& to);
    /// Tells whether the selected character speaks in the scene.
    void AnnounceSelectedCharacter();
    void SetArcBeatText(const PWAttributedString& text);
    void SetScene(int index, const std::string& name);
    [[nodiscard]] std::unique_ptr<PWSceneCharacterUtils> CreateSceneCharacterUtils() const;

    [[nodiscard]] int GetSceneIndex() const { return mSceneIndex; }
    [[nodiscard]] const std::string& GetSelectedName() const { return mSelectedName; }

private:
    [[nodiscard]] PWScene GetCurrentScene() const;
    [[nodiscard]] static bool IsSelectionInActOrOutline();
    void ResetControls();
    void UpdateRemoveButton(const PWCastList& cast, bool blocked);
    /// Takes its own copy of the name: it may be handed the selected name itself, which it clears first.
    void SelectCharacterByName(std::string name);
    void ShowArcBeat(const std::string& name);

    std::string mSelectedName;
    int mSceneIndex = -1;
    bool mNameSettled = true;
    bool mSuppressRowSelection = false;
};
