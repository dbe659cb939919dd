#pragma once

#include "panes/script/PWScriptPaneInterface.h"
#include "text/TextTypes.h"

class PWMultiPageText;
class PWSPText;

/// What a text's window gains when the text is a script. The window forwards its layout mode to this.
/// A selection of whole paragraphs belongs to the scenes that it covers, and not to the one that follows.
class PWScriptDisplay : public PWScriptPaneInterface {
public:
    /// May be null.
    [[nodiscard]] virtual PWSPText* GetSPText() const = 0;
    [[nodiscard]] virtual PWRange GetSelection() const = 0;

    [[nodiscard]] PWScript* GetScript() const override;
    [[nodiscard]] std::vector<PWScene> GetSelectedScenes() const override;
    [[nodiscard]] PWScene GetCurrentScene() const override;
    /// A text redraws itself.
    void RedrawScene(const PWScene& /*scene*/) override {}

    /// One of `ScriptLayoutMode`.
    [[nodiscard]] static int GetLayoutModeOf(const PWMultiPageText& text);
    [[nodiscard]] int GetLayoutMode() const;
    /// The first call takes effect even if the text is in that mode already.
    void SetLayoutMode(int mode);
    [[nodiscard]] bool IsLayoutModeSet() const { return mLayoutModeSet; }

private:
    bool mLayoutModeSet = false;
};
