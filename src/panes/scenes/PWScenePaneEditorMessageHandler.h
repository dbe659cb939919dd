#pragma once

#include "core/messaging/PWMessageHandler.h"

class PWScenePane;

/// Hears what a scene pane's in-place editor reports: the end of an edit, Tab and Shift+Tab, and each change.
class PWScenePaneEditorMessageHandler : public PWMessageHandler {
public:
    explicit PWScenePaneEditorMessageHandler(PWScenePane& pane);

    void HandleMessage(const PWMessage& message) override;

private:
    PWScenePane& mPane;
};
