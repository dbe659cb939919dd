#include "editing/compare/PWDualDialogueExpansion.h"

#include "script/text/PWSPText.h"

namespace {

void Collapse(PWSPText* text) noexcept {
    try {
        if (text)
            text->CollapseAllDualDialogue();
    } catch (...) {
        // One text that cannot fold its blocks again must not keep the other from doing so.
    }
}

} // namespace

PWDualDialogueExpansion::PWDualDialogueExpansion(PWSPText* first, PWSPText* second) : mFirst(first), mSecond(second) {
    if (mFirst)
        mFirst->ExpandAllDualDialogue();
    if (mSecond && mSecond != mFirst)
        mSecond->ExpandAllDualDialogue();
}

PWDualDialogueExpansion::~PWDualDialogueExpansion() {
    Collapse(mFirst);
    if (mSecond != mFirst)
        Collapse(mSecond);
}
