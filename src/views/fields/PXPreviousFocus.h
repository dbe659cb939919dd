#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

/// Remembers which widget had the keyboard focus before `watched` took it, so that `watched` can hand it back.
class PXPreviousFocus : public QObject {
public:
    explicit PXPreviousFocus(QWidget& watched);

    /// Gives the focus back, or takes it off `watched` when nothing had it before.
    void GiveBack();

private:
    QWidget& mWatched;
    QPointer<QWidget> mPrevious;
};
