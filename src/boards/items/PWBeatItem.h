#pragma once

#include "boards/items/PWItem.h"

#include <string>

/// A beat card of the Beat Board: a title, a body, a colour, and the page goal in its top right corner.
class PWBeatItem : public PWItem {
public:
    PWBeatItem();

    void DrawFrame(PWGraphics& graphics, const PWGenericRect<int>& rect) override;
    using PWItem::DrawFrame;
    [[nodiscard]] int GetMaxFrameWidth() const override;
    /// Thick while selected or held by another writer.
    [[nodiscard]] int GetFrameWidth() const override;
    [[nodiscard]] PWColor GetFrameColor() const override;
    [[nodiscard]] bool IsLassoSelectable() const override;
    /// Lays the card out first.
    const ControlSpecs& GetControlSpecs() override;
    void EnsureLayout() override;

    [[nodiscard]] virtual std::string GetTitlePlaceholder() const;
    /// Makes the card's fields anew.
    virtual void SetUpControlSpecs();
};
