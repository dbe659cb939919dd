#include "boards/qt/PXListItemEngineControl.h"

#include "boards/items/PWItem.h"
#include "core/PWCoreUtils.h"
#include "script/lists/PWListItem.h"
#include "text/PWStyledText.h"
#include "views/fields/PXStyledTextEditControl.h"

#include <QWidget>

#include <cmath>
#include <optional>

namespace pw::listitem {
namespace {

/// The field's rectangle moved to 0, 0; none when the board item has gone or has no such field.
std::optional<PWRect> FieldRect(const Context& context) {
    const std::shared_ptr<PWItem> boardItem = context.boardItem.lock();
    const PWAttributeControlSpec* field = boardItem ? boardItem->FindControlSpec(context.key) : nullptr;
    if (!field)
        return std::nullopt;
    return PWRect::FromSize(0, 0, field->rect.width, field->rect.height);
}

/// The board's zoom, and the screen's density against the 96 dots to the inch that a point of the board assumes.
int ZoomPercent(const Context& context) {
    const double percent = std::round(context.zoom * 100);
    return static_cast<int>(std::lround(percent * PWCoreUtils::GetDPI() / PWScreenResolution::kDefaultDPI));
}

void Lay(PXStyledTextEditControl& control, const Context& context, const PWRect& field) {
    PWStyledText& text = control.GetEngineText();
    text.SetZoomPercent(ZoomPercent(context));
    text.SetViewRect(field);
}

} // namespace

QWidget* InitializeEngineControl(Context& context, QWidget* parent) {
    const std::optional<PWRect> field = FieldRect(context);
    const std::shared_ptr<PWValueBase> value =
        context.item ? context.item->FindSharedValueByName(context.key) : nullptr;
    if (!field || !value || !parent || !PXStyledTextEditControl::GetValueText(value))
        return nullptr;
    auto* control = new PXStyledTextEditControl(context.key, value, context.boardItem);
    control->CreateInItemBox(nullptr, *parent, *field);
    control->setAccessibleName(QString::fromStdString(context.key));
    control->setGeometry(0, 0, field->width, field->height);
    Lay(*control, context, *field);
    return control;
}

void RefreshEngineControlLayout(QWidget* control, Context& context) {
    auto* editor = dynamic_cast<PXStyledTextEditControl*>(control);
    const std::optional<PWRect> field = FieldRect(context);
    if (editor && field)
        Lay(*editor, context, *field);
}

} // namespace pw::listitem
