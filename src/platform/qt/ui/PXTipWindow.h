#pragma once

#include <QWidget>

/// A short text in a box beside the pointer or the caret, in the colours of tool tips. It never takes the focus, and
/// it hides when a modal dialog comes over its owner.
class PXTipWindow : public QWidget {
public:
    /// The owner may be null; the tip goes with it.
    explicit PXTipWindow(QWidget* owner);

    void SetText(const QString& text);
    [[nodiscard]] const QString& GetText() const { return mText; }
    /// Sizes the tip to its text and puts its bottom just above the point, which is in screen coordinates. It moves
    /// sideways as far as it must to lie wholly on the screen.
    void ShowAt(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString mText;
};
