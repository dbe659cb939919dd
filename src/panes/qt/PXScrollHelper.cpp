#include "panes/qt/PXScrollHelper.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

QScrollBar* PXScrollHelper::GetBar(bool horizontal) const {
    if (!mOwner)
        return nullptr;
    return horizontal ? mOwner->horizontalScrollBar() : mOwner->verticalScrollBar();
}

int PXScrollHelper::GetViewExtent(bool horizontal) const {
    if (!mOwner)
        return 0;
    return horizontal ? mOwner->viewport()->width() : mOwner->viewport()->height();
}

void PXScrollHelper::SetContentSize(int width, int height, bool roomForVerticalBar) {
    if (!mOwner)
        return;
    const int bar = mOwner->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mContentWidth = width + (roomForVerticalBar ? bar : 0);
    mContentHeight = height + bar;
    UpdateScrollBars();
}

void PXScrollHelper::UpdateScrollBars() {
    bool shownOrHidden = false;
    for (const bool horizontal : {true, false}) {
        QScrollBar* bar = GetBar(horizontal);
        if (!bar)
            return;
        const int extent = GetViewExtent(horizontal);
        const int content = horizontal ? mContentWidth : mContentHeight;
        int& position = horizontal ? mX : mY;
        const bool scrolled = bar->maximum() > bar->minimum();
        shownOrHidden |= scrolled != (extent < content);
        const QSignalBlocker quiet(bar);
        if (extent < content) {
            position = std::clamp(position, 0, std::max(content - 1 - extent, 0));
            bar->setPageStep(extent);
            bar->setRange(0, content - extent);
            bar->setEnabled(true);
        } else {
            position = 0;
            bar->setPageStep(content);
            bar->setRange(0, 0);
            bar->setEnabled(!mDisableNoScroll);
        }
        bar->setValue(position);
    }
    // The bars' signals are held back, so the view does not hear that a bar now has something to scroll, or nothing:
    // it lays its bars out again now rather than at its next resize.
    if (shownOrHidden) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(mOwner, &request);
    }
}

int PXScrollHelper::Scroll(bool horizontal, Step step, int amount) {
    QScrollBar* bar = GetBar(horizontal);
    if (!bar)
        return 0;
    int& position = horizontal ? mX : mY;
    int delta = 0;
    switch (step) {
    case Step::LineBack: delta = -kLine; break;
    case Step::LineForward: delta = kLine; break;
    case Step::PageBack: delta = -kPage; break;
    case Step::PageForward: delta = kPage; break;
    case Step::Track: delta = amount - position; break;
    case Step::ViewPage: delta = GetViewExtent(horizontal); break;
    case Step::Back: delta = -amount; break;
    case Step::Forward: delta = amount; break;
    }
    const int content = horizontal ? mContentWidth : mContentHeight;
    const int page = GetViewExtent(horizontal);
    const int moved = std::clamp(position + delta, 0, std::max(content - page + 1, 0));
    if (moved == position)
        return 0;
    const int moveBy = moved - position;
    position = moved;
    bar->setValue(position);
    return -moveBy;
}

int PXScrollHelper::OnHScroll(Step step, int amount) {
    return Scroll(true, step, amount);
}

int PXScrollHelper::OnVScroll(Step step, int amount) {
    return Scroll(false, step, amount);
}

bool PXScrollHelper::OnMouseWheel(int delta, int wheelLines) {
    QScrollBar* bar = GetBar(false);
    if (!bar || bar->maximum() <= bar->minimum())
        return false;
    if (wheelLines == -1) {
        Scroll(false, delta > 0 ? Step::PageBack : Step::PageForward, 0);
        return true;
    }
    const int steps = std::max(1, wheelLines * (std::abs(delta) / 120) / 3);
    for (int i = 0; i < steps; ++i)
        Scroll(false, delta > 0 ? Step::PageBack : Step::PageForward, 0);
    return true;
}

bool PXScrollHelper::OnMouseHWheel(int delta, int wheelCharacters) {
    QScrollBar* bar = GetBar(true);
    if (!bar || bar->maximum() <= bar->minimum())
        return false;
    const int steps = wheelCharacters == -1 ? 1 : std::max(1, wheelCharacters * (std::abs(delta) / 120) / 3);
    for (int i = 0; i < steps; ++i)
        Scroll(true, delta > 0 ? Step::PageForward : Step::PageBack, 0);
    return true;
}

bool PXScrollHelper::NeedsScrollBar(Bar bar) const {
    const bool wide = GetViewExtent(true) < mContentWidth;
    const bool tall = GetViewExtent(false) < mContentHeight;
    switch (bar) {
    case Bar::Horizontal: return wide;
    case Bar::Vertical: return tall;
    case Bar::Both: return wide && tall;
    }
    return false;
}
