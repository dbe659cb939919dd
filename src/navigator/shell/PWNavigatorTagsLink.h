#pragma once

#include "panes/tags/PWTagsNavigatorLink.h"

/// The Navigator's window as the tags code reaches it: its tags pane while that shows, and its panel in front.
class PWNavigatorTagsLink : public PWTagsNavigatorLink {
public:
    [[nodiscard]] PWTagsPaneLink* GetTagsPane() override;
    [[nodiscard]] bool IsTagsPanelVisible() override;
    void OnTagsCleared(PWScript& script) override;
    void ReloadCurrentPanel() override;
};
