#pragma once

#include "core/commands/PWCommandImp.h"
#include "panes/cards/PWOutlinePane.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"

/// Adds the toggles of the outline's lines to the scene panes' commands.
class PWOutlinePaneCommandFactory : public PWScenePaneCommandFactory {
public:
    [[nodiscard]] PWCommand MakeCommand(CommandId id, PWScenePane& pane) const override;
};

/// Shows or hides one line of every outline row. It is no undo step.
class PWHideShowOutlineFieldCommand : public PWCommandImp {
public:
    /// The pane may be null: the command is then disabled.
    PWHideShowOutlineFieldCommand(PWOutlinePane* pane, PWOutlinePane::Field field) : mPane(pane), mField(field) {}

    bool Enabled() override;
    bool Execute() override;
    /// Names the item after what it will do.
    bool Update(PWCommandUIObject& ui) override;

private:
    PWOutlinePane* mPane;
    PWOutlinePane::Field mField;
};
