#pragma once

#include "core/messaging/PWSubject.h"

class PWMessageHandler;
class PWScript;
class PWScriptPaneInterface;
class PWStyledTextEdit;

/// What drives the pane under a Navigator table: the tags, the cast of the scene, the charts of the characters or
/// the script note. The navigator window calls these as the writer moves about the script; the platform half of
/// each controller supplies the controls and implements what is left pure.
class PWNavBottomPaneController : public PWSubject {
public:
    /// The command that a collaboration session can hold back from the Navigator's panes.
    static constexpr int kNavigatorEditCommand = 33907;

    PWNavBottomPaneController(const PWNavBottomPaneController&) = delete;
    PWNavBottomPaneController& operator=(const PWNavBottomPaneController&) = delete;
    ~PWNavBottomPaneController() override = default;

    /// Shows the pane afresh from the active script.
    virtual void Refresh() = 0;
    /// Writes what the pane holds back into the active script.
    virtual void SaveChanges() = 0;
    /// A text field of the pane has lost the keyboard focus.
    virtual void EditLostFocus() = 0;
    /// Writes pending edits for a script pane that is being left.
    virtual void SaveChangesToScript(PWScriptPaneInterface* pane) = 0;
    virtual void SelectionChanged() {}
    virtual void SetMessageHandler(PWMessageHandler& /*handler*/) {}
    virtual void Resize(int /*width*/, int /*height*/) {}
    virtual void TakeFocus(bool /*backwards*/) {}
    virtual void StartObserving() {}
    virtual void StopObserving() {}
    /// The scene index or note id that the pane shows for a script pane; -1 for none.
    [[nodiscard]] virtual int GetCurrentItem(PWScriptPaneInterface* /*pane*/) { return 0; }
    /// Binds the pane to a script pane, or with none to the active one.
    virtual void SetScriptPane(PWScriptPaneInterface* /*pane*/) {}
    [[nodiscard]] virtual PWStyledTextEdit* GetTextEdit() const { return nullptr; }
    /// Whether the pane's editing controls are to be disabled.
    [[nodiscard]] virtual bool IsEditingBlocked() const;
    /// Exports the Navigator's current table as CSV, and says so when that fails.
    virtual void ExportToCSV();
    virtual void DeleteSelectedItem(bool /*backwards*/) {}

protected:
    PWNavBottomPaneController() = default;

    /// The script of the document in front.
    [[nodiscard]] static PWScript* GetActiveDocumentScript();
    /// Whether the script may be written now: not while a field of the Navigator holds it back.
    [[nodiscard]] static bool IsSaveEnabled();
    /// The scene that a pane of scenes shows for a script pane: the one the script pane last showed it, or else the
    /// scene of its selection; -1 for none.
    [[nodiscard]] static int GetShownSceneIndex(PWScriptPaneInterface* pane);
};
