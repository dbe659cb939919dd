#include "document/PWThemedText.h"

#include "platform/themes/PWThemes.h"

namespace {

PWColor GetShownColor(const PWColor& own, std::string_view key) {
    const PWThemes& themes = PWThemes::GetInstance();
    const bool showsOwn =
        themes.IsCurrentThemeHidden() || themes.GetCurrentThemeName() == PWThemeIdConstants::kFileMode;
    return showsOwn ? own : themes.GetColor(key);
}

} // namespace

PWColor PWThemedText::GetPageColor() const {
    return GetShownColor(mPageColor, themes::kPageColor);
}

void PWThemedText::SetPageColor(const PWColor& color) {
    mPageColor = color;
    PWMultiPageText::SetPageColor(GetPageColor());
}

PWColor PWThemedText::GetTextColor() const {
    return GetShownColor(mTextColor, themes::kTextColor);
}

void PWThemedText::SetTextColor(const PWColor& color) {
    mTextColor = color;
    PWMultiPageText::SetTextColor(GetTextColor());
}

PWColor PWThemedText::GetBorderStrokeColor() const {
    return PWThemes::GetInstance().GetColor(themes::kBorderStrokeColor);
}
