#pragma once

#include "boards/items/PWBeatItem.h"

/// A card that mirrors a scene of the script: its heading and its first action paragraph, in the scene's colour,
/// read again every time the card is drawn.
class PWSceneBeatItem : public PWBeatItem {
public:
    PWSceneBeatItem();

    /// Refreshes the card from its scene, then draws it. Draws nothing when the scene is gone.
    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWBeatItem::DrawBackground;
    [[nodiscard]] bool WantsMouseEvents() const override;
    /// Runs on every call: the script may have changed since the last.
    void EnsureLayout() override;
    void SetUpControlSpecs() override;

protected:
    /// Cuts a copy of a paragraph to fit its field, and makes it the attribute's text.
    void FillFromParagraph(const std::string& field, int paragraph, bool cutToFit);
};
