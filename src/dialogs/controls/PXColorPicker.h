#pragma once

#include "platform/dialogs/PWColorPicker.h"

/// The desktop's colour dialog.
class PXColorPicker : public PWColorPicker {
public:
    [[nodiscard]] PWColor PickColor(const PWColor* initial) override;
};

class PXColorPickerFactory : public PWColorPickerFactory {
public:
    [[nodiscard]] std::unique_ptr<PWColorPicker> CreateColorPicker() override {
        return std::make_unique<PXColorPicker>();
    }
};
