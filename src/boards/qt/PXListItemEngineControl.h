#pragma once

#include "boards/listitem/PWListItemNatives.h"

class QWidget;

/// The live editor of a board item's text field, for a box that shows the field as a picture until it is edited.
namespace pw::listitem {

/// A text editor for the context's field, a child of `parent` at 0, 0 with the field's size and the context's zoom;
/// null when the board item has gone, has no such field or the item no such attribute. The parent owns it.
[[nodiscard]] QWidget* InitializeEngineControl(Context& context, QWidget* parent);
/// After the context's zoom has changed: the editor takes it, and the field's size again.
void RefreshEngineControlLayout(QWidget* control, Context& context);

} // namespace pw::listitem
