#include "views/commands/PXFieldCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

namespace {

constexpr CommandId kFieldCommands[] = {CommandId::Cut,       CommandId::Copy, CommandId::Paste, CommandId::Clear,
                                        CommandId::SelectAll, CommandId::Undo, CommandId::Redo};

QLineEdit* AsLineEdit(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(widget);
}

/// Whether the field can carry out the command now.
bool CanDo(const QLineEdit& field, CommandId id) {
    const bool editable = !field.isReadOnly();
    switch (id) {
    case CommandId::Cut:
    case CommandId::Clear:
        return editable && field.hasSelectedText();
    case CommandId::Copy:
        return field.hasSelectedText() && field.echoMode() == QLineEdit::Normal;
    case CommandId::Paste:
        return editable;
    case CommandId::SelectAll:
        return !field.text().isEmpty();
    case CommandId::Undo:
        return editable && field.isUndoAvailable();
    case CommandId::Redo:
        return editable && field.isRedoAvailable();
    default:
        return false;
    }
}

/// QTextEdit and QPlainTextEdit share these.
template <typename Edit>
bool CanDo(const Edit& field, CommandId id) {
    const bool editable = !field.isReadOnly();
    const bool selection = field.textCursor().hasSelection();
    switch (id) {
    case CommandId::Cut:
    case CommandId::Clear:
        return editable && selection;
    case CommandId::Copy:
        return selection;
    case CommandId::Paste:
        return editable && field.canPaste();
    case CommandId::SelectAll:
        return !field.document()->isEmpty();
    case CommandId::Undo:
        return editable && field.document()->isUndoAvailable();
    case CommandId::Redo:
        return editable && field.document()->isRedoAvailable();
    default:
        return false;
    }
}

/// Every kind of field carries a command out alike, but for clearing its selection.
template <typename Edit>
void Do(Edit& field, CommandId id) {
    switch (id) {
    case CommandId::Cut:
        return field.cut();
    case CommandId::Clear:
        if constexpr (std::is_same_v<Edit, QLineEdit>)
            return field.del();
        else
            return field.textCursor().removeSelectedText();
    case CommandId::Copy:
        return field.copy();
    case CommandId::Paste:
        return field.paste();
    case CommandId::SelectAll:
        return field.selectAll();
    case CommandId::Undo:
        return field.undo();
    case CommandId::Redo:
        return field.redo();
    default:
        return;
    }
}

/// Calls `work` with the field as the editor that it is; false for a widget that is none of them.
template <typename Work>
bool WithEditor(QWidget* widget, const Work& work) {
    if (QLineEdit* line = AsLineEdit(widget)) {
        work(*line);
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        work(*text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        work(*plain);
    } else {
        return false;
    }
    return true;
}

} // namespace

PXFieldCommands::PXFieldCommands(std::function<QWidget*()> field) : mField(std::move(field)) {
    for (const CommandId command : kFieldCommands) {
        mCommands.OnUpdateOrPass({command}, [this](PWCommandUIObject& ui) {
            return WithEditor(mField(), [&ui](auto& editor) { ui.Enable(CanDo(editor, ui.GetCommandId())); });
        });
        mCommands.OnEach({command}, [this](CommandId id) {
            (void)WithEditor(mField(), [id](auto& editor) {
                if (CanDo(editor, id))
                    Do(editor, id);
            });
        });
    }
}

bool PXFieldCommands::IsTextField(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}
