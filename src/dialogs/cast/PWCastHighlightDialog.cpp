#include "dialogs/cast/PWCastHighlightDialog.h"

#include "core/color/PWColorMenuMgr.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

namespace {

/// The palette begins with "None".
PWColor GetPaletteColor(std::size_t index) {
    return PWColorMenuMgr::GetColorAt(1 + static_cast<int>(index) % (PWColorMenuMgr::GetColorCount() - 1));
}

} // namespace

PWCastHighlightDialog::PWCastHighlightDialog(PWScript& script)
    : mScript(script), mOriginal(script.GetCharacterHighlights()), mHighlights(mOriginal) {}

void PWCastHighlightDialog::SetHighlighted(std::size_t index, bool highlighted) {
    const PWCharacterHighlight& entry = mHighlights.GetAt(index);
    if (highlighted && entry.color == PWColor::kUnset)
        mHighlights.SetColor(index, GetPaletteColor(index));
    else if (highlighted != entry.highlighted)
        mHighlights.ToggleHighlight(index);
}

void PWCastHighlightDialog::SetAllHighlighted(bool highlighted) {
    for (std::size_t index = 0; index < mHighlights.size(); ++index)
        SetHighlighted(index, highlighted);
}

void PWCastHighlightDialog::SetColor(std::size_t index, const PWColor& color) {
    if (color != mHighlights.GetAt(index).color)
        mHighlights.SetColor(index, color);
}

void PWCastHighlightDialog::Apply() {
    if (mHighlights == mOriginal)
        return;
    mScript.SetCharacterHighlights(mHighlights);
    mScript.GetText()->PostTextChanged();
    mScript.GetText()->InvalidateAll();
}
