#include "core/commands/PWCommand.h"

bool PWCommand::Update(PWCommandUIObject& ui) const {
    if (mImp)
        return mImp->Update(ui);
    ui.SetCheck(false);
    return false;
}

void PWCommand::SetContext(int context) {
    if (mImp)
        mImp->SetContext(context);
}
