#pragma once

class PWColor;

/// The colours of a script's window that the writer can choose. Setting one shows it at once.
class PXTextColorManager {
public:
    virtual ~PXTextColorManager() = default;

    [[nodiscard]] virtual PWColor GetPageColor() const = 0;
    virtual void SetPageColor(const PWColor& color) = 0;
    [[nodiscard]] virtual PWColor GetTextColor() const = 0;
    virtual void SetTextColor(const PWColor& color) = 0;
    [[nodiscard]] virtual PWColor GetTypewiseColor() const = 0;
    virtual void SetTypewiseColor(const PWColor& color) = 0;
    [[nodiscard]] virtual PWColor GetInvisiblesColor() const = 0;
    virtual void SetInvisiblesColor(const PWColor& color) = 0;
};
