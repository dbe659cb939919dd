#include "panes/cards/OutlineCommands.h"

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"

PWCommand PWOutlinePaneCommandFactory::MakeCommand(CommandId id, PWScenePane& pane) const {
    auto* outline = dynamic_cast<PWOutlinePane*>(&pane);
    switch (id) {
    case CommandId::ShowSceneViewTitle:
        return PWCommand::Make<PWHideShowOutlineFieldCommand>(outline, PWOutlinePane::Field::Title);
    case CommandId::ShowSceneViewSummary:
        return PWCommand::Make<PWHideShowOutlineFieldCommand>(outline, PWOutlinePane::Field::Summary);
    case CommandId::ShowSceneViewAction:
        return PWCommand::Make<PWHideShowOutlineFieldCommand>(outline, PWOutlinePane::Field::Action);
    default:
        return PWScenePaneCommandFactory::MakeCommand(id, pane);
    }
}

bool PWHideShowOutlineFieldCommand::Enabled() {
    return mPane != nullptr;
}

bool PWHideShowOutlineFieldCommand::Update(PWCommandUIObject& ui) {
    const bool enabled = Enabled();
    ui.Enable(enabled);
    if (enabled)
        ui.SetText(mPane->GetFieldLabel(mField));
    return true;
}

bool PWHideShowOutlineFieldCommand::Execute() {
    if (!mPane)
        return false;
    mPane->ToggleField(mField);
    return true;
}
