#pragma once

#include "panes/windows/PWView.h"
#include "text/undo/PWUndoObject.h"

class PWScript;
class PWSplitView;

namespace undokinds {
inline constexpr UndoKind kChangePanel{1046};
} // namespace undokinds

/// What the record hears while its step is recorded: that there is a change, then where it happens and what the
/// panel showed before it.
namespace preparekinds {
inline constexpr PrepareKind kPanelChange{1046};    ///< None: the record holds a change.
inline constexpr PrepareKind kPanelSplitView{1047}; ///< `PWSplitView*`
inline constexpr PrepareKind kPanelType{1048};      ///< `int`: the former `PanelType`.
inline constexpr PrepareKind kPanelMode{1049};      ///< `int`: the former layout mode.
inline constexpr PrepareKind kPanelIndex{1050};     ///< `int`: 1 for the first panel, anything else the second.
} // namespace preparekinds

/// The step "Change View": a panel of a script's window that showed one kind of view and now shows another.
/// Undoing it gives the panel back its former view, but only while that script's window is the active one.
class PWChangePanelUndoObject : public PWScriptUndo {
public:
    explicit PWChangePanelUndoObject(PWScript& script);

    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    [[nodiscard]] bool IsEmpty() const override { return mEmpty; }
    /// Null, and nothing to redo, while another document is active or its text refuses the change.
    std::unique_ptr<PWUndoObject> Undo() override;

    [[nodiscard]] PWSplitViewState::Panel GetPanel() const { return {mType, mMode}; }
    [[nodiscard]] int GetPaneIndex() const { return mPane; }

private:
    PWScript& mScript;
    PWSplitView* mSplitView = nullptr;
    int mPane = 1;
    PanelType mType = PanelType::Script;
    int mMode = 0;
    bool mEmpty = true;
};
