#include "views/text/PXExitFocusModeCommand.h"

#include "views/commands/PXCommandRouter.h"

bool PXExitFocusModeCommand::Execute() {
    PXCommandRouter& router = PXCommandRouter::Get();
    if (mKey != KeyCode::Escape || !router.GetState(CommandId::FocusMode).checked.value_or(false))
        return false;
    return router.Execute(CommandId::FocusMode);
}
