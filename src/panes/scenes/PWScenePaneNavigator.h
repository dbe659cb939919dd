#pragma once

#include "panes/PWPaneNavigator.h"

class PWScenePane;

/// Takes a scene pane to a scene, or to the scene of a script note.
class PWScenePaneNavigator : public PWPaneNavigator {
public:
    explicit PWScenePaneNavigator(PWScenePane& pane) : mPane(pane) {}

    void GoToScene(int index) override;
    void GoToScriptNote(int noteID, bool reveal) override;

private:
    PWScenePane& mPane;
};
