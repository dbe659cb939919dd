#pragma once

#include "panes/PWPaneNavigator.h"

class PWSPText;
class PWTextDisplay;

/// Selects a place in a script's text and scrolls to it, showing hidden text if it must.
/// In any other text it does nothing.
class PWScriptTextPaneNavigator : public PWPaneNavigator {
public:
    explicit PWScriptTextPaneNavigator(PWTextDisplay& display) : mDisplay(display) {}

    void GoToScene(int index) override;
    void GoToParagraph(int index) override;
    void GoToScriptNote(int noteID, bool reveal) override;
    void GoToRange(const PWRange& range) override;

private:
    [[nodiscard]] PWSPText* GetScriptText() const;

    PWTextDisplay& mDisplay;
};
