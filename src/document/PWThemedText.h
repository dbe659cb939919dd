#pragma once

#include "text/pages/PWMultiPageText.h"

/// The text of a title page or a text document. It keeps colours of its own, for the day theme and for paper,
/// and shows in those of any other theme.
class PWThemedText final : public PWMultiPageText {
public:
    using PWMultiPageText::PWMultiPageText;

    [[nodiscard]] PWColor GetPageColor() const override;
    [[nodiscard]] PWColor GetPageColorValue() const override { return mPageColor; }
    void SetPageColor(const PWColor& color) override;
    [[nodiscard]] PWColor GetTextColor() const override;
    [[nodiscard]] PWColor GetTextColorValue() const override { return mTextColor; }
    void SetTextColor(const PWColor& color) override;
    [[nodiscard]] PWColor GetBorderStrokeColor() const override;

private:
    PWColor mPageColor = PWColor::kWhite;
    PWColor mTextColor = PWColor::kBlack;
};
