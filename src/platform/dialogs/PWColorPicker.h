#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/color/PWColor.h"

#include <memory>

/// Asks the user for any colour.
class PWColorPicker {
public:
    virtual ~PWColorPicker() = default;

    /// A colour kept for the picker's owner; PickColor neither reads nor changes it.
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    void SetColor(const PWColor& color) { mColor = color; }

    /// The initial colour may be null. Answers the invalid colour when the user cancels.
    [[nodiscard]] virtual PWColor PickColor(const PWColor* initial) = 0;

private:
    PWColor mColor;
};

/// There is none without windows.
class PWColorPickerFactory : public PWAbstractSingleton<PWColorPickerFactory> {
public:
    virtual ~PWColorPickerFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWColorPicker> CreateColorPicker() = 0;
};
