#pragma once

#include "core/commands/PWCommandImp.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"

class PWIndexCardPane;

/// Adds "Send to Script" to the scene panes' commands.
class PWIndexCardPaneCommandFactory : public PWScenePaneCommandFactory {
public:
    [[nodiscard]] PWCommand MakeCommand(CommandId id, PWScenePane& pane) const override;
};

/// Adds each selected scene's summary to the end of the scene, a line to an Action paragraph, as one undo step.
/// The summaries stay as they are.
class PWSendSummaryToSceneCommand : public PWCommandImp {
public:
    /// Null for a pane of another kind: the command then does nothing, disabled.
    explicit PWSendSummaryToSceneCommand(PWIndexCardPane* pane) : mPane(pane) {}

    bool Enabled() override;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PWIndexCardPane* mPane;
};
