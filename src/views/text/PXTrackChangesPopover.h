#pragma once

#include <QFrame>

#include <functional>

struct PWChangeRecord;
class QLabel;

/// The card that lies over a script's window and says who made a tracked change, when, and what it was.
/// It never takes the focus: the menus have keys for all that its buttons do.
class PXTrackChangesPopover : public QFrame {
public:
    enum class Button { Accept, Reject, Previous, Next };

    PXTrackChangesPopover(QWidget* window, const std::function<void(Button)>& onButton);

    /// Shows the record beside its change, or wherever else there is room in the view, a part of the window.
    void Show(const PWChangeRecord& record, const QRect& view);

private:
    void Place(const QRect& change, const QRect& view);

    QLabel* mName;
    QLabel* mTime;
    QLabel* mContents;
};
