#include "panes/keys/PWTextNavigators.h"

#include "core/messaging/PWNotificationNames.h"
#include "panes/text/PWTextPane.h"
#include "text/PWStyledText.h"

PWTextNavigatorImp::PWTextNavigatorImp(PWTextPane& pane) : mPane(pane), mText(*pane.GetStyledText()) {}

int PWTextNavigatorImp::GetSelectionStart() const {
    return mText.GetSelectionOffsets().start;
}

int PWTextNavigatorImp::GetCaret() const {
    return mText.ResolvePosition(pw::textinterface::range::SELECTION_ACTIVE_END);
}

void PWTextNavigatorImp::MoveCaretTo(int offset) const {
    mPane.SelectRange(PWRangeSpec(offset), true);
    DidMove();
}

void PWTextNavigatorImp::ExtendSelectionTo(int offset) const {
    mText.SetCaretOffset(offset - GetCaret(), true);
    DidMove();
}

void PWTextNavigatorImp::DidMove() const {
    mPane.ScrollSelectionIntoView();
    mText.Post(notifications::kUserChangedSelection);
}

bool PWPageUpDownNavigator::HandleKey() {
    const int position = mText.GetScrollPosition().y;
    if (mDown ? position < mText.GetScrollMaximum().y : position > 0)
        PlaceCaretAt(ScrollOnePage());
    else
        PlaceCaretAt(mDown ? mText.GetLength() : 0);
    return true;
}

/// Returns the offset for the caret: its own if that is still in view, or else the one a screenful further on.
int PWPageUpDownNavigator::ScrollOnePage() const {
    mPane.ScrollBy(ScrollPart::None, mDown ? ScrollPart::PageForward : ScrollPart::PageBack);
    const PWRect view = mText.GetViewRect();
    const PWRect caret = mText.GetCharacterRect(GetCaret());
    PWPoint point(caret.x, caret.GetCenter().y);
    if (point.y < view.GetTop())
        point.y += view.height;
    else if (point.y > view.GetBottom())
        point.y -= view.height;
    point.y = std::max(view.GetTop() + caret.height, std::min(point.y, view.GetBottom() - caret.height));
    return mText.ResolveRange(PWRectangleRangeSpec(point)).start;
}

void PWPageUpDownNavigator::PlaceCaretAt(int offset) const {
    if (mExtend)
        ExtendSelectionTo(offset);
    else
        mPane.SelectRange(PWRangeSpec(offset), true);
}
