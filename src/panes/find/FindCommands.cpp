#include "panes/find/FindCommands.h"

bool PWFindReplaceCommand::Execute() {
    mGetFindDialog().ShowPage(mPage);
    return true;
}

bool PWFindReplaceCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}

bool PWFindCommand::Execute() {
    mFinder->GoToAdjacent(mDirection, mDisplay, {});
    return true;
}

bool PWFindCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    return true;
}
