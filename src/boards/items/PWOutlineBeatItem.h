#pragma once

#include "boards/items/PWSceneBeatItem.h"

/// A card that mirrors an outline paragraph of the script, and the paragraph below it as its summary.
class PWOutlineBeatItem : public PWSceneBeatItem {
public:
    /// The background of an outline card whose paragraph has no colour of its own.
    static constexpr PWColor kDefaultBackground{54227, 56026, 60138};

    PWOutlineBeatItem();

    void DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWSceneBeatItem::DrawBackground;
    /// The colour of the paragraph's run.
    [[nodiscard]] PWColor GetBackgroundColor() const override;
    [[nodiscard]] PWColor GetDefaultBackgroundColor() const override;
};
