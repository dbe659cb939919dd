#pragma once

#include "core/PWAbstractSingleton.h"

class PWScript;
struct PWTagsNavigatorTabValues;

/// What the tags code tells the Navigator's tags pane, which stands above it: the pane implements it.
class PWTagsPaneLink {
public:
    virtual ~PWTagsPaneLink() = default;

    /// The pane's lists take the script's tags afresh, and the Navigator's tables follow.
    virtual void ListsChanged() = 0;
    /// The pane selects the rows that the script pane keeps, as another window has chosen them, and reloads.
    virtual void Refresh() = 0;
    /// The pane takes these stored rows over the categories' new order.
    virtual void ApplySettings(const PWTagsNavigatorTabValues& values) = 0;
};

/// The Navigator as the tags code reaches it from below. The Navigator installs one; without it, tag changes tell no
/// Navigator and nothing answers that the tags panel shows.
class PWTagsNavigatorLink : public PWAbstractSingleton<PWTagsNavigatorLink> {
public:
    virtual ~PWTagsNavigatorLink() = default;

    /// The tags pane under the Navigator's table, or null while it shows another pane or none.
    [[nodiscard]] virtual PWTagsPaneLink* GetTagsPane() = 0;
    /// The Navigator shows, with its tags panel in front.
    [[nodiscard]] virtual bool IsTagsPanelVisible() = 0;
    /// Tags have come off that script's text.
    virtual void OnTagsCleared(PWScript& script) = 0;
    /// The panel in front takes its rows, and its pane, afresh.
    virtual void ReloadCurrentPanel() = 0;
};
