#include "views/fields/PXPreviousFocus.h"

#include <QApplication>

PXPreviousFocus::PXPreviousFocus(QWidget& watched) : QObject(&watched), mWatched(watched) {
    // The change is announced after the widget has heard of it, so the one before is kept all along.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (now != &mWatched)
            mPrevious = now;
    });
}

void PXPreviousFocus::GiveBack() {
    if (mPrevious && mPrevious != &mWatched)
        mPrevious->setFocus(Qt::OtherFocusReason);
    else
        mWatched.clearFocus();
}
