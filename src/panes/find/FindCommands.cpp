#include "panes/find/FindCommands.h"

bool PWFindReplaceCommand::Execute() {
    mGetFindDialog().ShowPage(mPage);
    return true;
}

namespace {

PWFindReplaceCommand::DialogSource& DefaultDialogSource() {
    static PWFindReplaceCommand::DialogSource source;
    return source;
}

} // namespace

void PWFindReplaceCommand::SetDefaultDialogSource(DialogSource source) {
    DefaultDialogSource() = std::move(source);
}

const PWFindReplaceCommand::DialogSource& PWFindReplaceCommand::GetDefaultDialogSource() {
    return DefaultDialogSource();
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
