#pragma once

class QWidget;

/// The edit field that is offered every command first, or null. It is forgotten when the field is destroyed.
void SetFocusedEditTarget(QWidget* field);
[[nodiscard]] QWidget* GetFocusedEditTarget();
