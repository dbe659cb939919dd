#include "script/dual/PWDualDialogueEditState.h"

#include "text/paragraphs/PWAbstractParagraphRun.h"

void PWDualDialogueEditState::AdjustForEdit(int offset, int delta) {
    if (!IsOpen() || offset > range.end)
        return;
    if (delta >= 0) {
        range = {range.start + (offset < range.start ? delta : 0), range.end + delta};
        return;
    }
    const PWRange deleted(offset, offset - delta);
    range = {PWAbstractParagraphRun::MapOffsetAfterDeletion(range.start, deleted),
             PWAbstractParagraphRun::MapOffsetAfterDeletion(range.end, deleted)};
    if (range.IsEmpty())
        *this = {};
}
