#pragma once

#include "views/text/PXSingleSelectionText.h"

#include <QAccessibleWidget>

class PXCRichEditCtrl;

/// A note's body as screen readers see it: its words, caret and selection, each run's look, and the words that the
/// spelling check has marked, which read as "invalid:spelling" as the script's do.
class PXRichEditAccessible final : public QAccessibleWidget,
                                   public PXSingleSelectionText,
                                   public QAccessibleEditableTextInterface {
public:
    explicit PXRichEditAccessible(PXCRichEditCtrl& box);

    /// Has Qt make one of these for every note body.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;

    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QString text(int start, int end) const override;
    [[nodiscard]] QString attributes(int offset, int* start, int* end) const override;

    [[nodiscard]] int cursorPosition() const override;
    [[nodiscard]] int selectionCount() const override;
    void selection(int index, int* start, int* end) const override;
    void setSelection(int index, int start, int end) override;

    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override;

private:
    [[nodiscard]] PXCRichEditCtrl& Box() const;
    [[nodiscard]] int Clamp(int offset) const;
};
