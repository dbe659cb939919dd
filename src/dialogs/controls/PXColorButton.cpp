#include "dialogs/controls/PXColorButton.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "dialogs/controls/PXColorPicker.h"
#include "platform/qt/ui/PXInterfaceUtils.h"

#include <QAbstractItemView>
#include <algorithm>

namespace {

QIcon MakeSwatch(const PWColor& color, const QSize& size) {
    return MakeColorSwatchBitmap(color, size.width(), size.height(), 1);
}

} // namespace

PXColorButton::PXColorButton(PWColor& color, std::optional<PWColor> none) : mColor(color) {
    if (none) {
        AddColor("None", *none);
    } else {
        AddColor("Black", PWColor::kBlack);
        AddColor("White", PWColor::kWhite);
    }
    for (const PWColor& standard : PWColorMenuMgr::GetDefaultColorList()) {
        if (standard != PWColor::kUnset)
            AddColor(QString::fromStdString(PWColorUtils::GetColorName(standard)), standard);
    }
    addItem("Custom...");
    setMaxVisibleItems(count());
    SetColor(color);
    connect(this, &QComboBox::activated, this, &PXColorButton::Choose);
}

void PXColorButton::AddColor(const QString& name, const PWColor& color) {
    mPalette.push_back(color);
    addItem(MakeSwatch(color, iconSize()), name);
}

void PXColorButton::SetColor(const PWColor& color) {
    mColor = color;
    const auto listed = std::ranges::find(mPalette, color.GetColorRef(), &PWColor::GetColorRef);
    const bool custom = color.IsValid() && listed == mPalette.end();
    setItemIcon(count() - 1, MakeSwatch(custom ? color : PWColor::kUnset, iconSize()));
    setCurrentIndex(color.IsValid() ? static_cast<int>(listed - mPalette.begin()) : -1);
}

void PXColorButton::showPopup() {
    QAbstractItemView& list = *view();
    list.setMinimumWidth(list.sizeHintForColumn(0) + 2 * list.frameWidth());
    QComboBox::showPopup();
}

void PXColorButton::Choose(int row) {
    const PWColor chosen = row < std::ssize(mPalette) ? mPalette[row] : PXColorPicker().PickColor(&mColor);
    SetColor(chosen.IsValid() ? chosen : mColor);
    if (chosen.IsValid() && mOnChange)
        mOnChange();
}
