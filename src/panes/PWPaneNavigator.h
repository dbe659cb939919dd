#pragma once

#include "text/TextTypes.h"

#include <memory>

class PWDisplayPane;

/// Takes a pane, of whatever kind, to a place in its script. The pane outlives it.
class PWPaneNavigator {
public:
    virtual ~PWPaneNavigator() = default;

    /// Null for no pane, and for one that cannot be navigated.
    [[nodiscard]] static std::unique_ptr<PWPaneNavigator> Create(PWDisplayPane* pane);

    /// Both count from 0, and go to the start for what the script does not have.
    virtual void GoToScene(int index) = 0;
    virtual void GoToParagraph(int /*index*/) {}
    /// Selects what the note is about, and with `reveal` scrolls to it.
    virtual void GoToScriptNote(int /*noteID*/, bool /*reveal*/) {}
    virtual void GoToRange(const PWRange& /*range*/) {}
};
