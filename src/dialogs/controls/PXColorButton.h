#pragma once

#include "core/color/PWColor.h"

#include <QComboBox>
#include <functional>
#include <optional>

/// Shows a colour and drops down the standard palette, with "Custom..." for any other.
class PXColorButton : public QComboBox {
public:
    /// Writes every choice to `color`. With `none`, the list begins with "None", which stands for that colour.
    /// The invalid colour, as of a selection of several colours, shows as a blank.
    explicit PXColorButton(PWColor& color, std::optional<PWColor> none = {});

    void SetColor(const PWColor& color);
    /// Qt widens the list only to the longest name as the box measures it, short of the room that an entry of the
    /// list takes: "Custom..." lost its middle. The list is as wide as its entries ask.
    void showPopup() override;
    /// Called after each choice of the user's.
    void SetChangeHandler(std::function<void()> handler) { mOnChange = std::move(handler); }

private:
    void AddColor(const QString& name, const PWColor& color);
    void Choose(int row);

    PWColor& mColor;
    std::vector<PWColor> mPalette; ///< One for each row but the last.
    std::function<void()> mOnChange;
};
