#include "panes/scenes/PWScenePaneNavigator.h"

#include "panes/scenes/PWScenePane.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"

void PWScenePaneNavigator::GoToScene(int index) {
    mPane.SelectOnly(index);
    mPane.ScrollToScene(index);
}

void PWScenePaneNavigator::GoToScriptNote(int noteID, bool reveal) {
    PWScript* script = mPane.GetScript();
    if (!script)
        return;
    const std::shared_ptr<PWScriptNoteMgr> notes = script->GetScriptNoteMgr();
    const int position = notes ? notes->GetNotePosition(noteID) : PWScriptNoteMgr::kNoPosition;
    if (position == PWScriptNoteMgr::kNoPosition)
        return;
    const int index = script->GetSceneIndexAt(position);
    mPane.SelectOnly(index);
    if (reveal)
        mPane.ScrollToScene(index);
}
