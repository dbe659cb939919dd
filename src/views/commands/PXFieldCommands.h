#pragma once

#include "views/commands/PXCommandMap.h"

#include <functional>

class QWidget;

/// The editing commands (Cut, Copy, Paste, Clear, Select All, Undo and Redo) of whichever of Qt's own text fields the
/// source names when a command comes: a line edit, a text edit or an editable combo box. A field of another kind, or
/// none, answers nothing, and the commands go on along the route.
class PXFieldCommands {
public:
    explicit PXFieldCommands(std::function<QWidget*()> field);

    /// Whether the widget is a field that these commands can work in.
    [[nodiscard]] static bool IsTextField(const QWidget* widget);
    [[nodiscard]] const PXCommandMap& GetCommands() const { return mCommands; }

private:
    std::function<QWidget*()> mField;
    PXCommandMap mCommands;
};
