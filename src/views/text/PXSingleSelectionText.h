#pragma once

#include <QAccessibleTextInterface>

/// The text of a field as screen readers see it, where a writer has one selection at most: the caret is an empty
/// selection, and adding or removing a selection sets or lets go of that one.
class PXSingleSelectionText : public QAccessibleTextInterface {
public:
    /// The look of the run that holds the offset, and the run's start and end; -1 for both outside the text. The
    /// text's end, or -1, reads as its last character, and -2 as the caret.
    [[nodiscard]] QString attributes(int offset, int* start, int* end) const override = 0;

    void setCursorPosition(int position) override { setSelection(0, position, position); }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { setCursorPosition(cursorPosition()); }
};
